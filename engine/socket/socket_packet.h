#pragma once
// Decoding of Engine.IO 3 packets and the Socket.IO 2 packets carried in their messages.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct SocketPacket {
  enum class Kind {
    Open,        // sid, pingInterval, pingTimeout
    Close,
    Ping,
    Pong,
    Upgrade,
    Noop,
    Connect,     // Socket.IO namespace joined
    Disconnect,  // Socket.IO namespace left
    Event,       // name and the raw event array
    Ack,
    Error,       // Socket.IO error; text in data
  };

  Kind kind = Kind::Noop;
  std::string nsp = "/";
  std::string sid;
  // The open packet's ping times in milliseconds, clamped to [kMinPingMs, kMaxPingMs].
  static constexpr int64_t kMinPingMs = 100;
  static constexpr int64_t kMaxPingMs = 10 * 60 * 1000;
  int64_t pingInterval = 0;
  int64_t pingTimeout = 0;
  std::string eventName;
  std::string eventArray;  // the event's JSON array exactly as received
  std::string data;        // the rest of the frame for the other kinds
};

struct SocketPacketDecode {
  bool ok = false;
  std::string error;  // why the frame was not understood
  SocketPacket packet;
};

SocketPacketDecode DecodeSocketPacket(std::string_view frame);

}  // namespace eng
