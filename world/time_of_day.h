#pragma once
// The day clock: the player's region's time of day as a fraction of the day, advanced by the frame time
// between the server's day pushes, and the city's lighting, blended between the periods of the day. While
// the building store or the information map is open it shows the build lighting instead.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/volume.h"

class TimeOfDay : public eng::Component {
 public:
  struct Period {
    std::string name = "NoName";
    // The period covers start <= t < end, fractions of the day.
    float _startTime = 0;
    float _endTime = 0;
    // Entering this period starts a new day.
    bool IsNewDay = false;
    eng::Handle<eng::Volume> _volume;
    eng::MaterialPtr _skyboxMaterial;
    eng::Color _realtimeShadowColor;
    eng::Color _ambientColor;
    eng::Color _fogColor;
    eng::Color _lightColor;
    eng::Color _windowsColor;
    eng::Color _lightsColor;
    // Euler angles in degrees of the main light.
    eng::Vector3 _sourceRotation;
    float _intensity = 1;
    float _realtimeShadowStrength = 0.6f;

    bool InPeriod(float inhTime) const { return inhTime >= _startTime && inhTime < _endTime; }
    void Apply(bool includePostProcessing) const;
    void ApplyPostProcessing(float postProcessingT) const;
    // "{0}_{1}_Combined": the colours, intensity and shadow strength lerped, the rotation slerped, the
    // skybox of the nearer period, no volume.
    static Period Mix(const Period& period1, const Period& period2, float lerpT);

    // The main light: the first light of the scene, found on first use and kept while it lives.
    static eng::Light* MainLight();

   private:
    static inline eng::Handle<eng::Light> _mainLight;
  };

  static inline TimeOfDay* Instance = nullptr;
  static inline eng::Event<> OnNewDayRize;

  // Set in the scene.
  Period _buildPeriod;
  float _transitionTime = 1.5f;
  std::vector<eng::MaterialPtr> _emissionPowerMaterials;
  bool _HandMode = false;

  // The periods of the day in the order they are tested; a list with a period that is empty, outside the
  // day or overlapping another is refused (logged) and the previous list stays.
  bool SetPeriods(std::vector<Period> periods);
  const std::vector<Period>& Periods() const { return _periods; }

  // Time of day in 0..1.
  float GetInhTime() const;
  // The time of day as a span of the day's 86,400 seconds; zero without an enabled clock.
  static std::chrono::duration<double> GetTime();
  float DayDuration() const { return _dayDuration; }
  // Real seconds per game day; a duration that is not positive is refused (logged).
  void SetDayDuration(float duration);
  float GetDayDuration() const { return _dayDuration; }
  float GetTimeBeforeEndDay() const { return static_cast<float>(_dayDuration * _currentNormalizedTime); }
  // The time advanced without wrapping: whole days passed plus the time of day.
  double CurrentNormalizedTime() const { return _currentNormalizedTime; }
  void SetCurrentNormalizedTime(double time) { _currentNormalizedTime = time; }

  void StartBuildPeriod();
  void EndBuildPeriod();
  bool IsChanging() const { return _isChanging; }
  bool IsBlending() const { return _changing.IsRunning(); }
  // The current period of the day; none before the first frame found one.
  const Period* ActualPeriod() const { return _actualIndex >= 0 ? &_periods[static_cast<size_t>(_actualIndex)] : nullptr; }

  static void SetLightsColor(eng::Color color);
  void SetStartTime();
  // Takes the region's day values when it is the player's region and they are usable.
  void SetActualInhTimeAndDuration(const std::string& regionId);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  eng::Task Changing(Period periodFrom, Period periodTo);
  eng::Task ApplyWhenStarted();
  // Blends to the period from the source; without a source from the first other period of the day.
  void StartBlend(const Period* periodFrom, int toIndex, const Period& periodTo);
  void DisableVolumes() const;

  std::vector<Period> _periods;
  double _currentNormalizedTime = 0.5;
  float _dayDuration = 60;
  bool _isChanging = true;
  int _actualIndex = -1;  // in _periods; -1 before the first period was entered
  eng::TaskHandle _changing;
  bool _handModeWarned = false;
};
