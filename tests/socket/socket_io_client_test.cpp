/*
 * Drives a real SocketIoClient against node peer processes and checks connecting, event delivery,
 * reconnecting, bad input and TLS. A test builds the client on the peer's port, registers handlers
 * that write into captured locals, and then pumps Frames until a condition holds. The peer is
 * steered line by line: a JSON command goes in and its reply line has to be read before the next
 * reply can be trusted to match. The log capture in the fixture stands in for what the client does
 * not expose, such as why a connection ended.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/socket/socket_io_client.h"
#include "tests/support/node_peer.h"
#include "tests/support/test_certificate.h"
#include "tests/support/wait.h"

namespace {
using eng::SocketIoClient;
using namespace std::chrono_literals;

// EIO=3 asks for Engine.IO revision 3, in which the client sends the pings and the server answers
// with pongs; the ping timeout test rests on that. With transport=websocket there is no
// long-polling phase first. The client connects by itself with these options, so a test that wants
// to call Connect clears autoConnect on the result.
SocketIoClient::Options OptionsFor(const std::string& scheme, const std::string& host, int port) {
  return {scheme + "://" + host + ":" + std::to_string(port) + "/socket.io/?EIO=3&transport=websocket", true, 0.2};
}

// Runs frames (the main-thread queue, then the client's dispatch) until the condition holds. The queue is
// drained again after the dispatch: log lines the connection posted before the events it queued may have
// arrived after the frame's drain, and the condition may count them.
bool Frames(SocketIoClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
  return test::RunFramesUntil(
      [&] {
        // Handlers run inside this call on the test's own thread, which is why the tests count
        // into plain ints and vectors without a lock.
        client.Dispatch();
        eng::MainThread::Drain();
        return done();
      },
      limit);
}

// The payload is pasted in as JSON text, so a string needs its own quotes, as "dayEnd" has below.
// The event name goes between quotes unescaped and must not hold a quote or backslash.
void Emit(test::NodePeer& peer, const std::string& event, const std::string& payloadJson) {
  peer.Send("{\"cmd\":\"emit\",\"event\":\"" + event + "\",\"payload\":" + payloadJson + "}");
  // Reading the reply keeps later ReadLine calls in step. A failed ASSERT leaves only this helper,
  // and the calling test runs on.
  ASSERT_EQ(peer.ReadLine(), "emitted");
}

// Gives the connections as the server counts them, which shows a socket left open or opened twice
// where IsConnected could not. A reply that is not a number makes stoi throw and fails the test.
int ServerClients(test::NodePeer& peer) {
  peer.Send("{\"cmd\":\"clients\"}");
  return std::stoi(peer.ReadLine());
}

class SocketClientTest : public testing::Test {
 protected:
  // The setting is process-wide, so a certificate left in it would carry over into the next test.
  // The drain runs what the test's client, already destroyed here, left in the main-thread queue
  // while this test's log capture still exists.
  void TearDown() override {
    eng::Settings::Unset("net.ca_file");
    eng::MainThread::Drain();
  }
  eng::LogCapture log;
};

// The names u1 and u1_events share a prefix, so matching by prefix instead of by the whole name
// would put extra entries into got.
TEST_F(SocketClientTest, HandlersGetTheRawArrayOfTheirEventOnly) {
  test::NodePeer peer("socket_peer.js");
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  std::map<std::string, std::vector<std::string>> got;
  for (std::string name : {"u1", "u1_events", "r9"})
    client.ProtectedOn(name, [&got, name](const std::string& array) { got[name].push_back(array); });
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));

  Emit(peer, "u1", R"({"_id":"u1","level":3})");
  Emit(peer, "u1_events", R"({"event":"rentOrderApply","data":{"streetId":"s","x":3,"y":1}})");
  Emit(peer, "r9", R"("dayEnd")");
  // No handler is registered for this name; it must not reach one of the others or add a fourth
  // key.
  Emit(peer, "nobody", "1");
  ASSERT_TRUE(Frames(client, [&] { return got.size() == 3; }));
  // The wait above ends at the first delivery of each event. This pause and the extra dispatch let
  // a second delivery show up before the exact comparisons.
  test::RunFramesFor(100ms);
  client.Dispatch();

  EXPECT_EQ(got["u1"], std::vector<std::string>{R"(["u1",{"_id":"u1","level":3}])"});
  EXPECT_EQ(got["u1_events"],
            std::vector<std::string>{R"(["u1_events",{"event":"rentOrderApply","data":{"streetId":"s","x":3,"y":1}}])"});
  EXPECT_EQ(got["r9"], std::vector<std::string>{R"(["r9","dayEnd"])"});
  // The payload sits between the name's closing quote and comma and the final bracket.
  const std::string& frame = got["u1"][0];
  // The payload starts at 6: two characters for the bracket and quote, two for u1, two for the
  // quote and comma. The length drops those 6 and the final bracket, so a frame of 29 characters
  // leaves 22.
  EXPECT_EQ(frame.substr(2 + 2 + 2, frame.size() - 2 - 5), R"({"_id":"u1","level":3})");
}

TEST_F(SocketClientTest, UnicodeAndLargePayloadsArriveExactly) {
  test::NodePeer peer("socket_peer.js");
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  std::vector<std::string> got;
  client.On("b", [&](const std::string& array) { got.push_back(array); });
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));

  // Holds UTF-8 sequences of two, three and four bytes, escaped quotes and an escaped backslash
  // next to a plain slash. The comparison is by bytes, so a client that parsed the array and wrote
  // it out with other escapes or number formats would fail.
  const std::string unicode =
      "{\"name\":\"Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x98\x80 \\\"q\\\" \\\\ /\",\"n\":-1.5,\"e\":null}";
  std::string large = "[";
  for (int i = 0; i < 5000; ++i) {
    if (i) large += ',';
    large += "{\"_id\":\"build-" + std::to_string(i) + "\",\"level\":" + std::to_string(i % 7) +
             ",\"position\":{\"x\":" + std::to_string(i % 40) + ",\"y\":" + std::to_string(i / 40) +
             ",\"angle\":90},\"owner\":\"\xd0\x92\xd0\xbb\xd0\xb0\xd0\xb4\"}";
  }
  large += "]";
  // Guards the test's purpose: beyond 65535 bytes a single WebSocket frame needs the 64-bit length
  // form.
  ASSERT_GT(large.size(), 400000u);
  Emit(peer, "b", unicode);
  Emit(peer, "b", large);
  ASSERT_TRUE(Frames(client, [&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], "[\"b\"," + unicode + "]");
  EXPECT_EQ(got[1], "[\"b\"," + large + "]");
}

TEST_F(SocketClientTest, ReconnectsAfterServerRestartWithItsSubscriptions) {
  auto peer = std::make_unique<test::NodePeer>("socket_peer.js");
  // Kept because the client's address is fixed at construction, so the restarted peer has to
  // listen on the same port.
  const int port = peer->Port();
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", port));
  int calls = 0;
  client.ProtectedOn("a", [&](const std::string&) { ++calls; });
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));

  peer.reset();
  // The loss has to be seen before the new peer starts; otherwise the next wait could pass on the
  // old connection.
  ASSERT_TRUE(Frames(client, [&] { return !client.IsConnected(); }));
  peer = std::make_unique<test::NodePeer>("socket_peer.js", std::vector<std::string>{"--port", std::to_string(port)});
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
  Emit(*peer, "a", "{}");
  ASSERT_TRUE(Frames(client, [&] { return calls == 1; }));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Socket disconnected"));
}

TEST_F(SocketClientTest, MissingPongIsNoticedWithinPingTimeout) {
  test::NodePeer peer("socket_peer.js", {"--ping-interval", "200", "--ping-timeout", "300"});
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
  // Pongs keep a quiet connection alive for several intervals.
  test::RunFramesFor(800ms);
  // The 800 ms exceed interval plus timeout, 500 ms, so an unanswered ping would have ended the
  // connection by now.
  ASSERT_TRUE(client.IsConnected());

  peer.Send("{\"cmd\":\"mute\"}");
  ASSERT_EQ(peer.ReadLine(), "muted");
  auto muted = std::chrono::steady_clock::now();
  ASSERT_TRUE(Frames(client, [&] { return !client.IsConnected(); }, 3s));
  // At most one interval until the next ping, then the timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - muted, 200ms + 300ms + 250ms);
  // The log line can arrive after the change of state, so it gets a wait of its own.
  ASSERT_TRUE(Frames(client, [&] { return log.Contains("no pong within 300 ms"); }, 1s));
  // The reconnect reaches the server again.
  EXPECT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
}

// Handlers from ProtectedOn survive a full disconnect and reconnect, while those from On are gone
// afterwards.
TEST_F(SocketClientTest, FullDisconnectAndFullReconnectKeepCachedHandlersOnly) {
  test::NodePeer peer("socket_peer.js");
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  int cached = 0, plain = 0, dropped = 0;
  client.ProtectedOn("cached", [&](const std::string&) { ++cached; });
  auto plainId = client.On("plain", [&](const std::string&) { ++plain; });
  auto droppedId = client.ProtectedOn("dropped", [&](const std::string&) { ++dropped; });
  client.ProtectedOff("plain", plainId);  // not cached: nothing happens
  client.ProtectedOff("dropped", droppedId);
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
  Emit(peer, "plain", "1");
  Emit(peer, "dropped", "1");
  // The cached event goes last because events arrive in order: once it is counted, the two before
  // it have been handled and their counters can be checked at once.
  Emit(peer, "cached", "1");
  ASSERT_TRUE(Frames(client, [&] { return cached == 1; }));
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(dropped, 0);

  // Received but not yet dispatched when the disconnect comes: never handed out.
  Emit(peer, "cached", "2");
  // These frames do not call Dispatch, so the event reaches the client and stays in its queue.
  test::RunFramesFor(200ms);
  client.FullDisconnect();
  EXPECT_FALSE(client.IsConnected());
  client.Dispatch();
  EXPECT_EQ(cached, 1);
  // The server learns of the close a little later, so its count is asked for again until it is
  // zero.
  EXPECT_TRUE(test::RunFramesUntil([&] { return ServerClients(peer) == 0; }));

  client.FullReconnect();
  // The second call must not open a second connection; the server's count of 1 at the end checks
  // this.
  client.FullReconnect();
  ASSERT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
  Emit(peer, "plain", "1");
  Emit(peer, "cached", "3");
  ASSERT_TRUE(Frames(client, [&] { return cached == 2; }));
  test::RunFramesFor(100ms);
  client.Dispatch();
  EXPECT_EQ(cached, 2);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(ServerClients(peer), 1);
}

TEST_F(SocketClientTest, AutoConnectOffWaitsForConnect) {
  test::NodePeer peer("socket_peer.js");
  auto options = OptionsFor("ws", "127.0.0.1", peer.Port());
  options.autoConnect = false;
  SocketIoClient client(options);
  test::RunFramesFor(300ms);
  EXPECT_FALSE(client.IsConnected());
  client.Connect();
  EXPECT_TRUE(Frames(client, [&] { return client.IsConnected(); }));
}

TEST_F(SocketClientTest, MalformedFramesAreDroppedAndTheConnectionStays) {
  test::NodePeer peer("raw_ws_peer.js");
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  std::vector<std::string> after, binary;
  client.On("after", [&](const std::string& array) { after.push_back(array); });
  client.On("binary", [&](const std::string& array) { binary.push_back(array); });
  // The peer's later event serves as the end mark, so the counts below are read after the bad
  // frames before it.
  ASSERT_TRUE(Frames(client, [&] { return !after.empty(); }));
  EXPECT_EQ(after, std::vector<std::string>{R"(["after",1])"});
  EXPECT_TRUE(binary.empty());
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(log.Count("Socket dropped a packet"), 9u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Socket dropped a binary frame"));
  EXPECT_FALSE(log.Contains("Socket disconnected"));
}

TEST_F(SocketClientTest, APeerThatUpgradesAndSaysNothingIsALostConnectionAndReconnectingGoesOn) {
  test::NodePeer peer("raw_ws_peer.js", {"--silent"});
  // The timeout is set only around the constructor, which therefore has to read it there. It is
  // unset at once because TearDown does not clear this key.
  eng::Settings::Set("net.connect_timeout", "0.3");
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  eng::Settings::Unset("net.connect_timeout");
  ASSERT_EQ(peer.ReadLine(), "upgraded");
  EXPECT_TRUE(Frames(client, [&] { return log.Contains("no open packet within 300 ms"); }));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Socket connection failed: no open packet within 300 ms"));
  EXPECT_EQ(peer.ReadLine(), "upgraded") << "a new connection follows";
  EXPECT_FALSE(client.IsConnected());
}

// Added to a clock reading unclamped, the largest 64-bit value would overflow the ping deadline.
// An event arriving while the connection stands shows that the packet was accepted.
TEST_F(SocketClientTest, HugePingTimesInTheOpenPacketAreClamped) {
  test::NodePeer peer("raw_ws_peer.js",
                      {"--open", R"(0{"sid":"big","upgrades":[],"pingInterval":9223372036854775807,"pingTimeout":9223372036854775807})"});
  SocketIoClient client(OptionsFor("ws", "127.0.0.1", peer.Port()));
  std::vector<std::string> after;
  client.On("after", [&](const std::string& array) { after.push_back(array); });
  ASSERT_TRUE(Frames(client, [&] { return !after.empty(); }));
  EXPECT_TRUE(client.IsConnected());
}

TEST_F(SocketClientTest, SecureSocketNeedsTheCaSettingForASelfSignedCertificate) {
  test::TestCertificate certificate;
  test::NodePeer peer("socket_peer.js", {"--cert", certificate.CertFile(), "--key", certificate.KeyFile()});
  {
    // The inner scope destroys this client before the certificate is set, so its retries cannot
    // mix with those of the second one.
    SocketIoClient refused(OptionsFor("wss", "localhost", peer.Port()));
    ASSERT_TRUE(Frames(refused, [&] { return log.Contains("certificate verify failed"); }));
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Socket connection failed: TLS handshake failed"));
  }
  eng::Settings::Set("net.ca_file", certificate.CertFile());
  SocketIoClient trusted(OptionsFor("wss", "localhost", peer.Port()));
  EXPECT_TRUE(Frames(trusted, [&] { return trusted.IsConnected(); }));
}

// No frames run here, so the refusal has to be logged by the constructor itself.
TEST_F(SocketClientTest, PlainWsOnlyToLoopback) {
  SocketIoClient client(OptionsFor("ws", "game.example.org", 80));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Socket refuses plain ws"));
  EXPECT_FALSE(client.IsConnected());
}

}  // namespace
