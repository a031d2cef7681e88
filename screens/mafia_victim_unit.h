#pragma once
// One row of the racket window: a possible victim's name, wealth, the heist's goal and the mafia's share,
// the chance word and the heist button, which opens the fortune wheel against this victim.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/racket_controller.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class MafiaVictimUnit : public eng::Component {
 public:
  struct Chance {
    std::string name;
    eng::Color _color = eng::Color::white();
    float _threshold = 0;
    // At or above the threshold: writes the word and the colour and answers true; otherwise changes nothing.
    bool TryToSet(eng::ui::Text* text, eng::ui::Image* image, float chance) const;
  };

  MafiaVictimUnit() { _ticks = false; }

  void Init(const RacketController::RacketVictim& victim);

  // Set by the template.
  eng::Handle<eng::ui::Text> _playerName;
  eng::Handle<eng::ui::Text> _wealthValue;
  eng::Handle<eng::ui::Text> _heistGoalValue;
  eng::Handle<eng::ui::Text> _mafiaTaxValue;
  eng::Handle<eng::ui::Button> _heistButton;
  eng::Handle<eng::ui::Text> _heistButtonlabel;
  std::vector<Chance> _chances;
  eng::Handle<eng::ui::Text> _chanceLabel;
  eng::Handle<eng::ui::Image> _chanceImage;
};

// The amount grouped in threes, then the currency glyph tinted in the text's colour.
std::string TarvsIn(const eng::ui::Text* text, int64_t amount);
