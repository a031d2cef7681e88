/*
 * Shows the player's money and animates its changes. A change starts five coroutines together: the
 * number counts, the colour swings, a copy of the difference floats up, the text pulses, and the
 * last one records the new amount once the effect time is over. Until then _lastMoney keeps the
 * old amount, which both a restart and an interrupted effect rely on.
 */
#include "hud/money_display.h"

#include <cmath>

#include "core/account/login_controller.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/window_opener.h"

void MoneyDisplay::SetMoneyText(int64_t money) {
  if (_moneyText) _moneyText->SetText(_moneyIcon + " " + Extentions::Space(money, false));
}

void MoneyDisplay::OnEnable() {
  const int64_t money = LoginController::GetMoney();
  // -1 means that no amount was shown yet, so the first enabling sets the text without an effect.
  // Later, a change made while disabled is animated from the old amount.
  if (_lastMoney == -1) _lastMoney = money;
  if (_moneyText) {
    // The effects return to these values, so they must be read while the text is at rest;
    // OnDisable restores it for that reason.
    _defaultColor = _moneyText->color();
    _defaultScale = _moneyText->transform()->localScale();
  }
  if (_lastMoney == money)
    SetMoneyText(money);
  else
    StartChangeMoneyEffect();
  LoginController::OnMoneyChanged.Add(this, [this] { StartChangeMoneyEffect(); });
  if (_shopButton) {
    // Enabling again would otherwise add a second listener.
    _shopButton->onClick.RemoveAllListeners();
    _shopButton->onClick.AddListener([] { WindowOpener::ShowMain("PremiumShop"); });
  }
}

void MoneyDisplay::OnDisable() {
  LoginController::OnMoneyChanged.Remove(this);
  // The effects stop with the counter: the text is left at rest on the amount last shown.
  if (_effects.empty()) return;
  StopEffects();
  if (_floatingDeltaInstance) eng::Destroy(_floatingDeltaInstance.get());
  if (_moneyText) {
    _moneyText->SetColor(_defaultColor);
    _moneyText->transform()->SetLocalScale(_defaultScale);
  }
  // If a change from 100 to 150 was cut short, this shows 100 again, and the next enabling replays
  // the count to 150.
  SetMoneyText(_lastMoney);
}

void MoneyDisplay::Update() {
  if (_shopButton) _shopButton->SetInteractable(Permissions::HavePermission(PermissionType::PremiumShop));
}

void MoneyDisplay::StopEffects() {
  for (const eng::TaskHandle& effect : _effects) StopCoroutine(effect);
  _effects.clear();
}

void MoneyDisplay::StartChangeMoneyEffect() {
  const int64_t money = LoginController::GetMoney();
  // A change during a running effect starts over from the last recorded amount: 100 to 150, then
  // to 170, counts from 100 with a difference of 70.
  const int64_t from = _lastMoney;
  const int64_t delta = money - from;
  const eng::Color color = delta > 0 ? _addMoneyColor : _removeMoneyColor;
  // The old coroutines must stop first, or two counts would write the same text.
  StopEffects();
  _effects.push_back(StartCoroutine(CountEffect(from, delta)));
  _effects.push_back(StartCoroutine(ColorEffect(color)));
  _effects.push_back(StartCoroutine(FloatingEffect(delta, color)));
  _effects.push_back(StartCoroutine(PulseEffect()));
  _effects.push_back(StartCoroutine(SyncEffect(money)));
}

eng::Task MoneyDisplay::CountEffect(int64_t from, int64_t delta) {
  for (float elapsed = 0; elapsed < _effectTime; elapsed += eng::Time::deltaTime()) {
    // nearbyint rounds a half to the even neighbour.
    SetMoneyText(from + static_cast<int64_t>(std::nearbyint(elapsed / _effectTime * static_cast<double>(delta))));
    co_await eng::NextFrame();
  }
  // The loop ends without reaching the full share, so the exact amount is set here.
  SetMoneyText(from + delta);
}

eng::Task MoneyDisplay::ColorEffect(eng::Color color) {
  const float half = _effectTime / 2;
  for (float elapsed = 0; elapsed < _effectTime; elapsed += eng::Time::deltaTime()) {
    if (_moneyText)
      _moneyText->SetColor(elapsed < half ? eng::Color::Lerp(_defaultColor, color, elapsed / half)
                                          : eng::Color::Lerp(color, _defaultColor, (elapsed - half) / half));
    co_await eng::NextFrame();
  }
  if (_moneyText) _moneyText->SetColor(_defaultColor);
}

eng::Task MoneyDisplay::FloatingEffect(int64_t delta, eng::Color color) {
  // Stopping the former coroutine leaves its object behind, so it is removed here.
  if (_floatingDeltaInstance) eng::Destroy(_floatingDeltaInstance.get());
  if (!_floatingDeltaPrefab || !_moneyText) co_return;
  eng::GameObject* floating = eng::Instantiate(_floatingDeltaPrefab, _moneyText->transform());
  _floatingDeltaInstance = floating;
  eng::Handle<eng::ui::Text> text(floating->GetComponentInChildren<eng::ui::Text>());
  eng::Handle<eng::ui::RectTransform> rect(dynamic_cast<eng::ui::RectTransform*>(floating->transform()));
  if (text) {
    text->SetText(Extentions::Space(delta, true));
    text->SetColor(color);
  }
  eng::Color faded = color;
  faded.a = 0;
  for (float elapsed = 0; elapsed < _effectTime; elapsed += eng::Time::deltaTime()) {
    if (!_floatingDeltaInstance) co_return;
    if (rect)
      rect->SetAnchoredPosition(rect->anchoredPosition() + eng::Vector2{0, eng::Time::deltaTime() * _deltaTextUpSpeed});
    if (text) text->SetColor(eng::Color::Lerp(color, faded, elapsed / _effectTime));
    co_await eng::NextFrame();
  }
  // Only the object made by this run is destroyed, not a successor.
  if (_floatingDeltaInstance.get() == floating) eng::Destroy(floating);
}

eng::Task MoneyDisplay::PulseEffect() {
  for (float elapsed = 0; elapsed < _effectTime; elapsed += eng::Time::deltaTime()) {
    // The curve gives an addition to the resting scale: 0 leaves it, 0.2 makes it 1.2 times as
    // large.
    if (_moneyText) _moneyText->transform()->SetLocalScale(_defaultScale * (1 + _pulseCurve.Evaluate(elapsed / _effectTime)));
    co_await eng::NextFrame();
  }
  if (_moneyText) _moneyText->transform()->SetLocalScale(_defaultScale);
}

eng::Task MoneyDisplay::SyncEffect(int64_t money) {
  auto wait = eng::WaitForSeconds(_effectTime);
  co_await wait;
  _lastMoney = money;
}
