/*
 * Fires timed bursts against an elapsed clock and records each emission with the emitter's pose
 * and colour. Play sorts the bursts and rewinds the clock, Update advances it, and both then call
 * FireDueBursts.
 */
#include "engine/scene3d/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

void ParticleSystem::Play() {
  std::stable_sort(_bursts.begin(), _bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  _playing = true;
  _elapsed = 0;
  _firedBursts = 0;
  FireDueBursts();
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  _alive += count;
  _emissions.push_back({count, Time::time(), transform()->position(), transform()->rotation(), _startColor});
}

void ParticleSystem::Update() {
  if (!_playing) return;
  _elapsed += Time::deltaTime();
  FireDueBursts();
}

void ParticleSystem::FireDueBursts() {
  // Needs the bursts in time order; bursts at 0.1 and 0.2 both fire in one call when elapsed
  // reaches 0.25.
  while (_firedBursts < _bursts.size() && _bursts[_firedBursts].time <= _elapsed)
    Emit(static_cast<int>(std::lround(_bursts[_firedBursts++].count)));
}

}  // namespace eng
