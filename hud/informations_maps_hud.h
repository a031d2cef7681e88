#pragma once
// The information map "InformationMaps" on the main layer: the city as a heat map of the tenants, the
// balances or the alliances of the player's own buildings or of everybody's, with a tenant count over each
// building in the tenants mode, rising columns in the money mode and a line to each supplier in the
// alliances mode. Redraws only in the frame after the mode or the scope changed.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/scene3d/material.h"
#include "hud/city_coloring.h"

class BuildPoint;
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

class InformationsMapsHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "InformationsMapsHUD";
  static constexpr const char* kWindowName = "InformationMaps";
  static inline eng::Handle<InformationsMapsHUD> Instance;

  enum class WindowMode { none = 0, dwellers = 1, money = 2, perking = 3 };
  using MaskType = CityColoring::ColorMask;

  // The tenant-count marker over one build point.
  class Marker {
   public:
    enum class MarkerType { Dwellers = 0, FinancesPositive = 1, FinancesNegative = 2, PerksPositive = 3, PerksNegative = 4 };
    static constexpr float _descaleDistance = 400;
    static inline std::vector<std::unique_ptr<Marker>> Markers;
    static inline std::vector<std::unique_ptr<Marker>> MarkersDisabled;

    // Reuses the first hidden marker, else clones the template under parent.
    static Marker* Show(const eng::Template& defaultMarker, eng::Transform* parent, BuildPoint* targetBuildPoint,
                        MarkerType markerType);
    static Marker* GetMarkerByBuildPoint(const BuildPoint* buildPoint, MarkerType markerType);
    static void DisableAll();
    void Enable();
    void Disable();
    // Over the point's screen position, full size up to 400 units from the camera and smaller beyond.
    void GoToPoint();
    // A tenant marker shows the glyph of the building's tenant category and its active tenants.
    void SetBuildPoint(BuildPoint* buildPoint);
    MarkerType GetMarkerType() const { return _markerType; }
    void SetMarkerType(MarkerType markerType) { _markerType = markerType; }
    BuildPoint* GetBuildPoint() const { return _targetBuildPoint.get(); }
    eng::ui::Text* GetText() const { return _textArea.get(); }
    eng::ui::RectTransform* GetRoot() const { return _rootTransform.get(); }

   private:
    eng::Handle<eng::ui::RectTransform> _rootTransform;
    eng::Handle<eng::ui::Text> _textArea;
    eng::Handle<eng::ui::Image> _image;
    eng::Handle<eng::ui::Button> _button;
    eng::Handle<BuildPoint> _targetBuildPoint;
    MarkerType _markerType = MarkerType::Dwellers;
  };

  InformationsMapsHUD() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  void SetDwellers(bool isMy);
  void SetMoneyBalance(bool isMy);
  void SetPerking();
  void SetMyAllBussiness(bool isMy);
  void InitFinances(bool onlyMy);
  void ClearColumns();
  static const std::vector<BuildPoint*>& GetAllBuildPoints();

  WindowMode CurrentWindowMode() const { return _currentWindowMode; }
  MaskType ActualMaskType() const { return _actualMaskType; }
  bool IsOnlyMy() const { return _isOnlyMy; }
  eng::ui::Button* GetMoneyBalanceTriggerButton() const { return _moneyBalanceTriggerButton.get(); }
  eng::ui::Button* GetPerkPairingTriggerButton() const { return _perkPairingTriggerButton.get(); }
  const std::vector<eng::Handle<eng::GameObject>>& SpawnedColumns() const { return _spawnedColumns; }

  // Set by the template.
  eng::Handle<eng::ui::Button> _allButton, _myButton;
  eng::Handle<eng::GameObject> _allMyBussinessButtonsRoot;
  eng::Template _dwellersMarker;
  eng::Handle<eng::Transform> _dwellersMarkerParent;
  eng::Handle<eng::GameObject> _dwellersLegendRoot, _financesLegendRoot, _alliancesLegendRoot;
  eng::Handle<eng::ui::Button> _showHideDwellersLegendButton, _showHideFinancesLegendButton, _showHideAlliancesLegendButton;
  std::vector<eng::Handle<eng::GameObject>> _showHideDwellersLegendGO, _showHideFinancesLegendGO, _showHideAlliancesLegendGO;
  eng::Handle<eng::ui::Button> _dwellersTriggerButton, _moneyBalanceTriggerButton, _perkPairingTriggerButton;
  eng::Handle<eng::ui::Button> _goToHomeButton, _heatMapsButton;
  eng::MaterialPtr _dimmerMaterial;
  eng::Template _positiveColumnPrefab, _negativeColumnPrefab;
  float _minimalHeight = 30;
  float _maximallHeight = 150;

 private:
  void HideMarkers();
  // Shows the mode's legend and trigger highlight, raises and keeps the mask.
  void SelectMode(WindowMode mode, MaskType mask);
  void Redraw();
  void DrawDwellers(bool onlyMy);
  void DrawAlliances();
  eng::Task InitFinancesProcess(bool onlyMy);

  WindowMode _currentWindowMode = WindowMode::none;
  bool _isOnlyMy = true;
  bool _isOnlyMyPrevious = true;
  MaskType _actualMaskType = MaskType::None;
  MaskType _previousMaskType = MaskType::None;
  std::vector<eng::Handle<eng::GameObject>> _spawnedColumns;
  eng::TaskHandle _initFinancesProcess;
};
