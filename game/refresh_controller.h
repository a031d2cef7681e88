#pragma once
// The focus resync: pushes are lost while the application is in the background, so every focus gain after
// start-up drops the socket, empties the building maps, reloads the region's and the player's buildings,
// merges them all again and reconnects the socket with every cached channel subscription.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class WebSocketController;

class RefreshController : public eng::Component {
 public:
  static constexpr float _refreshRate = 5.0f;

  static inline RefreshController* Instance = nullptr;

  // The realtime channel whose socket client is resynced (set in the scene).
  eng::Handle<WebSocketController> _socketIOComponent;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;

  // The resync; nothing before start-up has finished.
  void UpdateAll();
  // Runs the resync every 5 seconds when called once per frame; the game does not call it.
  void RefreshByTimer();

 private:
  bool Connected() const;
  float _timer = 0;
};
