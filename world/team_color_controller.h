#pragma once
// The street colours of the region and the territory bands: every street slot takes a colour id of the
// palette (the player's the one he chose), and every slot, plus the dispute cells, has its band on the ground.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/ordered_map.h"
#include "engine/scene3d/material.h"
#include "world/team_color_palette.h"

class BuildPoint;
class OutlineBuilder;
class SquareZone;
class StreetPoint;

class TeamColorController : public eng::Component {
 public:
  struct StreetWithBuilder {
    eng::Handle<StreetPoint> streetPoint;
    eng::Handle<OutlineBuilder> outlineBuilder;
    std::vector<SquareZone*> squareZones() const;
  };
  static constexpr const char* PlayerTeamColorKey = "PlayerTeamColor";

  static inline TeamColorController* Instance = nullptr;
  // Raised by the shop when a purchase is done (a bought fence or colour may change the look); the enabled
  // controller then redraws the bands and the buildings. Nothing raises it while the shop is not in the client.
  static inline eng::Event<> OnShopPurchaseDone;

  // Set by the scene.
  bool _displayEliteBorders = true;
  TeamColorPalette TeamColorPaletteObj;
  bool DisplayEnemysTerritory = true;
  eng::MaterialPtr _defaultBorderMatrial;
  eng::MaterialPtr _eliteBorderMatrial;
  eng::MaterialPtr _disputeMaterial;
  eng::Color _enemysDisputZonesColor{0.5f, 0.5f, 0.5f, 1};
  float cellsize = 20;
  const eng::Template* OutlinePrefab = nullptr;

  // Street-slot id -> colour id, in the order of the street-slot registry.
  static inline eng::OrderedMap<int, int> _streetsNColors;
  static inline eng::OrderedMap<int, StreetWithBuilder> _streetPointsNBuilders;

  // The colour-mask answer of the controller: called with true when it is enabled and false when disabled, so
  // that the colour masks can subscribe it to their mask event. Empty until the masks are in the client.
  static inline std::function<void(TeamColorController& controller, bool enabled)> MaskSubscription;

  // Colour id 0, with a warning, for a slot without colour.
  static int GetColorId(int streetId);
  static eng::Color GetColorByColorId(int colorId);
  static eng::Color GetColorByStreetId(int streetId);
  // -1, with an error line, when no slot has this owner.
  static int GetStreetIdByOwnerId(const std::string& ownerId);
  static eng::Color GetColorByOwnerId(const std::string& ownerId);
  // The palette's size; 0 while no controller is enabled.
  static int ColorCount();
  static bool IsAllInitilized();
  bool IsPlayerOwner(int streetId) const;

  // Gives the player's street newColorId, swapped with the first street that holds it, and stores the choice.
  void ChangePlayerTeamColor(int newColorId);
  // Rebuilds the bands and puts the current colours on every building.
  void UpdateOutlinesAndBuildingsColors();
  void ColorDebug();

  // The start steps once start-up is done: the bands' builders, the street colours, the player's choice,
  // then bands and buildings in their colours. The start sequence runs it three frames after start-up.
  void Initialize();
  // A band refresh in the next frame, once start-up is done; the point is not used.
  void UpdateAllOutlines(BuildPoint* buildPoint);
  // Every street's band (the player's alone while enemies' territory is not shown), then the dispute bands.
  void RefreshOutlines();
  void UpddateAllOutlines() { UpdateAllOutlines(nullptr); }
  void UpdateOutline(int streetId);
  void HideOutline(int streetId);
  void UpdateDisputeZones();
  bool IsEliteBorder(int streetId) const;
  void DisplayEliteBorders();

  OutlineBuilder* DisputePlayerBuilder() const { return _disputePlayerBuilder.get(); }
  OutlineBuilder* DisputeEnemyBuilder() const { return _disputeEnemyBuilder.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  eng::Task StartSequence();
  eng::Task UpdateAllOutlinesLate();
  void CreateBuilders();
  OutlineBuilder* CreateBuilder(const std::string& name);

  eng::Handle<OutlineBuilder> _disputePlayerBuilder;
  eng::Handle<OutlineBuilder> _disputeEnemyBuilder;
  bool _allInitilized = false;
};
