/*
 * Draws coloured arcs between two points in the world. The Emit overloads narrow down from
 * building ids to build points to positions and colours, and the last one picks the arc object. A
 * fading arc reuses the shared instance when it is idle and otherwise a short-lived copy; a
 * temporary arc stays in _tempArks until ClearTemporalArks. Play then shapes and colours the line
 * and, for fading arcs, starts the fade on the CoroutineHolder.
 */
#include "world/transition_ark.h"

#include <cmath>

#include "core/util/coroutine_holder.h"
#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/gradient.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/line_renderer.h"
#include "world/build_point.h"
#include "world/owner_colors.h"

namespace {
// Each end keeps its plain colour for _colorOffset of the length and the blend lies between. The
// single alpha key gives the whole line one alpha, which FadeOutProcess relies on when it replaces
// it.
eng::Gradient ArkGradient(eng::Color startColor, eng::Color endColor, float alpha) {
  eng::Gradient gradient;
  gradient.SetKeys({{startColor, TransitionArk::_colorOffset}, {endColor, 1 - TransitionArk::_colorOffset}}, {{alpha, 0}});
  return gradient;
}

eng::Color PointColor(const BuildPoint* point) {
  const std::string& owner = point->GetBuildOwnerId();
  return owner.empty() ? eng::Color::black() : OwnerColors::Current().OfOwner(owner);
}
}  // namespace

TransitionArk* TransitionArk::Spawn() {
  const eng::Template* tpl = eng::Resources::Load(TemplatePath);
  if (!tpl) {
    eng::Log::Error(std::string("There is no effect template ") + TemplatePath);
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(*tpl);
  auto* ark = go->GetComponent<TransitionArk>();
  if (!ark || !ark->_lineRenderer) {
    eng::Log::Error(std::string("The effect template ") + TemplatePath + " lacks its arc or line");
    eng::Destroy(go);
    return nullptr;
  }
  return ark;
}

void TransitionArk::Emit(const std::string& buildId1, const std::string& buildId2, bool initTemporaly) {
  BuildPoint* first = BuildPoint::GetBuildPointByBuildInstanceId(buildId1);
  BuildPoint* second = BuildPoint::GetBuildPointByBuildInstanceId(buildId2);
  if (first && second) Emit(first, second, initTemporaly);
}

void TransitionArk::Emit(BuildPoint* buildPoint1, BuildPoint* buildPoint2, bool initTemporaly) {
  if (!buildPoint1 || !buildPoint2) return;
  Emit(buildPoint1->transform()->position(), buildPoint2->transform()->position(), PointColor(buildPoint1),
       PointColor(buildPoint2), initTemporaly);
}

void TransitionArk::Emit(eng::Vector3 startPosition, eng::Vector3 endPosition, eng::Color startColor, eng::Color endColor,
                         bool initTemporaly) {
  // Spawned on first use and again once the handle is empty. Temporary arcs pass through here too,
  // so without a usable template nothing is drawn.
  if (!_instance) _instance = eng::Handle<TransitionArk>(Spawn());
  if (!_instance) return;
  if (initTemporaly) {
    TransitionArk* ark = Spawn();
    if (!ark) return;
    ark->Play(false, startPosition, endPosition, startColor, endColor);
    _tempArks.emplace_back(ark);
    return;
  }
  TransitionArk* ark = _instance.get();
  // Replaying a busy arc would cut its fade short, so a copy takes the new one. CopyLifetime has
  // to outlast _fadeOutTime for the copy to fade completely.
  if (!ark->FreeNow()) {
    ark = Spawn();
    if (!ark) return;
    eng::Destroy(ark->gameObject(), CopyLifetime);
  }
  ark->Play(true, startPosition, endPosition, startColor, endColor);
}

void TransitionArk::ClearTemporalArks() {
  for (const auto& ark : _tempArks)
    if (ark) eng::Destroy(ark->gameObject());
  _tempArks.clear();
}

// With a _unitStep of 2, a distance of 30 gives 15 points before clamping. ArkPoints divides by
// the result less one, so _minArkResolution must be at least 2.
int TransitionArk::Resolution(float distance) {
  return eng::Mathf::Clamp(eng::Mathf::RoundToInt(distance / _unitStep), _minArkResolution, _maxArkResolution);
}

// Linear from _minHeight at the lowest resolution to _maxHeight at the highest; the two resolution
// limits must differ.
float TransitionArk::Height(int resolution) {
  return _minHeight + (_maxHeight - _minHeight) * static_cast<float>(resolution - _minArkResolution) /
                          static_cast<float>(_maxArkResolution - _minArkResolution);
}

std::vector<eng::Vector3> TransitionArk::ArkPoints(eng::Vector3 start, eng::Vector3 end) {
  const int n = Resolution(eng::Vector3::Distance(start, end));
  const std::vector<eng::Vector3> control{start, (start + end) * 0.5f + eng::Vector3::up() * Height(n), end};
  std::vector<eng::Vector3> points;
  points.reserve(static_cast<size_t>(n));
  // Dividing by n - 1 puts the last point exactly at the end: n = 5 samples 0, 0.25, 0.5, 0.75 and
  // 1.
  for (int i = 0; i < n; ++i) points.push_back(GetBezie::GetPoint(control, static_cast<float>(i) / static_cast<float>(n - 1)));
  return points;
}

void TransitionArk::Play(bool fade, eng::Vector3 start, eng::Vector3 end, eng::Color startColor, eng::Color endColor) {
  _lineRenderer->SetPositions(ArkPoints(start, end));
  _lineRenderer->SetGradient(ArkGradient(startColor, endColor, 1));
  if (fade) {
    CoroutineHolder* holder = CoroutineHolder::Holder();
    // Two fades running on one line would both write its alpha, so the earlier one stops first.
    holder->StopCoroutine(_fadeOutProcess);
    _fadeOutProcess = holder->StartCoroutine(FadeOutProcess(eng::Handle<eng::LineRenderer>(_lineRenderer), _fadeOutTime));
  }
  _lastEmitTime = eng::Time::time();
}

bool TransitionArk::FreeNow() const { return eng::Time::time() > _lastEmitTime + _busyTime; }

eng::Task TransitionArk::FadeOutProcess(eng::Handle<eng::LineRenderer> lineRenderer, float time) {
  auto withAlpha = [&lineRenderer](float alpha) {
    eng::Gradient gradient = lineRenderer->colorGradient();
    gradient.SetKeys(gradient.colorKeys(), {{alpha, 0}});
    lineRenderer->SetGradient(std::move(gradient));
  };
  if (!lineRenderer) co_return;
  lineRenderer->SetEnabled(true);
  // With a time of 2, half a second leaves 1.5 and an alpha of 0.75. A time of zero skips the
  // loop, and so the division.
  for (float remaining = time; remaining > 0; remaining -= eng::Time::deltaTime()) {
    withAlpha(remaining / time);
    co_await eng::NextFrame();
    // The line may be destroyed during the wait.
    if (!lineRenderer) co_return;
  }
  withAlpha(0);
  lineRenderer->SetEnabled(false);
}
