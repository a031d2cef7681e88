/*
 * Runs the resync as a chain of callbacks: the socket is disconnected, the building state
 * restarted, the streets updated, then buildings are loaded in two passes, merged, and the socket
 * reconnected. A failure in either building pass also leads to a reconnect. The callbacks carry
 * their own socket handle and test it before use, because the component may be gone when a reply
 * arrives.
 */
#include "game/refresh_controller.h"

#include "core/account/network_controller.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"

namespace {

// A failed load leaves no channel dead: the socket reconnects with its cached subscriptions.
void ResyncFailed(const eng::Handle<WebSocketController>& socket) {
  eng::Log::Error("Something went wrong.");
  if (socket) socket->SocketClient().FullReconnect();
}

// The merge comes first, so that pushes over the new connection find the reloaded buildings in
// place.
void MergeAndReconnect(const eng::Handle<WebSocketController>& socket) {
  BuildsController::MergeStoredResponses();
  if (socket) socket->SocketClient().FullReconnect();
}

}  // namespace

void RefreshController::OnEnable() { Instance = this; }

void RefreshController::OnDisable() {
  // Clears only its own registration; if another controller was enabled in the meantime, that one
  // stays the Instance.
  if (Instance == this) Instance = nullptr;
}

void RefreshController::OnApplicationPause(bool pause) {
  DebugC::Log(pause ? "Application paused" : "Application continue");
}

void RefreshController::OnApplicationFocus(bool focus) {
  if (focus) {
    DebugC::Log("Application focus");
    UpdateAll();
  } else {
    DebugC::Log("Application Nofocus");
  }
  DebugC::Log(std::string("WebSocket connected = ") + (Connected() ? "True" : "False"));
}

bool RefreshController::Connected() const { return _socketIOComponent && _socketIOComponent->IsConnected(); }

void RefreshController::UpdateAll() {
  if (!NetworkController::Instance || !NetworkController::IsAlreadyInit()) return;
  eng::Handle<WebSocketController> socket = _socketIOComponent;
  if (socket) socket->SocketClient().FullDisconnect();
  BuildsController::GameStarted();
  // Streets made while the pushes were lost are shown before their buildings arrive; without the list
  // the buildings of the known streets still come back.
  auto loadBuilds = [socket] {
    BuildsController::GetBuildsCombine(
        false,
        [socket] {
          BuildsController::GetBuildsCombine(
              true, [socket] { MergeAndReconnect(socket); }, [socket] { ResyncFailed(socket); });
        },
        [socket] { ResyncFailed(socket); });
  };
  StreetsController::UpdateStreets(loadBuilds, loadBuilds);
}

void RefreshController::RefreshByTimer() {
  if (!NetworkController::IsAlreadyInit()) return;
  // With the rate of 5 seconds, a timer at 4.9 plus a frame of 0.2 gives 5.1 and starts a resync;
  // the reset to 0 drops the extra 0.1.
  _timer += eng::Time::deltaTime();
  if (_timer <= _refreshRate) return;
  _timer = 0;
  UpdateAll();
}
