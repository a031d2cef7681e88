#pragma once
// One Engine.IO 3 / Socket.IO 2 connection over a WebSocket, run on its own thread: connects, joins the
// default namespace, pings, queues received events and reconnects after a delay whenever the connection
// is lost, until stopped. Log lines are handed to the main thread.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SocketConnection {
 public:
  struct Options {
    std::string url;                    // ws(s)://host[:port]/socket.io/?EIO=3&transport=websocket
    double reconnectDelaySeconds = 2;
    double connectTimeoutSeconds = 15;
    std::string extraCaFile;            // trusted besides the system roots
  };
  struct Event {
    std::string name;
    std::string array;  // the event's JSON array exactly as received
  };

  explicit SocketConnection(Options options);
  ~SocketConnection();
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  // Starts the connection thread; a second call does nothing.
  void Start();
  // Sends the close packet when connected, ends the thread and drops the queued events; returns after the
  // thread has been joined.
  void Stop();
  bool IsConnected() const;
  // The events received since the last call, in arrival order.
  std::vector<Event> TakeEvents();

 private:
  void LoadTrust();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
