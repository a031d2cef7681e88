#pragma once
// A trigger area (a box of the world's axes centred on its object) that holds every pedestrian entering it:
// the pedestrian's agent stops where it stands. Leaving releases nothing; switching the stopper off resumes
// them all.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

class Human;

class HumanStopper : public eng::Component {
 public:
  eng::Vector3 _size{3, 2, 3};

  const std::vector<eng::Handle<Human>>& held() const { return _humans; }

  void Update() override;
  void OnDisable() override;

 private:
  void Enter(Human& human);

  std::vector<eng::Handle<Human>> _humans;
  std::vector<eng::Handle<Human>> _inside;  // the pedestrians inside the area at the last look
  std::vector<eng::Handle<Human>> _look;    // scratch for the next look
  std::vector<uint32_t> _within;            // scratch: places in Human::Humans of those inside
  // The area's corners, kept until its transform or one above it or its size changes.
  eng::Vector3 _lo, _hi, _boundsSize;
  uint64_t _boundsStamp = 0;
  bool _boundsKept = false;
};
