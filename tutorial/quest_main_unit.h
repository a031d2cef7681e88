#pragma once
// The main-quest card of the quest window: a star per daily reward taken today (three at most), and the
// fixed main reward once all three are there; a dimmer covers the card once it is taken.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui
struct MainQuest;

class QuestMainUnit : public eng::Component {
 public:
  void Start() override;
  void Update() override;

  // Template wiring.
  eng::Handle<eng::GameObject> _goalOneStarGO, _goalSecondStarGO, _goalThirdStarGO;
  eng::Handle<eng::ui::Button> _getRewardButton;
  eng::Handle<eng::ui::Text> _buttonText;
  eng::Handle<eng::GameObject> _completeDimmer;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::Transform> _effectOrigin;

 private:
  void TakeReward();

  MainQuest* _mainQuest = nullptr;
};
