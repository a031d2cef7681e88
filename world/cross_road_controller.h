#pragma once
// A road junction: looks at its four sides and shows the candidate model whose sides match the roads there.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

class CrossRoadController : public eng::Component {
 public:
  struct CrossRoad {
    std::string _name;
    eng::GameObject* _crossRoadGO = nullptr;
    float _angle = 0;
    bool _isForward = false;
    bool _isBack = false;
    bool _isRight = false;
    bool _isLeft = false;
    // Shows the model turned by its angle when its sides are exactly these.
    bool ShowIfCan(bool isForward, bool isBack, bool isRight, bool isLeft);
    void Hide();
  };

  static constexpr float _checkDistance = 10.0f;
  static constexpr float _epsilion = 0.1f;
  static inline std::vector<CrossRoadController*> CrossRoadControllers;

  eng::Event<> OnChecked;

  static void CheckAll();
  void CheckAllCrossRoads() { CheckAll(); }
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
  bool HasRoad(const eng::Transform* probe) const;
  bool _empty = true;
};
