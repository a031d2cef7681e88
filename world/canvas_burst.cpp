/*
 * Each piece's flight is a function of elapsed time: Play draws velocity, colour and spin once,
 * and Place derives position, width and fade from them without accumulating steps. Update turns
 * the trigger into Play, advances the clock and hides everything at the end. Once pieces exist,
 * later changes to the look's count, sprite or ring have no effect.
 */
#include "world/canvas_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene3d/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

void CanvasBurst::Play() {
  if (_pieces.empty() && !_ring) MakePieces();
  for (Piece& piece : _pieces) {
    const float angle = _random.Range(look.angleMin, look.angleMax) * std::numbers::pi_v<float> / 180;
    const float speed = _random.Range(look.speedMin, look.speedMax);
    piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The look needs at least one colour, for this pick and for the ring's front().
    piece.color = look.colors[static_cast<size_t>(_random.Range(0, static_cast<int>(look.colors.size())))];
    piece.spin = _random.Range(4.0f, 11.0f);
    piece.image->gameObject()->SetActive(true);
  }
  if (_ring) _ring->gameObject()->SetActive(true);
  _elapsed = 0;
  _playing = true;
  Place(0);
}

void CanvasBurst::Update() {
  if (!_animator) _animator = gameObject()->GetComponent<eng::Animator>();
  if (_animator && _animator->IsTriggerSet("Emit")) {
    // Reset before playing, so one trigger starts one burst.
    _animator->ResetTrigger("Emit");
    Play();
  }
  if (!_playing) return;
  _elapsed += eng::Time::deltaTime();
  if (_elapsed < look.time) {
    Place(_elapsed);
    return;
  }
  _playing = false;
  for (Piece& piece : _pieces) piece.image->gameObject()->SetActive(false);
  if (_ring) _ring->gameObject()->SetActive(false);
}

void CanvasBurst::MakePieces() {
  eng::ui::UiNode root(*gameObject());
  if (look.ring) {
    _ring = root.Child("Ring").AddImage("UI/HUD/Ring", look.colors.front());
    _ring->gameObject()->SetActive(false);
  }
  for (int i = 0; i < look.count; ++i) {
    eng::ui::Image* image = root.Child("Piece" + std::to_string(i)).Size(look.size).AddImage(look.sprite);
    image->gameObject()->SetActive(false);
    _pieces.push_back({eng::Handle<eng::ui::Image>(image), {}, eng::Color::white(), 0});
  }
}

void CanvasBurst::Place(float t) {
  const float progress = std::clamp(t / look.time, 0.0f, 1.0f);
  // Opaque for the first 60 percent, then linear: at 80 percent half the alpha is left.
  const float fade = progress < 0.6f ? 1 : 1 - (progress - 0.6f) / 0.4f;
  for (const Piece& piece : _pieces) {
    if (!piece.image) continue;
    auto* rect = piece.image->gameObject()->GetComponent<eng::ui::RectTransform>();
    // Launched straight up at 500 with gravity -1400, a piece is 250 - 175 = 75 units up after 0.5
    // s.
    rect->SetAnchoredPosition({piece.velocity.x * t, piece.velocity.y * t + look.gravity * t * t / 2});
    // Flat pieces turn over as they fly: their width swings.
    const float swing = 0.35f + 0.65f * std::abs(std::cos(piece.spin * t));
    rect->SetSizeDelta({look.size.x * swing, look.size.y});
    eng::Color color = piece.color;
    color.a *= fade;
    piece.image->SetColor(color);
  }
  if (_ring) {
    // The root makes the ring grow quickly at first: after a quarter of the time it has 60 percent
    // of its full size.
    const float size = look.ringSize * (0.2f + 0.8f * std::sqrt(progress));
    _ring->gameObject()->GetComponent<eng::ui::RectTransform>()->SetSizeDelta({size, size});
    eng::Color color = look.colors.front();
    color.a *= 1 - progress;
    _ring->SetColor(color);
  }
}
