#pragma once
// The construction marker ("ConstructionMarker"): the time left and the progress of a building under
// construction. After a boost moves the finish, the boosted bar runs ahead to the new progress while the
// main bar follows slowly, until both snap after 5 s.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "game/builds_controller.h"

class BuildPoint;
class ScreenSpaceMarker;
namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

class ConstructionMarker : public eng::Component {
 public:
  static constexpr const char* _resourcesName = "ConstructionMarker";

  // Keyed spawn following the point's building marker; the component of a new marker, or none.
  static ConstructionMarker* SpawnKeyedMarker(BuildPoint* buildPoint, const std::string& key);

  void Init(BuildPoint* buildPoint, ScreenSpaceMarker* marker);
  // Listener of the building changes: a new finish of this construction restarts the speed change.
  void ListenBuild(const std::string& buildId);
  // True progress at server time now, 0..1; 1 for a timer without length.
  float Progress(int64_t now) const;
  int64_t EndBuildTime() const { return _endBuildTime; }
  bool ChangesSpeeds() const { return _changeSpeedsProcess.IsRunning(); }

  void Update() override;
  void OnDisable() override;

  // Set by the template.
  eng::Handle<eng::ui::Text> _time;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::ui::Slider> _boostedSlider;

 private:
  eng::Task ChangeSpeedsProcess();

  bool _inited = false;
  BuildsController::Build _build;
  int64_t _startBuildTime = 0;
  int64_t _endBuildTime = 0;
  float _sliderLerpT = 1;
  float _boostedsliderLerpT = 1;
  eng::TaskHandle _changeSpeedsProcess;
};
