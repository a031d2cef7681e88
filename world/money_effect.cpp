/*
 * Plays the queued money texts one after another in a single coroutine that runs from OnEnable to
 * OnDisable. Animate reads the starting amount back from the text itself, so the text must still
 * carry the prefix that MoneyText writes. An entry stays at the front of the queue while it is
 * animated, and whichever way Animate ends drops it.
 */
#include "world/money_effect.h"

#include <charconv>
#include <cmath>

#include "core/account/login_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"

void MoneyEffect::OnEnable() {
  Instance = eng::Handle<MoneyEffect>(this);
  _process = StartCoroutine(ProcessQueue());
}

void MoneyEffect::OnDisable() {
  // A newer instance that has registered itself in the meantime stays registered.
  if (Instance == this) Instance = {};
  StopCoroutine(_process);
}

void MoneyEffect::AddEffect(EffectParams effectParams) { _effectQueue.push_back(std::move(effectParams)); }

// The whole trimmed rest must be a number: "<sprite=4> 250" without its prefix gives 250, while
// "250 x" or blank text gives none.
std::optional<double> MoneyEffect::ReadMoney(const std::string& text, const std::string& prefix) {
  std::string rest = text;
  // An empty prefix would be found again and again with nothing erased, and the loop would not
  // end.
  if (!prefix.empty())
    for (size_t at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix)) rest.erase(at, prefix.size());
  size_t first = rest.find_first_not_of(' '), last = rest.find_last_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const char* begin = rest.data() + first;
  const char* end = rest.data() + last + 1;
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// From 100 to 200, t = 0.25 gives 125; a t above 1 stays at 200.
int64_t MoneyEffect::CountAt(double old, int64_t money, float t) {
  const double shown = old + (static_cast<double>(money) - old) * static_cast<double>(eng::Mathf::Clamp01(t));
  return static_cast<int64_t>(std::nearbyint(shown));
}

eng::Task MoneyEffect::ProcessQueue() {
  co_await eng::NextFrame();
  for (;;) {
    if (_effectQueue.empty()) {
      co_await eng::NextFrame();
      continue;
    }
    eng::ui::Text* text = _effectQueue.front()._textMeshProUnit.get();
    if (!text) {
      _effectQueue.pop_front();
      co_await eng::NextFrame();
      continue;
    }
    co_await Animate(text);
  }
}

eng::Task MoneyEffect::Animate(eng::ui::Text* text) {
  // The raw pointer cannot tell that the text was destroyed during the waits below; the handle
  // can.
  const eng::Handle<eng::ui::Text> element(text);
  const std::optional<double> old = ReadMoney(text->text(), _textAdd);
  if (!old) {
    eng::Log::Warning("MoneyEffect: the money text \"" + text->text() + "\" cannot be read; its animation is skipped");
    _effectQueue.pop_front();
    co_await eng::NextFrame();
    co_return;
  }
  const eng::Vector3 scale = text->transform()->localScale();
  const eng::Color color = text->color();
  // Decided once, so scale, colour and sound agree even if the money changes during the count.
  const bool grow = *old <= static_cast<double>(LoginController::GetMoney());

  text->SetText(MoneyText(static_cast<int64_t>(std::nearbyint(*old))));
  text->transform()->SetLocalScale(grow ? _growScale : _reduceScale);
  text->SetColor(grow ? _growColor : _reduceColor);
  co_await eng::WaitForSeconds(0.25f);

  // The last step runs past half a second, so the text ends on the current money.
  for (float s = 0;;) {
    if (!element) {
      _effectQueue.pop_front();
      co_return;
    }
    s += eng::Time::deltaTime();
    // The money is read anew in each step, so a change meanwhile moves the target.
    element->SetText(MoneyText(CountAt(*old, LoginController::GetMoney(), 2 * s)));
    if (s > 0.5f) break;
    co_await eng::NextFrame();
  }

  if (_audioSource) {
    _audioSource->SetVolume(0.25f);
    if (const eng::AudioClipPtr& sound = grow ? _growSound : _reduceSound) _audioSource->PlayOneShot(sound);
  }
  co_await eng::WaitForSeconds(0.25f);

  if (element) {
    element->transform()->SetLocalScale(scale);
    element->SetColor(color);
  }
  _effectQueue.pop_front();
  co_await eng::NextFrame();
}
