#pragma once
// One daily quest card of the quest window: name, description, progress, icon, reward, the reroll (free the
// first time a slot is rerolled, 500 tarvs after), the reward button and, for some kinds, a help button.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "tutorial/abstract_quest.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class Slider;
class Text;
class VerticalLayoutGroup;
}  // namespace eng::ui

class QuestUnit : public eng::Component {
 public:
  static constexpr int _freeRerollsCount = 1;
  static constexpr int _rerollPrice = 500;

  void Init(AbstractQuest* quest);
  eng::ui::Button* GetHelpButton() const { return _helpButton.get(); }
  void SetHelpButton(const std::string& helpTutorName);
  // The card's reward as filled.
  int Reward() const { return _reward; }
  void Update() override;

  // Template wiring.
  eng::Handle<eng::ui::Text> _nameTextArea, _descriptionTextArea, _countTextArea, _rewardTextArea, _getRewardTextArea;
  eng::Handle<eng::ui::Image> _icon;
  std::string _building, _destroing, _perkProduce, _perkBuy, _perkSell, _allianceCreate;  // icon sprites
  eng::Handle<eng::ui::Slider> _filler;
  eng::Handle<eng::ui::Button> _refreshButton, _getRewardButton, _helpButton;
  std::vector<eng::Handle<eng::GameObject>> _donateRefreshes, _completeObjects, _uncompleteOnjects, _onAwardedEnable,
      _onAwardedDisable;
  eng::Handle<eng::ui::VerticalLayoutGroup> _vertGroup;
  eng::Handle<eng::Transform> _effectOrigin;

 private:
  void Refresh();
  void TakeReward();

  AbstractQuest* _quest = nullptr;
  int _reward = 0;
};
