/*
 * Turns one text frame into a SocketPacket. The first character picks the Engine.IO type; a
 * message frame then holds a Socket.IO packet, whose type digit, namespace and ack id are peeled
 * off from the left until the data remains. Failures come back as a result with ok false and a
 * reason, and nothing is kept between frames.
 */
#include "engine/socket/socket_packet.h"

#include <algorithm>

#include "engine/json/json_read.h"

namespace eng {
namespace {

struct OpenRecord {
  std::string sid;
  int64_t pingInterval = 0;
  int64_t pingTimeout = 0;
  TARVOSA_RECORD(sid, pingInterval, pingTimeout)
};

SocketPacketDecode Fail(std::string error) { return {false, std::move(error), {}}; }

// For example, 50 becomes 100 and 3600000 becomes 600000.
int64_t ClampPing(int64_t ms) { return std::clamp(ms, SocketPacket::kMinPingMs, SocketPacket::kMaxPingMs); }

SocketPacketDecode DecodeOpen(std::string_view data) {
  OpenRecord open;
  auto read = json::Read(data, open);
  // Times of zero or less must be refused before clamping, which would turn them into a
  // valid-looking 100 ms. The record's defaults of 0 fail here as well.
  if (!read.clean || open.sid.empty() || open.pingInterval <= 0 || open.pingTimeout <= 0)
    return Fail("malformed open packet");
  SocketPacketDecode result{true, "", {}};
  result.packet.kind = SocketPacket::Kind::Open;
  result.packet.sid = open.sid;
  result.packet.pingInterval = ClampPing(open.pingInterval);
  result.packet.pingTimeout = ClampPing(open.pingTimeout);
  return result;
}

// Socket.IO packet: type digit, optional "/nsp,", optional ack id digits, then the JSON data.
SocketPacketDecode DecodeMessage(std::string_view data) {
  if (data.empty()) return Fail("empty message packet");
  SocketPacket packet;
  switch (data[0]) {
    case '0': packet.kind = SocketPacket::Kind::Connect; break;
    case '1': packet.kind = SocketPacket::Kind::Disconnect; break;
    case '2': packet.kind = SocketPacket::Kind::Event; break;
    case '3': packet.kind = SocketPacket::Kind::Ack; break;
    case '4': packet.kind = SocketPacket::Kind::Error; break;
    case '5':
    case '6': return Fail("binary packets are not supported");
    default: return Fail("unknown message packet type");
  }
  std::string_view rest = data.substr(1);
  if (!rest.empty() && rest[0] == '/') {
    // Without a comma the whole rest is the namespace: "0/chat" gives "/chat" and no data.
    auto comma = rest.find(',');
    packet.nsp = std::string(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  // The ack id is skipped, not stored. In 27["hi",1] the 2 selects Event, the 7 is passed over and
  // ["hi",1] is left to parse.
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (packet.kind == SocketPacket::Kind::Ack && digits == 0) return Fail("ack without an id");
  rest = rest.substr(digits);
  if (packet.kind != SocketPacket::Kind::Event) {
    packet.data = std::string(rest);
    return {true, "", std::move(packet)};
  }
  std::string error;
  // Parsing only checks the shape and yields the name; the packet keeps the received text, so
  // number spelling and spacing survive.
  auto array = json::Parse(rest, &error);
  if (!array) return Fail("event is not JSON: " + error);
  // The empty test has to come before the access to element 0.
  if (!array->is_array() || array->empty() || !(*array)[0].is_string())
    return Fail("event is not an array that starts with its name");
  packet.eventName = (*array)[0].get<std::string>();
  packet.eventArray = std::string(rest);
  return {true, "", std::move(packet)};
}

// Whatever follows the type digit is kept as data, so "3probe" becomes a Pong with "probe".
SocketPacketDecode Simple(SocketPacket::Kind kind, std::string_view data) {
  SocketPacketDecode result{true, "", {}};
  result.packet.kind = kind;
  result.packet.data = std::string(data);
  return result;
}

}  // namespace

SocketPacketDecode DecodeSocketPacket(std::string_view frame) {
  if (frame.empty()) return Fail("empty frame");
  std::string_view data = frame.substr(1);
  switch (frame[0]) {
    case '0': return DecodeOpen(data);
    case '1': return Simple(SocketPacket::Kind::Close, data);
    case '2': return Simple(SocketPacket::Kind::Ping, data);
    case '3': return Simple(SocketPacket::Kind::Pong, data);
    case '4': return DecodeMessage(data);
    case '5': return Simple(SocketPacket::Kind::Upgrade, data);
    case '6': return Simple(SocketPacket::Kind::Noop, data);
    default: return Fail("unknown packet type");
  }
}

}  // namespace eng
