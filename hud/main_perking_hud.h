#pragma once
// The own-building screen "PerkingHUD" on the main layer: one of the player's buildings (the selected built
// point's) with its dwellers and capacity, rents and money per game day, one row per produced and needed perk,
// the construction timer and the buttons to cancel, demolish, step to the next or previous own building,
// defend against raids and boost the construction.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/color.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace eng::ui
class DwellersPerLevelUnit;
class PerkingHUDPerkUnit;
class SwipeHider;

class MainPerkingHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainPerkingHUD";
  static constexpr const char* kWindowName = "PerkingHUD";
  static inline eng::Handle<MainPerkingHUD> Instance;

  // The visible content.
  struct MainHUD {
    // Fills the content for the selected built point's building; false when there is none to show.
    bool Init(MainPerkingHUD* perkingHUD);
    // Refreshes the rows and the construction timer.
    void Check();

    const std::vector<eng::Handle<PerkingHUDPerkUnit>>& GetAllPerks() const { return _allPerks; }
    eng::ui::Button* GetRemoveButton() const { return _removeButton.get(); }
    eng::ui::Button* GetCancelConstructionButton() const { return _cancelConstructionButton.get(); }
    eng::ui::Text* GetDwellersInfoText() const { return _currentDwellers.get(); }
    bool HaveBuildedGO() const;

    eng::Handle<eng::ui::Text> _buildNameTextArea, _currentDwellers, _maxDwellers, _feePerDweller;
    eng::Handle<eng::ui::Slider> _experinceProgressbar, _experinceProgressbarBad;
    eng::Handle<eng::ui::Image> _levelUpImage;
    eng::Color _disabledColor{0.45f, 0.45f, 0.5f, 1}, _readyToUpColor{1, 0.82f, 0.35f, 1};
    eng::Handle<eng::ui::Text> _nextLevelValue, _dwellersFeeCurrent, _dwellersFeeTotal, _landRent, _goodsAndProblem,
        _totalPerDay, _buildingTimer;
    eng::Handle<eng::GameObject> _buildingRootGO, _removingRootGO, _buildedRootGO;
    // Row templates and the lists they are cloned into.
    eng::Template _defaultGoodPerkUnitGO, _defaultBadPerkUnitGO;
    eng::Handle<eng::Transform> _goodPerksParent, _badPerksParent;
    std::vector<eng::Handle<PerkingHUDPerkUnit>> _allPerks;
    eng::Handle<eng::ui::Button> _removeButton, _nextBuildButton, _prevBuildButton, _cancelConstructionButton,
        _raidButton;
    eng::Handle<SwipeHider> _hider;
    eng::Handle<eng::ui::Button> _adsForFastBuildingButton;
    eng::Handle<eng::GameObject> _isLeaseBuilding;
    eng::Handle<eng::ui::Button> _toolTipShow, _toolTipHide;
    eng::Handle<eng::GameObject> _toolTipContent;
    std::vector<eng::Handle<DwellersPerLevelUnit>> dwellersPerLevelUnits;
  };

  MainPerkingHUD() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Refills the content; the building merge calls it when the selected building changes while shown.
  void Init();
  // Flashes the active-dwellers count green (increase) or red, with its sound.
  void ShowDwellersChangeEffect(bool isIncrease);
  void Update() override;

  MainHUD& GetMailHUD() { return _mainHUD; }
  const std::vector<eng::Handle<PerkingHUDPerkUnit>>& GetAllPerks() const { return _mainHUD._allPerks; }
  eng::ui::RectTransform* GetGoodPersArea() const { return _goodPerksArea.get(); }
  eng::ui::RectTransform* GetBadPersArea() const { return _badPerksArea.get(); }
  eng::ui::RectTransform* GetDwellersArea() const { return _dwellersArea.get(); }
  eng::ui::RectTransform* GetIncomeArea() const { return _incomeArea.get(); }
  eng::ui::RectTransform* GetLeaversArea() const { return _leaversArea.get(); }
  eng::ui::RectTransform* GetLvlArea() const { return _lvlArea.get(); }
  eng::ui::RectTransform* GetBuildInfoPlane() const { return _buildInfoPlane.get(); }
  eng::ui::RectTransform* GetInfoArea() const { return _infoArea.get(); }
  eng::ui::Image* GetSwipeHandlerImg() const { return _swipeHandlerImg.get(); }
  eng::ui::Button* GetFullScreenButton() const { return _hideButton.get(); }
  eng::ui::Button* GetCanclaBuildingButton() const { return _mainHUD.GetCancelConstructionButton(); }
  eng::ui::Button* GetRemoveButton() const { return _mainHUD.GetRemoveButton(); }

  // Template wiring.
  eng::Handle<eng::ui::Image> _swipeHandlerImg;
  eng::Handle<eng::ui::Button> _hideButton;
  MainHUD _mainHUD;
  eng::Handle<eng::ui::RectTransform> _buildInfoPlane, _infoArea, _goodPerksArea, _badPerksArea, _dwellersArea,
      _incomeArea, _leaversArea, _lvlArea;
  eng::Color _badColor{1, 0, 0, 1}, _goodColor{0, 1, 0, 1};
  eng::AudioClipPtr _badSound, _goodSound;
  eng::Handle<eng::AudioSource> _audioSource;

 private:
  static void AskDemolition();
  eng::Task DwellersChangeEffect(bool isIncrease);

  int _lastActive = 0;
  bool _gone = false;
  bool _closing = false;
  eng::TaskHandle _effect;
};
