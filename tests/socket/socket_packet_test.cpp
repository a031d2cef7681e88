/*
 * Checks DecodeSocketPacket on its own, without a connection: a text frame goes in, and either a
 * filled packet or an error text comes out. The first digit of a frame is the Engine.IO type, and
 * after a 4 the second digit is the Socket.IO type. One table covers accepted frames, and separate
 * tests cover the open packet, the limits on its ping times and the rejected frames.
 */
#include <gtest/gtest.h>

#include "engine/socket/socket_packet.h"
#include "tests/support/label.h"

namespace {
using eng::DecodeSocketPacket;
using Kind = eng::SocketPacket::Kind;

// eventArray is the exact text cut from the frame, not a rewritten form. Packets that are not
// events leave eventName and eventArray empty, and a frame without a namespace gets "/".
struct GoodCase {
  std::string frame;
  Kind kind;
  const char* nsp;
  const char* eventName;
  std::string eventArray;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << test::Label(c.frame); }

class GoodPackets : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodPackets, Decode) {
  const auto& c = GetParam();
  auto decoded = DecodeSocketPacket(c.frame);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.packet.kind, c.kind);
  EXPECT_EQ(decoded.packet.nsp, c.nsp);
  EXPECT_EQ(decoded.packet.eventName, c.eventName);
  EXPECT_EQ(decoded.packet.eventArray, c.eventArray);
}

// In 42/chat,3["room",1] the 4 is a message, the 2 an event, /chat the namespace up to the comma,
// 3 the ack id, and the array begins at the bracket. Likewise 4312[] is an ack with id 12. In the
// spaced case the array text keeps the blanks on both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodPackets,
    testing::Values(GoodCase{"1", Kind::Close, "/", "", ""}, GoodCase{"2probe", Kind::Ping, "/", "", ""},
                    GoodCase{"3", Kind::Pong, "/", "", ""}, GoodCase{"5", Kind::Upgrade, "/", "", ""},
                    GoodCase{"6", Kind::Noop, "/", "", ""}, GoodCase{"40", Kind::Connect, "/", "", ""},
                    GoodCase{"40/admin", Kind::Connect, "/admin", "", ""},
                    GoodCase{"41", Kind::Disconnect, "/", "", ""},
                    GoodCase{"44\"not authorised\"", Kind::Error, "/", "", ""},
                    GoodCase{"4312[]", Kind::Ack, "/", "", ""},
                    GoodCase{"42[\"u1\",{\"a\":[1,2],\"b\":\"\xc3\xbc\"}]", Kind::Event, "/", "u1",
                             "[\"u1\",{\"a\":[1,2],\"b\":\"\xc3\xbc\"}]"},
                    GoodCase{"42[\"only\"]", Kind::Event, "/", "only", "[\"only\"]"},
                    GoodCase{"42 [ \"spaced\" , 1 ] ", Kind::Event, "/", "spaced", " [ \"spaced\" , 1 ] "},
                    GoodCase{"427[\"acked\",1]", Kind::Event, "/", "acked", "[\"acked\",1]"},
                    GoodCase{"42/chat,3[\"room\",1]", Kind::Event, "/chat", "room", "[\"room\",1]"}));

TEST(SocketPacket, OpenPacketCarriesSidAndPingTimes) {
  auto decoded = DecodeSocketPacket(R"(0{"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":5000})");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.packet.kind, Kind::Open);
  EXPECT_EQ(decoded.packet.sid, "abc");
  EXPECT_EQ(decoded.packet.pingInterval, 25000);
  EXPECT_EQ(decoded.packet.pingTimeout, 5000);
}

TEST(SocketPacket, OpenPacketPingTimesAreClampedToASaneRange) {
  struct Case {
    const char* interval;
    const char* timeout;
    int64_t expectedInterval;
    int64_t expectedTimeout;
  };
  // The range is 100 to 600000 for both values. The rows step just outside it, 600001 down to
  // 600000 and 99 up to 100, and the last row passes through unchanged.
  for (const Case& c : {Case{"9223372036854775807", "9223372036854775000", 600000, 600000},
                        Case{"1", "5", 100, 100},
                        Case{"600001", "99", 600000, 100},
                        Case{"25000", "5000", 25000, 5000}}) {
    const std::string frame = std::string(R"(0{"sid":"a","pingInterval":)") + c.interval + R"(,"pingTimeout":)" + c.timeout + "}";
    SCOPED_TRACE(frame);
    auto decoded = DecodeSocketPacket(frame);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.packet.pingInterval, c.expectedInterval);
    EXPECT_EQ(decoded.packet.pingTimeout, c.expectedTimeout);
  }
}

TEST(SocketPacket, MalformedFramesAreRejectedWithAReason) {
  // A ping interval of 0 is refused, whereas 1 is raised to 100. The last frame nests 3000
  // brackets, which has to end in an error and not in exhausted stack.
  for (std::string frame : std::vector<std::string>{"", "9", "x", "4", "49", "42", "42[", "42[1,2]", "42[]", "42{\"a\":1}", "42\"text\"",
                            "45-[\"bin\",{\"_placeholder\":true,\"num\":0}]", "43[]", "0", "0{}", "0not json",
                            "0{\"sid\":\"a\",\"pingInterval\":0,\"pingTimeout\":5}",
                            "0{\"sid\":\"a\",\"pingInterval\":\"soon\",\"pingTimeout\":5}",
                            "42" + std::string(3000, '[') + std::string(3000, ']')}) {
    auto decoded = DecodeSocketPacket(frame);
    // Shortens the failure message for the frame of about 6000 characters; substr at 0 is valid
    // for the empty frame too.
    EXPECT_FALSE(decoded.ok) << frame.substr(0, 40);
    EXPECT_FALSE(decoded.error.empty());
  }
}

}  // namespace
