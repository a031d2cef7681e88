#pragma once
// A particle emitter as state: playing or stopped, a start colour, timed emission bursts, how its particles
// look and move, and a record of every emission (for tests and the renderer).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

struct ParticleBurst {
  float time = 0;   // seconds after Play
  float count = 0;  // particles per burst
};

// How the particles of a system look and fly. Each particle leaves the emitter in its own direction on the
// upper half sphere of the emitter's rotation.
struct ParticleLook {
  std::string sprite;         // the picture of one particle; none draws a flat square
  float lifetime = 1.2f;      // seconds of game time
  float startSize = 0.6f;     // edge in world units at birth
  float endSize = 0.24f;      // and at the end of its life
  float startOffset = 0.6f;   // distance from the emitter at birth
  float speed = 6;            // outwards, units per second
  float gravity = 8;          // downwards, units per second squared; negative rises
  float fadeFrom = 0;         // share of the lifetime after which the alpha falls to 0
  float minScreenSize = 0;    // smallest edge on screen, as a share of the view's height
};

struct ParticleEmission {
  int count = 0;
  float time = 0;       // game time of the emission
  Vector3 position;     // the emitter's position then
  Quaternion rotation;  // and its rotation
  Color color;          // the start colour then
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

  const ParticleLook& look() const { return _look; }
  void SetLook(ParticleLook look) { _look = std::move(look); }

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
  ParticleLook _look;
  std::vector<ParticleBurst> _bursts;
  std::vector<ParticleEmission> _emissions;
};

}  // namespace eng
