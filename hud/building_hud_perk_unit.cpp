/*
 * Fills a perk chip from the catalogue and, for filter chips, keeps its on and off state. The
 * overloads for needs and products reduce their entry to an id, a count and a sign, then share one
 * Init. InitAsButton builds on the same Init; each Click then flips the state, redraws the chip
 * and raises an event.
 */
#include "hud/building_hud_perk_unit.h"

#include <charconv>

#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void BuildingHUDPerkUnit::Init(const std::string& catalogPerkId, int maxCount, bool positive) {
  PerkCatalogId = catalogPerkId;
  // Cleared first so a failed lookup cannot leave the previous perk's data behind.
  CatalogPerk = {};
  PerksCatalogController::GetPerkByPerkItemId(catalogPerkId, CatalogPerk);
  if (CatalogPerk.name.IsSet()) {
    const std::string& name = CatalogPerk.name.Text();
    if (auto sprite = Sprites::GetPerkSprite(name, positive); sprite && _image) _image->SetSprite(*sprite);
    if (_label) _label->SetText(name);
  }

  // The perk's own first antipod wins; the separate lookup serves a perk that lists none. The
  // counterpart's icon takes the opposite sign.
  eng::json::NullableString antipodId = CatalogPerk.antipods.empty()
                                            ? PerksCatalogController::GetAntipodFromPositive(catalogPerkId)
                                            : CatalogPerk.antipods.front();
  PerksCatalogController::Perk antipod;
  if (antipodId.IsSet() && _antipodImage &&
      PerksCatalogController::GetPerkByPerkItemId(antipodId.Text(), antipod) && antipod.name.IsSet()) {
    if (auto sprite = Sprites::GetPerkSprite(antipod.name.Text(), !positive)) _antipodImage->SetSprite(*sprite);
  }
  if (_maxCount) _maxCount->SetText(std::to_string(maxCount));
}

void BuildingHUDPerkUnit::Init(const BuildsCatalogController::BuildType::Perks::Negative& negativePerk) {
  Init(negativePerk.perkId.Text(), NeedCount(negativePerk.opponentPerkCount.Text()), false);
}

void BuildingHUDPerkUnit::Init(const BuildsCatalogController::BuildType::Perks::Positive& positivePerk) {
  Init(positivePerk.perkId.Text(), positivePerk.count, true);
}

int BuildingHUDPerkUnit::NeedCount(const std::string& text) {
  int value = 0;
  // The whole text must parse: "12" gives 12, while "2.5" stops at the point and an empty or too
  // large number fails, all giving 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    eng::Log::Warning("The need count \"" + text + "\" is not a whole number: 0 is shown");
    return 0;
  }
  return value;
}

void BuildingHUDPerkUnit::InitAsButton(const std::string& catalogPerkId, bool positive, bool clickedNow) {
  Init(catalogPerkId, -1, positive);
  if (_button) {
    // Earlier subscribers are dropped here, so subscribe to OnClick and OnDeclick after this call.
    OnClick.RemoveAll();
    OnDeclick.RemoveAll();
    _button->onClick.RemoveAllListeners();
    _button->onClick.AddListener([this] { Click(); });
  }
  _clicked = clickedNow;
  ShowClicked();
}

void BuildingHUDPerkUnit::Click() {
  _clicked = !_clicked;
  ShowClicked();
  if (_label) {
    eng::Color color = _label->color();
    color.a = _clicked ? 1.0f : 0.5f;
    _label->SetColor(color);
  }
  if (_clicked)
    OnClick.Raise();
  else
    OnDeclick.Raise();
}

void BuildingHUDPerkUnit::ShowClicked() {
  if (_image) _image->SetColor(eng::Color(1, 1, 1, _clicked ? 1.0f : 0.5f));
  if (_cta && _cta->activeSelf() != _clicked) _cta->SetActive(_clicked);
}
