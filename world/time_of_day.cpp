/*
 * Runs the day clock and blends the scene's light, sky, fog and glow between periods of the day.
 * Update advances _currentNormalizedTime, looks for the period that holds its fraction and calls
 * StartBlend, whose Changing task mixes the two looks frame by frame and at last applies the
 * target in full. The region's day data set the clock after start-up and when the region's time
 * changes. StartBuildPeriod and EndBuildPeriod blend to and from a separate look, with _isChanging
 * keeping Update from switching periods in between. StartBlend stops the previous blend, so one
 * runs at a time.
 */
#include "world/time_of_day.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/render_settings.h"
#include "game/regions_controller.h"
#include "world/team_color_getter.h"

namespace {

// Differs from every real index and from -1, which stands for no current period, so StartBlend's
// search for another period excludes none of them.
constexpr int kBuildPeriodIndex = -2;

// Spherical interpolation of two vectors: the direction turns by angle, the length goes linearly.
eng::Vector3 Slerp(eng::Vector3 a, eng::Vector3 b, float t) {
  const float lengthA = a.magnitude(), lengthB = b.magnitude();
  const float length = eng::Mathf::LerpUnclamped(lengthA, lengthB, t);
  // A vector of nearly no length has no direction to turn, so the values are mixed linearly.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return eng::Vector3::LerpUnclamped(a, b, t);
  const eng::Vector3 from = a / lengthA, to = b / lengthB;
  // Rounding can push the product slightly past 1, for which acos would give NaN.
  const float dot = std::clamp(eng::Vector3::Dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  // For nearly parallel directions the sine below would be a divisor close to zero; a straight mix
  // gives practically the same result.
  if (angle < 1e-4f) return eng::Vector3::LerpUnclamped(from, to, t).normalized() * length;
  eng::Vector3 toward = to;
  float turn = angle;
  if (std::sin(angle) < 1e-4f) {
    // Opposite directions: turn about any axis square to the first one.
    eng::Vector3 axis = eng::Vector3::Cross(from, std::abs(from.x) < 0.9f ? eng::Vector3::right() : eng::Vector3::up());
    toward = axis.normalized();
    // The half turn is made in two quarter turns, through the axis found above. With t = 0.75, t
    // becomes 1.5 and the nested call goes on from that axis to b at 0.5; its angle is a right
    // one, so it does not come back here.
    turn = angle / 2;
    t *= 2;
    if (t > 1) return Slerp(toward * length, b, t - 1);
  }
  const float s = std::sin(turn);
  // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; for a quarter turn at t = 0.5 both are
  // about 0.71.
  const eng::Vector3 direction = from * (std::sin((1 - t) * turn) / s) + toward * (std::sin(t * turn) / s);
  return direction.normalized() * length;
}

// Floor makes this work below zero too: 2.25 gives 0.25 and -0.25 gives 0.75.
double Fraction(double time) { return time - std::floor(time); }

}  // namespace

eng::Light* TimeOfDay::Period::MainLight() {
  if (!_mainLight) _mainLight = eng::GameObject::FindObjectOfType<eng::Light>();
  return _mainLight.get();
}

void TimeOfDay::Period::ApplyPostProcessing(float postProcessingT) const {
  eng::Volume* volume = _volume.get();
  if (!volume) return;
  const float t = eng::Mathf::Clamp01(postProcessingT);
  // The limit is the smallest normal positive float, so in practice the volume is switched off
  // only at weight 0.
  volume->SetEnabled(t > std::numeric_limits<float>::min());
  volume->SetWeight(t);
}

void TimeOfDay::Period::Apply(bool includePostProcessing) const {
  // Blends pass false: a mixed period gets no volume from Mix, and Changing sets the weights of
  // the two real ones itself.
  if (includePostProcessing) ApplyPostProcessing(1);
  eng::RenderSettings::skybox = _skyboxMaterial;
  eng::RenderSettings::subtractiveShadowColor = _realtimeShadowColor;
  eng::RenderSettings::ambientLight = _ambientColor;
  eng::RenderSettings::fogColor = _fogColor;
  if (eng::Light* light = MainLight()) {
    light->transform()->SetEulerAngles(_sourceRotation);
    light->color = _lightColor;
    light->intensity = _intensity;
    light->shadowStrength = _realtimeShadowStrength;
  }
  TeamColorGetter::ChangeColorInAllMaterials("_emissionColor", _windowsColor);
  SetLightsColor(_lightsColor);
}

TimeOfDay::Period TimeOfDay::Period::Mix(const Period& period1, const Period& period2, float lerpT) {
  const float t = eng::Mathf::Clamp01(lerpT);
  Period mixed;
  mixed.name = period1.name + "_" + period2.name + "_Combined";
  // The sky material is not mixed but swapped halfway: at 0.49 it is still the first, at 0.5 the
  // second.
  mixed._skyboxMaterial = lerpT < 0.5f ? period1._skyboxMaterial : period2._skyboxMaterial;
  mixed._realtimeShadowColor = eng::Color::Lerp(period1._realtimeShadowColor, period2._realtimeShadowColor, t);
  mixed._ambientColor = eng::Color::Lerp(period1._ambientColor, period2._ambientColor, t);
  mixed._fogColor = eng::Color::Lerp(period1._fogColor, period2._fogColor, t);
  mixed._lightColor = eng::Color::Lerp(period1._lightColor, period2._lightColor, t);
  mixed._windowsColor = eng::Color::Lerp(period1._windowsColor, period2._windowsColor, t);
  mixed._lightsColor = eng::Color::Lerp(period1._lightsColor, period2._lightsColor, t);
  mixed._sourceRotation = Slerp(period1._sourceRotation, period2._sourceRotation, t);
  mixed._intensity = eng::Mathf::Lerp(period1._intensity, period2._intensity, t);
  mixed._realtimeShadowStrength = eng::Mathf::Lerp(period1._realtimeShadowStrength, period2._realtimeShadowStrength, t);
  return mixed;
}

bool TimeOfDay::SetPeriods(std::vector<Period> periods) {
  for (size_t i = 0; i < periods.size(); ++i) {
    const Period& p = periods[i];
    // Written as a negation so that NaN is refused as well. A period from 0.9 to 0.1 fails too; a
    // night across midnight needs two periods.
    if (!(p._startTime >= 0 && p._startTime < p._endTime && p._endTime <= 1)) {
      eng::Log::Error("Day period " + p.name + " is empty or outside the day: periods refused");
      return false;
    }
    // Each pair is compared once. Periods that only touch, such as 0.2 to 0.5 and 0.5 to 0.8, do
    // not overlap.
    for (size_t k = 0; k < i; ++k)
      if (p._startTime < periods[k]._endTime && periods[k]._startTime < p._endTime) {
        eng::Log::Error("Day periods " + periods[k].name + " and " + p.name + " overlap: periods refused");
        return false;
      }
  }
  _periods = std::move(periods);
  // The old index may mean another period in the new list; -1 makes Update choose afresh.
  _actualIndex = -1;
  return true;
}

float TimeOfDay::GetInhTime() const { return static_cast<float>(Fraction(_currentNormalizedTime)); }

std::chrono::duration<double> TimeOfDay::GetTime() {
  if (!Instance) return std::chrono::duration<double>::zero();
  // A fraction of 0.25 gives 21600 seconds, six in the morning.
  return std::chrono::duration<double>(Fraction(Instance->_currentNormalizedTime) * 86400);
}

void TimeOfDay::SetDayDuration(float duration) {
  // The negated test catches NaN too. Update divides by this duration, so it must stay above zero.
  if (!(duration > 0)) {
    eng::Log::Error("Day duration " + std::to_string(duration) + " refused: the day clock keeps " +
                    std::to_string(_dayDuration));
    return;
  }
  _dayDuration = duration;
}

void TimeOfDay::SetLightsColor(eng::Color color) {
  if (!Instance) return;
  for (const eng::MaterialPtr& material : Instance->_emissionPowerMaterials) {
    if (!material) continue;
    material->SetColor("_emissionColor", color);
    // The colour's alpha serves as the strength of the glow.
    material->SetFloat("_emissionPower", color.a);
  }
}

void TimeOfDay::SetStartTime() {
  SetActualInhTimeAndDuration(LoginController::LoginResponse.data.regionId);
}

void TimeOfDay::SetActualInhTimeAndDuration(const std::string& regionId) {
  // Time changes of other regions do not touch the clock, which follows the player's own region.
  if (regionId != LoginController::LoginResponse.data.regionId) return;
  RegionsController::Region region;
  if (!RegionsController::GetRegionById(regionId, region)) return;
  if (region.day.duration <= 0) {
    eng::Log::Error("Region " + regionId + " has day duration " + std::to_string(region.day.duration) +
                    ": the day clock keeps its time");
    return;
  }
  // A time of 300 in a day of 1200 gives 0.25. The cast comes before the division so that the
  // fraction survives whole-number fields.
  _currentNormalizedTime = static_cast<double>(region.day.time) / region.day.duration;
  _dayDuration = static_cast<float>(region.day.duration);
}

void TimeOfDay::StartBuildPeriod() {
  // Must be off, or Update would replace this blend at the next change of period. The clock itself
  // runs on.
  _isChanging = false;
  StartBlend(ActualPeriod(), kBuildPeriodIndex, _buildPeriod);
}

void TimeOfDay::EndBuildPeriod() {
  _isChanging = true;
  // Blends back to the period that was current before. If the clock has left it meanwhile, Update
  // finds the new one and starts its own blend; with no current period Update makes the choice
  // alone.
  if (const Period* actual = ActualPeriod()) StartBlend(&_buildPeriod, _actualIndex, *actual);
}

void TimeOfDay::StartBlend(const Period* periodFrom, int toIndex, const Period& periodTo) {
  // Two running blends would write the same light and volume settings in turn.
  StopCoroutine(_changing);
  _changing = {};
  Period from;
  if (periodFrom) {
    from = *periodFrom;
  } else {
    // With nothing to come from, the first period other than the target is used: index 1 for
    // target 0, index 0 for the build period.
    size_t other = 0;
    while (other < _periods.size() && static_cast<int>(other) == toIndex) ++other;
    if (other < _periods.size()) {
      from = _periods[other];
    } else {
      eng::Log::Info("Day period " + periodTo.name + " has no other period to blend from");
      from = periodTo;
    }
  }
  _changing = StartCoroutine(Changing(std::move(from), periodTo));
}

void TimeOfDay::DisableVolumes() const {
  for (const Period& period : _periods)
    if (eng::Volume* volume = period._volume.get()) volume->SetWeight(0);
  if (eng::Volume* volume = _buildPeriod._volume.get()) volume->SetWeight(0);
}

// Both periods are copies, so SetPeriods may replace the list while the blend runs.
eng::Task TimeOfDay::Changing(Period periodFrom, Period periodTo) {
  DisableVolumes();
  float elapsed = 0;
  // A transition time of 0 skips the loop, and with it the division, and goes straight to the
  // target.
  while (elapsed < _transitionTime) {
    const float t = elapsed / _transitionTime;
    // One second into a four-second transition t is 0.25, and the volumes weigh 0.75 and 0.25.
    Period::Mix(periodFrom, periodTo, t).Apply(false);
    if (eng::Volume* volume = periodFrom._volume.get()) volume->SetWeight(1 - t);
    if (eng::Volume* volume = periodTo._volume.get()) volume->SetWeight(t);
    eng::NextFrame frame;
    co_await frame;
    elapsed += eng::Time::deltaTime();
  }
  // Done before the target is applied: if both periods share a volume, it must end at weight 1.
  if (eng::Volume* volume = periodFrom._volume.get()) volume->SetWeight(0);
  periodTo.Apply(true);
  _changing = {};
}

void TimeOfDay::OnEnable() {
  Instance = this;
  NetworkController::OnInitDone.Add(this, [this] { SetStartTime(); });
  RegionsController::OnRegionTimeChanged.Add(this, [this](const std::string& regionId) {
    SetActualInhTimeAndDuration(regionId);
  });
  DisableVolumes();
}

void TimeOfDay::OnDisable() {
  // Another instance may have been enabled since and must stay in place.
  if (Instance == this) Instance = nullptr;
  NetworkController::OnInitDone.Remove(this);
  RegionsController::OnRegionTimeChanged.Remove(this);
}

void TimeOfDay::Start() { StartCoroutine(ApplyWhenStarted()); }

eng::Task TimeOfDay::ApplyWhenStarted() {
  eng::WaitUntil started([] { return NetworkController::IsAlreadyInit(); });
  co_await started;
  if (const Period* actual = ActualPeriod()) actual->Apply(true);
}

void TimeOfDay::Update() {
  // Hand mode stops the clock. Otherwise 60 seconds of a 1200-second day add 0.05.
  if (!_HandMode) _currentNormalizedTime += eng::Time::deltaTime() / _dayDuration;
  // Applied again every frame, so changes to the period's values show at once; a running blend is
  // left to finish.
  if (_HandMode && !IsBlending()) {
    if (const Period* actual = ActualPeriod()) {
      actual->Apply(true);
    } else if (!_handModeWarned) {
      eng::Log::Warning("Day clock in hand mode without a current period: nothing applied");
      _handModeWarned = true;
    }
  }
  if (!_isChanging) return;
  const float inhTime = GetInhTime();
  for (size_t i = 0; i < _periods.size(); ++i) {
    const int index = static_cast<int>(i);
    // Skipping the current period makes a blend start only on a change; when no other period
    // matches, the present look stays.
    if (index == _actualIndex || !_periods[i].InPeriod(inhTime)) continue;
    const int fromIndex = _actualIndex;
    _actualIndex = index;
    const Period* from = fromIndex >= 0 ? &_periods[static_cast<size_t>(fromIndex)] : nullptr;
    StartBlend(from, index, _periods[i]);
    if (_periods[i].IsNewDay) OnNewDayRize.Raise();
  }
}
