#pragma once
// The money counter: the tarv glyph and the player's money with grouped digits. A money change counts the
// text from the amount last shown to the new one in the add or remove colour, pulses it and floats the
// signed change above it; a change during the effect restarts it from the amount shown before, so the
// counter always ends on the current money. Its shop button opens the shop ("PremiumShop") while the
// premium shop is open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class MoneyDisplay : public eng::Component {
 public:
  // The amount last shown, shared by every counter; -1 until the first counter is enabled.
  static inline int64_t _lastMoney = -1;

  void SetMoneyText(int64_t money);
  void StartChangeMoneyEffect();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Set by the window template.
  std::string _moneyIcon = "<sprite=4>";
  eng::Handle<eng::ui::Text> _moneyText;
  eng::Color _addMoneyColor = eng::Color::green();
  eng::Color _removeMoneyColor = eng::Color::red();
  float _effectTime = 0.5f;
  eng::Template _floatingDeltaPrefab;  // a text
  float _deltaTextUpSpeed = 1;
  eng::AnimationCurve _pulseCurve;
  eng::Handle<eng::ui::Button> _shopButton;

  // The floating change shown, while it is.
  eng::Handle<eng::GameObject> _floatingDeltaInstance;

 private:
  eng::Task CountEffect(int64_t from, int64_t delta);
  eng::Task ColorEffect(eng::Color color);
  eng::Task FloatingEffect(int64_t delta, eng::Color color);
  eng::Task PulseEffect();
  eng::Task SyncEffect(int64_t money);
  void StopEffects();

  std::vector<eng::TaskHandle> _effects;
  eng::Color _defaultColor;
  eng::Vector3 _defaultScale;
};
