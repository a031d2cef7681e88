#pragma once
// Arcs between two buildings, coloured from the first owner's street colour to the second's: one shared
// arc that fades out, a self-destroying copy while it is busy, and temporary arcs that stay until cleared.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

class BuildPoint;
namespace eng {
class LineRenderer;
}

class TransitionArk : public eng::Component {
 public:
  static constexpr const char* TemplatePath = "DynamicEffects/TransitionArk";
  static constexpr float _busyTime = 2;
  static constexpr int _maxArkResolution = 25;
  static constexpr int _minArkResolution = 8;
  static constexpr float _unitStep = 30;
  static constexpr float _minHeight = 25;
  static constexpr float _maxHeight = 130;
  static constexpr float _colorOffset = 0.4f;
  // Lifetime of a copy played while the shared arc is busy.
  static constexpr float CopyLifetime = 2.2f;

  // Between the build points of two buildings; nothing when either is not in the city.
  static void Emit(const std::string& buildId1, const std::string& buildId2, bool initTemporaly);
  // From the first point's building owner's colour to the second's (black for a point without one).
  static void Emit(BuildPoint* buildPoint1, BuildPoint* buildPoint2, bool initTemporaly);
  static void Emit(eng::Vector3 startPosition, eng::Vector3 endPosition, eng::Color startColor, eng::Color endColor,
                   bool initTemporaly);
  static void ClearTemporalArks();

  // Points of an arc: 8 to 25, one every 30 units, raised in the middle by 25 to 130 units.
  static int Resolution(float distance);
  static float Height(int resolution);
  static std::vector<eng::Vector3> ArkPoints(eng::Vector3 start, eng::Vector3 end);

  void Play(bool fade, eng::Vector3 start, eng::Vector3 end, eng::Color startColor, eng::Color endColor);
  bool FreeNow() const;

  static TransitionArk* SharedInstance() { return _instance.get(); }
  static const std::vector<eng::Handle<TransitionArk>>& TemporalArks() { return _tempArks; }

  // Set by the template.
  eng::LineRenderer* _lineRenderer = nullptr;
  float _fadeOutTime = 1;

 private:
  static TransitionArk* Spawn();
  static eng::Task FadeOutProcess(eng::Handle<eng::LineRenderer> lineRenderer, float time);

  eng::TaskHandle _fadeOutProcess;
  float _lastEmitTime = -99;

  static inline eng::Handle<TransitionArk> _instance;
  static inline std::vector<eng::Handle<TransitionArk>> _tempArks;
};
