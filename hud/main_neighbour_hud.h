#pragma once
// The neighbour screen "NeighbourBuildingInfo" on the main layer: another player's building with its type
// and owner, whether the player is its business partner and whether its production stopped, the dwellers
// fill and next level, its produced and needed perks, and the attack button when it can be raided.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng::ui
class NegativePerkNeighbour;
class PositivePerkNeighbour;
class SwipeHider;

class MainNeighbourHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainNeighbourHUD";
  static constexpr const char* kWindowName = "NeighbourBuildingInfo";
  static inline eng::Handle<MainNeighbourHUD> Instance;

  struct HeaderInfo {
    void Init(const std::string& buildId);
    eng::Handle<eng::ui::Text> _buildNameTextArea, _ownerNameTextArea;
    eng::Handle<eng::ui::Image> _ownerImage;
  };
  struct BusinessPartnerInfo {
    void Init(const std::string& buildId, const std::string& playerId);
    eng::Handle<eng::GameObject> _businessPartnerRootGO, _productionIsStoppedRootGO;
  };
  struct BuildInfo {
    void Init(const std::string& buildId);
    eng::Handle<eng::ui::Text> _dwellersCapacityTextArea;
    eng::Handle<eng::ui::Slider> _goodSlider, _badSlider;
    eng::Handle<eng::ui::Text> _nextBuildLevelValueTextArea;
  };
  struct PerksInfo {
    void Init(const std::string& instanceBuildId);
    eng::Template _defaultPositivePerkGO, _defaultNegativePerkGO;
    eng::Handle<eng::Transform> _positiveParent, _negativeParent;
    std::vector<eng::Handle<PositivePerkNeighbour>> _allPositivePerks, _allDisabledPositivePerks;
    std::vector<eng::Handle<NegativePerkNeighbour>> _allNegativePerks, _allDisabledNegativePerks;
  };

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Fills the screen for the building; a building not in the map closes it with a log line.
  void Init(const std::string& buildId);

  eng::Handle<SwipeHider> _hider;
  HeaderInfo _headerInfo;
  BusinessPartnerInfo _businessPartnerInfo;
  BuildInfo _buildInfo;
  PerksInfo _perksInfo;
  eng::Handle<eng::ui::Button> _attackButton;
};
