#pragma once
// The animation of an interface effect: when its animator's trigger "Emit" is set, pieces (coins, confetti,
// sparks, an expanding ring) fly out from the effect's centre, fall or rise and fade within the look's time.
// The pieces are made at the first play and reused.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace eng {
class Animator;
}
namespace eng::ui {
class Image;
}

class CanvasBurst : public eng::Component {
 public:
  struct Look {
    std::string sprite = "UI/HUD/Disc";
    std::vector<eng::Color> colors = std::vector<eng::Color>(1, eng::Color::white());
    int count = 16;
    eng::Vector2 size{40, 40};
    float speedMin = 300, speedMax = 700;  // units per second
    float angleMin = 0, angleMax = 360;    // degrees, 90 straight up
    float gravity = -1400;                 // units per second squared, negative down
    float time = 1.2f;
    bool ring = false;  // a ring grows from the centre and fades
    float ringSize = 420;
  };

  Look look;

  bool Playing() const { return _playing; }
  void Play();
  void Update() override;

 private:
  struct Piece {
    eng::Handle<eng::ui::Image> image;
    eng::Vector2 velocity;
    eng::Color color;
    float spin = 0;
  };
  void MakePieces();
  void Place(float t);

  std::vector<Piece> _pieces;
  eng::Handle<eng::ui::Image> _ring;
  eng::RandomGenerator _random{7};
  eng::Animator* _animator = nullptr;
  float _elapsed = 0;
  bool _playing = false;
};
