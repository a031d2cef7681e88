#pragma once
// The main HUD ("MainHUD", main layer): the player's avatar, name, level and experience bar, and the buttons
// to the building store, journal, rating board, information maps, menu, quests, daily reward, profile, home
// street and street lengthening. A named condition, which the tutorials select, makes its buttons
// interactable and allows taps on buildings. Every frame it refreshes its permission-gated buttons and runs
// the marker pass; every show offers pending rewards and, to a poor player, the survival offer.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

class MainMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainMainHUD";
  static constexpr const char* kWindowName = "MainHUD";
  // Below this much money every show offers the survival offer.
  static constexpr int kSurvivalMoney = 500;

  // Which controls a tutorial leaves usable. All values come with the window template.
  struct Condition {
    std::string name;
    bool Leaders = true;
    bool Settings = true;
    bool Home = true;
    bool Layers = true;
    bool Road = true;
    bool Build = true;
    bool Log = true;  // the journal button shown
    bool DailyRevard = true;
    bool Quests = true;  // also the quest-complete banner shown
    bool Profile = true;  // the profile block shown
    bool InteractWithEnemyBuilds = true;
    bool InteractWithMyBuilds = true;
    bool DisplayMarkers = true;
    bool GoToStore = true;
  };

  // The shown HUD: set by Show, cleared by Hide; reads as none once the window object is destroyed.
  static eng::Handle<MainMainHUD> Instance;

  MainMainHUD() { _ticks = true; }

  // Selects a condition by name (none: the default one) and applies it at once to an open HUD; a closed
  // HUD applies it at its next show.
  static void SetMainHudCondition(std::optional<std::string> condition);
  static const std::optional<std::string>& GetMainHudCondition() { return _mainHudCondition; }
  // False while no HUD is open; otherwise the flags of the applied condition.
  static bool CanInteractWithEnemyBuilds();
  static bool CanInteractWithMyBuilds();

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void ApplyCondition();
  const Condition& CurrentCondition() const { return _currentCondition; }
  // The street-lengthening group is shown exactly while the player may lengthen his street.
  void CheckStreetLongerButton();
  // A flying level-up icon from a building's world position to the avatar.
  void SpawnBuildLevelUpEffect(eng::Vector3 buildPos);
  // Forgets the date of the last daily reward.
  void ClearDailyReward();

  eng::ui::Button* GetDailyRewardButton() const { return _gotoRewardsButton.get(); }
  eng::ui::Button* GetQuestsButton() const { return _questsButton.get(); }
  eng::ui::RectTransform* GetMarkersParent() const { return _markersParent.get(); }
  // The screen rectangles of the shown panels that markers keep clear of (replaces boxes' content).
  void GetMarkerBlockerBoxes(std::vector<eng::Rect>& boxes) const;
  eng::ui::RectTransform* GetMoneyArea() const { return _moneyArea.get(); }
  eng::ui::Button* GetJournalButton() const { return _journalButton.get(); }
  eng::ui::Button* GetStreetLongerButton() const { return _roadLongerButton.get(); }
  eng::ui::Button* GetHomeButton() const { return _goToHomeButton.get(); }
  eng::ui::Button* GetBuildButton() const { return _buildButton.get(); }
  eng::ui::Button* GetExpandedProfileButton() const { return _selectExpandedProfileButton.get(); }
  eng::ui::Button* GetForpesButton() const { return _forpesButton.get(); }
  eng::ui::Button* GetInfoCardsButton() const { return _heatMapsButton.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Set by the window template.
  eng::Handle<eng::ui::Image> _avatarImage;
  eng::Handle<eng::ui::Image> _experienceImage;       // filled bar; its parent is pulsed
  eng::Handle<eng::ui::Image> _experienceDeltaImage;  // the just-gained part of the bar
  eng::Handle<eng::Transform> _particlesOrigin;
  eng::Handle<eng::Transform> _moneyOrigin;
  eng::Handle<eng::ui::Text> _playerLevelTextArea;
  eng::Handle<eng::ui::Text> _playerNameTextArea;
  eng::Handle<eng::ui::Image> _playerLevelArea;
  eng::Handle<eng::GameObject> _profileContainer;
  eng::Handle<eng::ui::Button> _selectExpandedProfileButton;
  eng::Handle<eng::ui::Button> _buildButton;
  eng::Handle<eng::ui::Button> _journalButton;
  eng::Handle<eng::ui::Button> _goToHomeButton;
  eng::Handle<eng::ui::Button> _heatMapsButton;
  eng::Handle<eng::ui::Button> _settingsButton;
  eng::Handle<eng::ui::Button> _questsButton;
  eng::Handle<eng::ui::Button> _forpesButton;
  eng::Handle<eng::ui::Button> _roadLongerButton;
  eng::Handle<eng::ui::Button> _gotoRewardsButton;
  eng::Handle<eng::GameObject> _questsCta;
  eng::Handle<eng::ui::RectTransform> _comleteString;
  float _completeStringRizeLength = 340;
  float _completeStringAnimTime = 2;
  eng::Handle<eng::GameObject> _roadButtons;
  eng::Handle<eng::ui::RectTransform> _moneyArea;
  // The flying level-up icon (an EffectBuildLevelUp is added when it has none) and the parent of its copies.
  eng::Template _defaultBuildLevelUpEffect;
  eng::Handle<eng::Transform> _buildLevelUpEffectParent;
  eng::Handle<eng::ui::RectTransform> _markersParent;
  // Panels drawn over the markers: a marker standing under one of them is moved out (while it is shown).
  std::vector<eng::Handle<eng::ui::RectTransform>> _markerBlockers;
  std::vector<Condition> _conditions;
  Condition _defaultCondition;
  eng::Color _badColor{0.86f, 0.26f, 0.22f, 1};
  eng::Color _goodColor{0.3f, 0.78f, 0.4f, 1};
  std::vector<eng::Handle<eng::ui::Image>> _iamgesToRecolor;

 private:
  // Level text, street button, the quest and rating buttons by permission, the quest badge.
  void RefreshControls();
  void BindButtons();
  // The daily chain, a rating award or the survival offer; none while a tutorial holds the HUD.
  void OfferRewards();
  void UpdateGoodBad();
  void ChangeAvatar();
  void ShowName();
  void CheckExperience();
  void LevelUpEffect();
  void CheckRating();
  void QuestCompleteFeedBack();
  eng::Task RescaleDelta(float rescaleTime);
  eng::Task ChangeExperience();
  eng::Task SpawnPlaceMarker(int playerPlace);
  void LengthenStreet();
  void WriteLevel();
  // The ring's fill for the profile's experience.
  static float ExperienceFill();
  // Logs once while the player's street slot is missing.
  void NoteMissingStreet();

  static std::optional<std::string> _mainHudCondition;

  Condition _currentCondition;
  eng::Vector3 _defaultFilterScale{1, 1, 1};
  eng::Vector3 _defaultLevelScale{1, 1, 1};
  eng::Vector2 _completeStringDefaultScale;
  eng::Vector2 _completeStringGoalScale;
  eng::TaskHandle _rescaleDelta;
  eng::TaskHandle _changeExperience;
  std::optional<std::string> _missingStreetLogged;  // owner id of the missing slot last logged
};
