#pragma once
// Listen-only Socket.IO 2 client (Engine.IO 3 over a WebSocket). Handlers are subscribed by event name and
// receive the raw text of the event's JSON array, ["name",payload], exactly as received. Receiving runs on
// the connection's thread; Dispatch, called once per frame on the main thread, hands the queued events to
// the handlers.
//
// Subscriptions made with ProtectedOn are also kept in a cache that survives FullReconnect, which starts
// over with a new connection and an empty handler table and then subscribes every cached handler again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class SocketConnection;

class SocketIoClient {
 public:
  using Handler = std::function<void(const std::string& eventArray)>;
  using HandlerId = uint64_t;
  using HandlerList = std::vector<std::pair<HandlerId, Handler>>;
  // By event name; nothing depends on the order of the names.
  using HandlerTable = std::unordered_map<std::string, HandlerList>;

  struct Options {
    std::string url;                  // "server.socket" (see ServerAddress::Socket)
    bool autoConnect = true;          // "socket.auto_connect"
    double reconnectDelaySeconds = 2; // "socket.reconnect_delay"
    static Options FromSettings();
  };

  SocketIoClient();
  explicit SocketIoClient(Options options);
  ~SocketIoClient();
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // Connects when auto-connect is off; does nothing when already started.
  void Connect();

  HandlerId On(const std::string& ev, Handler handler);
  void Off(const std::string& ev, HandlerId id);
  // On, remembered in the subscription cache.
  HandlerId ProtectedOn(const std::string& ev, Handler handler);
  // Removes a cached subscription made by ProtectedOn; nothing when the cache does not hold it.
  void ProtectedOff(const std::string& ev, HandlerId id);

  bool IsConnected() const;
  // Sends the close packet, marks not connected and joins the connection thread. No handler runs after it
  // returns until the next FullReconnect.
  void FullDisconnect();
  // A new connection (new sid, queues, not connected) and an empty handler table; connects when auto-connect
  // is on, then subscribes every cached handler again.
  void FullReconnect();

  // Hands the queued events to their handlers (main thread, once per frame).
  void Dispatch();

 private:
  void NewConnection();

  Options _options;
  std::unique_ptr<SocketConnection> _connection;
  HandlerTable _handlers;
  HandlerTable _cashedEvents;
  HandlerId _nextId = 1;
  uint64_t _generation = 0;  // changes when the connection is stopped or replaced
};

}  // namespace eng
