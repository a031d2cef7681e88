/*
 * Keeps a table of handlers by event name and feeds it the events that a SocketConnection has
 * queued. Reconnecting swaps the connection object for a fresh one, and handlers that must outlive
 * the swap are held a second time in a cache, under the same id as in the live table. A generation
 * number rises with each stop or replacement, so a running Dispatch can tell that a handler has
 * ended the connection whose events it is delivering.
 */
#include "engine/socket/socket_io_client.h"

#include <algorithm>

#include "engine/core/settings.h"
#include "engine/http/server_address.h"
#include "engine/http/tls_trust.h"
#include "engine/socket/socket_connection.h"

namespace eng {
namespace {
void Remove(SocketIoClient::HandlerTable& table, const std::string& ev,
            SocketIoClient::HandlerId id) {
  auto it = table.find(ev);
  if (it == table.end()) return;
  std::erase_if(it->second, [id](const auto& entry) { return entry.first == id; });
  // An emptied list goes too, so a name found in a table has at least one handler.
  if (it->second.empty()) table.erase(it);
}
}  // namespace

SocketIoClient::Options SocketIoClient::Options::FromSettings() {
  Options options;
  options.url = ServerAddress::Socket();
  options.autoConnect = Settings::GetBool("socket.auto_connect", true);
  options.reconnectDelaySeconds = Settings::GetNumber("socket.reconnect_delay", 2);
  return options;
}

SocketIoClient::SocketIoClient() : SocketIoClient(Options::FromSettings()) {}

SocketIoClient::SocketIoClient(Options options) : _options(std::move(options)) { NewConnection(); }

SocketIoClient::~SocketIoClient() { _connection->Stop(); }

void SocketIoClient::NewConnection() {
  ++_generation;
  _connection = std::make_unique<SocketConnection>(SocketConnection::Options{
      _options.url, _options.reconnectDelaySeconds, Settings::GetNumber("net.connect_timeout", 15),
      TlsTrust::ExtraCaFile()});
  if (_options.autoConnect) _connection->Start();
}

void SocketIoClient::Connect() { _connection->Start(); }

SocketIoClient::HandlerId SocketIoClient::On(const std::string& ev, Handler handler) {
  HandlerId id = _nextId++;
  _handlers[ev].emplace_back(id, std::move(handler));
  return id;
}

void SocketIoClient::Off(const std::string& ev, HandlerId id) { Remove(_handlers, ev, id); }

SocketIoClient::HandlerId SocketIoClient::ProtectedOn(const std::string& ev, Handler handler) {
  HandlerId id = _nextId++;
  _cashedEvents[ev].emplace_back(id, handler);
  _handlers[ev].emplace_back(id, std::move(handler));
  return id;
}

void SocketIoClient::ProtectedOff(const std::string& ev, HandlerId id) {
  // The cache is searched first so that an id handed out by plain On stays subscribed.
  auto it = _cashedEvents.find(ev);
  if (it == _cashedEvents.end() ||
      std::none_of(it->second.begin(), it->second.end(), [id](const auto& entry) { return entry.first == id; }))
    return;
  Remove(_cashedEvents, ev, id);
  Remove(_handlers, ev, id);
}

bool SocketIoClient::IsConnected() const { return _connection->IsConnected(); }

void SocketIoClient::FullDisconnect() {
  ++_generation;
  _connection->Stop();
}

void SocketIoClient::FullReconnect() {
  _connection->Stop();
  _handlers.clear();
  NewConnection();
  // Ids are copied with the handlers, so those returned before the reconnect still unsubscribe. A
  // protected handler removed with Off comes back here, because Off leaves the cache alone.
  for (const auto& [ev, list] : _cashedEvents)
    for (const auto& entry : list) _handlers[ev].push_back(entry);
}

void SocketIoClient::Dispatch() {
  const uint64_t generation = _generation;
  // The batch is a vector of its own, so a handler may replace the connection while the loop runs.
  for (auto& event : _connection->TakeEvents()) {
    auto it = _handlers.find(event.name);
    if (it == _handlers.end()) continue;
    // A copy: handlers may subscribe, unsubscribe or reconnect while they run.
    HandlerList handlers = it->second;
    for (const auto& [id, handler] : handlers) {
      // Tested before each handler: once one disconnects or reconnects, the rest of the batch is
      // dropped.
      if (_generation != generation) return;
      handler(event.array);
    }
  }
}

}  // namespace eng
