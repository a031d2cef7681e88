#pragma once
// The scene's realtime connection: the socket client and its channel subscriptions, each channel and
// handler once however often they are asked for. Handlers run on the main thread when the client dispatches
// the queued events in Update. What a channel's messages mean is the subclass's.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/socket/socket_io_client.h"

class SocketChannels : public eng::Component {
 public:
  // Given the channel name and the raw event frame.
  using Handler = std::function<void(const std::string& channel, const std::string& frame)>;

  // The payload of an event frame ["name",payload]; false for a frame of another shape.
  static bool CutPayload(const std::string& frame, const std::string& name, std::string& payload);
  // Reads text as T as leniently as a reply: a field of another shape keeps its default and is logged with
  // its path. Only a text that is no JSON object is logged and dropped (false).
  template <class T>
  static bool ReadMessage(const std::string& text, T& record, const std::string& what) {
    eng::json::ReadResult read = eng::json::Read(text, record);
    if (!read.ok) {
      eng::Log::Error("Socket " + what + " unreadable: " + (read.error.empty() ? "not a JSON object" : read.error) +
                      ", payload: " + text);
      return false;
    }
    LogOddFields(what, read.problems);
    return true;
  }
  // One warning per field that kept its default.
  static void LogOddFields(const std::string& what, const std::vector<std::string>& problems);

  void Awake() override;
  void Update() override;

  bool IsConnected() const;
  // The scene's socket client, shared with the focus resync.
  eng::SocketIoClient& SocketClient() { return *_socketComponent; }

 protected:
  // Subscribes the handler named name to the channel; a name already subscribed there subscribes nothing.
  void Subscribe(const std::string& channel, std::string_view name, Handler handler);

 private:
  std::unique_ptr<eng::SocketIoClient> _socketComponent;
  // Handler names already subscribed per channel.
  std::unordered_map<std::string, std::vector<std::string>> _subscribed;
};
