/*
 * Fills one row with a victim's figures and wires its heist button. Init sends the money amounts
 * through TarvsIn, so the currency glyph takes the colour of the text it lands in, then lets the
 * chance levels choose the word and colour. A missing widget is skipped.
 */
#include "screens/mafia_victim_unit.h"

#include "core/ui/main_layer_controller.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/fortune_wheel.h"

std::string TarvsIn(const eng::ui::Text* text, int64_t amount) {
  const eng::Color color = text ? text->color() : eng::Color::white();
  return Extentions::Space(amount, false) + Symbols::Get(Symbols::SymbolType::tarv, color);
}

bool MafiaVictimUnit::Chance::TryToSet(eng::ui::Text* text, eng::ui::Image* image, float chance) const {
  if (chance < _threshold) return false;
  if (text) {
    text->SetText(name);
    text->SetColor(_color);
  }
  if (image) image->SetColor(_color);
  return true;
}

void MafiaVictimUnit::Init(const RacketController::RacketVictim& victim) {
  if (_playerName) _playerName->SetText(eng::EscapeRichText(victim.name));
  if (_wealthValue) _wealthValue->SetText(TarvsIn(_wealthValue.get(), victim.balance));
  if (_heistGoalValue) _heistGoalValue->SetText(TarvsIn(_heistGoalValue.get(), victim.theftAmount));
  if (_mafiaTaxValue)
    _mafiaTaxValue->SetText(TarvsIn(_mafiaTaxValue.get(), RacketController::GetMafiaPart(victim.theftAmount)));
  // Each level the chance reaches overwrites the one before, so the last match in list order wins.
  // With thresholds 0, 0.3 and 0.7 in that order, a chance of 0.5 ends with the second level.
  for (const Chance& level : _chances) level.TryToSet(_chanceLabel.get(), _chanceImage.get(), victim.chance);
  if (_heistButtonlabel)
    _heistButtonlabel->SetText("Heist " + TarvsIn(_heistButtonlabel.get(), RacketController::GetRacketPrice()));
  if (!_heistButton) return;
  _heistButton->onClick.RemoveAllListeners();
  // Captured by value, because the click can come after the reference given to Init has ended.
  _heistButton->onClick.AddListener([victim] {
    MainLayerController::ShowWindow<FortuneWheel>([victim](FortuneWheel* wheel) {
      if (wheel) wheel->Init(victim);
    });
  });
}
