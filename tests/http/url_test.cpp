/*
 * Checks how an address text is split into its parts and how the server addresses are derived from
 * the settings. The table drives one parameterized test that parses a text and compares each part,
 * or expects no result at all. The last test writes process-wide settings and reads the addresses
 * back after each change, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/http/server_address.h"
#include "engine/http/url.h"
#include "tests/support/label.h"

namespace {

// Rows that must be refused give only the first two members. The rest are then null, so the test
// has to return before it compares them.
struct UrlCase {
  const char* text;
  bool valid;
  const char* scheme;
  const char* host;
  const char* port;
  const char* target;
  bool loopback;
  const char* hostHeader;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << test::Label(c.text); }

class UrlCases : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlCases, Parses) {
  const auto& c = GetParam();
  auto url = eng::Url::Parse(c.text);
  ASSERT_EQ(url.has_value(), c.valid) << c.text;
  if (!url) return;
  EXPECT_EQ(url->scheme, c.scheme);
  EXPECT_EQ(url->host, c.host);
  EXPECT_EQ(url->port, c.port);
  EXPECT_EQ(url->target, c.target);
  EXPECT_EQ(url->IsLoopback(), c.loopback);
  EXPECT_EQ(url->HostHeader(), c.hostHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlCases,
    testing::Values(
        UrlCase{"https://api.example.org/user/signin", true, "https", "api.example.org", "443", "/user/signin", false,
                "api.example.org"},
        UrlCase{"WSS://api.example.org:8443/socket.io/?EIO=3&transport=websocket", true, "wss", "api.example.org",
                "8443", "/socket.io/?EIO=3&transport=websocket", false, "api.example.org:8443"},
        UrlCase{"ws://127.0.0.1:3000", true, "ws", "127.0.0.1", "3000", "/", true, "127.0.0.1:3000"},
        UrlCase{"http://localhost?x=1", true, "http", "localhost", "80", "/?x=1", true, "localhost"},
        UrlCase{"http://[::1]:8080/a", true, "http", "::1", "8080", "/a", true, "[::1]:8080"},
        UrlCase{"http://127.evil.example/", true, "http", "127.evil.example", "80", "/", false, "127.evil.example"},
        UrlCase{"http://127.0.0.2:1/", true, "http", "127.0.0.2", "1", "/", true, "127.0.0.2:1"},
        UrlCase{"ftp://host/", false}, UrlCase{"host/path", false}, UrlCase{"http:///path", false},
        UrlCase{"http://host:12x/", false}, UrlCase{"http://user@host/", false}));

TEST(ServerAddress, SocketAddressFollowsTheApiHost) {
  eng::Settings::Set("server.api", "https://game.example.org:8443/");
  EXPECT_EQ(eng::ServerAddress::Api(), "https://game.example.org:8443");
  EXPECT_EQ(eng::ServerAddress::Socket(), "wss://game.example.org:8443/socket.io/?EIO=3&transport=websocket");
  eng::Settings::Set("server.api", "http://127.0.0.1:3000");
  EXPECT_EQ(eng::ServerAddress::Socket(), "ws://127.0.0.1:3000/socket.io/?EIO=3&transport=websocket");
  // An explicit socket address wins although server.api is still set.
  eng::Settings::Set("server.socket", "wss://push.example.org/socket.io/?EIO=3&transport=websocket");
  EXPECT_EQ(eng::ServerAddress::Socket(), "wss://push.example.org/socket.io/?EIO=3&transport=websocket");
  // Both settings would otherwise stay in force for later tests.
  eng::Settings::Unset("server.api");
  eng::Settings::Unset("server.socket");
}

}  // namespace
