#pragma once
// The advert banner: initialised at every end of the start-up, shown at the bottom centre once ready.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

class Banner : public eng::Component {
 public:
  static constexpr const char* PlacementId = "Banner";
  static constexpr bool TestMode = true;

  Banner() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;
  void StartInit();

 private:
  eng::Task ShowBannerWhenReady();
  eng::ListenerId _initListener = 0;
};
