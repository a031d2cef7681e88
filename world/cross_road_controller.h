#pragma once
// A road junction: looks at its four sides and shows the candidate model whose sides match the roads there.
// A model may leave the most of itself to be made the first time it is shown.
// A check with nothing changed since the last one (colliders, the junction's place and probes, its models)
// casts no rays and only raises OnChecked again, so the many checks of one frame cost one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

class CrossRoadController : public eng::Component {
  // A model as the check reads it.
  struct Candidate {
    const eng::GameObject* go;
    float angle;
    std::array<bool, 4> sides;  // forward, back, right, left
    bool operator==(const Candidate&) const = default;
  };

 public:
  struct CrossRoad {
    std::string _name;
    eng::GameObject* _crossRoadGO = nullptr;
    float _angle = 0;
    bool _isForward = false;
    bool _isBack = false;
    bool _isRight = false;
    bool _isLeft = false;
    // Makes the rest of the model (inactive) the first time it is shown; then let go.
    std::function<void(eng::GameObject&)> _makeOnFirstShow;
    // Shows the model turned by its angle when its sides are exactly these.
    bool ShowIfCan(bool isForward, bool isBack, bool isRight, bool isLeft);
    void Hide();
    Candidate Signature() const;
  };

  static constexpr float _checkDistance = 10.0f;
  static constexpr float _epsilion = 0.1f;
  static inline std::vector<CrossRoadController*> CrossRoadControllers;

  eng::Event<> OnChecked;

  // Every enabled junction, then the turning places at the ends of the streets.
  static void CheckAll();
  void CheckAllCrossRoads() { CheckAll(); }
  // Turns the junction upright, hides its models and shows the one matching the roads under its probes,
  // raising OnChecked for each model shown.
  void Check();
  void HideAll();
  bool GetIsEmpty() const { return _empty; }

  // A junction at the spot of a registered one deactivates itself.
  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  int _checkLayers = eng::Physics::AllLayers;
  eng::Transform* _forwardPoint = nullptr;
  eng::Transform* _backPoint = nullptr;
  eng::Transform* _rightPoint = nullptr;
  eng::Transform* _leftPoint = nullptr;
  std::vector<CrossRoad> _crossRoads;

 private:
  // What the last check read and left, taken before its raise.
  struct LastCheck {
    bool valid = false;
    uint64_t physics = 0;  // Physics::changeStamp() of its rays
    uint64_t stamp = 0;    // Transform::stampNow() once its model was set
    int layers = 0;
    std::array<const eng::Transform*, 4> probes{};
    std::vector<Candidate> candidates;
    int shown = -1;
  };
  bool HasRoad(const eng::Transform* probe) const;
  void Remember(uint64_t physics, int shown);
  // True when checking again would leave everything as it is.
  bool Unchanged() const;
  bool _empty = true;
  LastCheck _last;
};
