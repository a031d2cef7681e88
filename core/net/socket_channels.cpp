/*
 * Owns the socket client and routes its events: Subscribe registers a handler per channel, and
 * Update's Dispatch runs it with the raw frame, which CutPayload reduces to its JSON payload.
 * Awake must run first, as the other instance methods that reach the client do not check for it.
 */
#include "core/net/socket_channels.h"

#include <algorithm>

bool SocketChannels::CutPayload(const std::string& frame, const std::string& name, std::string& payload) {
  const std::string head = "[\"" + name + "\",";
  if (frame.size() < head.size() + 2 || frame.compare(0, head.size(), head) != 0 || frame.back() != ']') {
    eng::Log::Error("Socket frame of " + name + " unreadable: " + frame);
    return false;
  }
  // The head is the name plus four characters and the closing bracket one more: for the name "ab"
  // and the 9-character frame ["ab",{}] this takes 2 characters from index 6, giving {}.
  payload = frame.substr(name.size() + 4, frame.size() - name.size() - 5);
  return true;
}

void SocketChannels::LogOddFields(const std::string& what, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) eng::Log::Warning("Socket " + what + " kept a default: " + problem);
}

void SocketChannels::Awake() {
  _socketComponent = std::make_unique<eng::SocketIoClient>(eng::SocketIoClient::Options::FromSettings());
}

void SocketChannels::Update() { _socketComponent->Dispatch(); }

bool SocketChannels::IsConnected() const { return _socketComponent->IsConnected(); }

void SocketChannels::Subscribe(const std::string& channel, std::string_view name, Handler handler) {
  if (channel.empty()) {
    eng::Log::Warning("No subscription to a channel without a name");
    return;
  }
  std::vector<std::string>& names = _subscribed[channel];
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.emplace_back(name);
  _socketComponent->ProtectedOn(channel, [channel, handler = std::move(handler)](const std::string& frame) {
    handler(channel, frame);
  });
}
