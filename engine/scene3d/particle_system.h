#pragma once
// A particle emitter as state: playing or stopped, a start colour, timed emission bursts, and a record
// of every emission (for tests and the renderer).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {

struct ParticleBurst {
  float time = 0;   // seconds after Play
  float count = 0;  // particles per burst
};

struct ParticleEmission {
  int count = 0;
  float time = 0;    // game time of the emission
  Vector3 position;  // the emitter's position then
  Color color;       // the start colour then
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() { JoinRegistry(Enabled()); }
  // The enabled particle systems on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  // Starts playing from the beginning: bursts fire once each when their time has passed (those at
  // time 0 at once).
  void Play();
  // Stops playing; with clear, the emitted particles are gone too.
  void Stop(bool clear = false);
  void Clear() { _alive = 0; }
  // Emits count particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return _playing; }
  // Particles emitted since the last clear.
  int particleCount() const { return _alive; }
  Color startColor() const { return _startColor; }
  void SetStartColor(Color c) { _startColor = c; }

  const std::vector<ParticleBurst>& bursts() const { return _bursts; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  int burstCount() const { return static_cast<int>(_bursts.size()); }

  const std::vector<ParticleEmission>& emissions() const { return _emissions; }

  void Update() override;

 private:
  void FireDueBursts();

  bool _playing = false;
  float _elapsed = 0;
  size_t _firedBursts = 0;
  int _alive = 0;
  Color _startColor = Color::white();
  std::vector<ParticleBurst> _bursts;
  std::vector<ParticleEmission> _emissions;
};

}  // namespace eng
