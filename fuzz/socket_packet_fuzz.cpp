// Decodes arbitrary frames; an accepted event must carry a JSON array that starts with its name.
#include <cstdlib>

#include "engine/json/json_read.h"
#include "engine/socket/socket_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto decoded = eng::DecodeSocketPacket(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!decoded.ok || decoded.packet.kind != eng::SocketPacket::Kind::Event) return 0;
  auto array = eng::json::Parse(decoded.packet.eventArray);
  if (!array || !array->is_array() || (*array)[0].get<std::string>() != decoded.packet.eventName) std::abort();
  return 0;
}
