/*
 * Runs WebRequest against a local peer process and checks what callers see of a transfer. Nearly
 * every test builds a request, calls Send, pumps engine frames until the request is done and then
 * reads its result, status, body and error. The peer's JSON echo is parsed back into EchoReply, so
 * a test can compare what arrived with what it sent. Limits, timeouts and the CA file come from
 * global settings, which the tests must unset again so that they do not leak into the next one.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/http/web_request.h"
#include "engine/json/json_read.h"
#include "tests/support/node_peer.h"
#include "tests/support/test_certificate.h"
#include "tests/support/wait.h"
#include "tests/support/label.h"

namespace {
using eng::WebRequest;
using Result = WebRequest::Result;
using namespace std::chrono_literals;

struct EchoData {
  std::string method;
  eng::json::NullableString contentType;
  std::string body;
  TARVOSA_RECORD(method, contentType, body)
};
struct EchoReply {
  std::string status;
  EchoData data;
  TARVOSA_RECORD(status, data)
};

// Completion is seen only while frames run, so a plain sleep would not do here. On a timeout
// ASSERT_TRUE leaves just this helper; the calling test goes on and fails at its own checks.
void RunUntilDone(const WebRequest& request) {
  ASSERT_TRUE(test::RunFramesUntil([&] { return request.isDone(); }, 10s)) << request.Url();
}

// A port on which nothing listens.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system to choose a free one;
  // getsockname then tells which it chose. Closing the socket without ever listening leaves a port
  // that refuses connections.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t size = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  // The port is kept in network byte order and has to be in host order to be printed into a URL.
  return ntohs(address.sin_port);
}

class WebRequestTest : public testing::Test {
 protected:
  void TearDown() override {
    // Settings are global and outlive the fixture. TearDown runs before the members are destroyed,
    // so the peer still exists while the main thread's queue is drained.
    for (const char* key : {"net.timeout", "net.connect_timeout", "net.ca_file"}) eng::Settings::Unset(key);
    eng::MainThread::Drain();
  }
  std::string Address(const std::string& path) { return "http://127.0.0.1:" + std::to_string(peer.Port()) + path; }
  test::NodePeer peer{"http_peer.js"};
};

TEST_F(WebRequestTest, PostSendsTheRawBodyAndBuffersTheReply) {
  // The letter b is written as \x62 because a hex escape takes in every hex digit after it, so a
  // plain b would be read as part of \x9c. The quotes, backslashes and bytes above 127 would show
  // any re-encoding on the way.
  const std::string body = "{\"name\":\"\xc3\x9c\x62\xc3\xa9r \\\"Boss\\\"\",\"token\":null}";
  WebRequest request(WebRequest::Method::Post, Address("/json"), body, {{"Content-Type", "application/json"}});
  EXPECT_FALSE(request.isDone());
  request.Send();
  RunUntilDone(request);
  ASSERT_EQ(request.GetResult(), Result::Response) << request.Error();
  EXPECT_EQ(request.StatusCode(), 200);
  EchoReply reply;
  ASSERT_TRUE(eng::json::Read(request.Body(), reply).clean);
  EXPECT_EQ(reply.data.method, "POST");
  EXPECT_EQ(reply.data.contentType, "application/json");
  // The peer returns the body inside a JSON string, so equality after parsing means the bytes
  // survived the round trip.
  EXPECT_EQ(reply.data.body, body);
}

TEST_F(WebRequestTest, GetKeepsItsBody) {
  // The echoed method and body together show that giving Get a body neither drops the body nor
  // turns the request into a POST.
  WebRequest request(WebRequest::Method::Get, Address("/json"), "{\"a\":1}");
  request.Send();
  RunUntilDone(request);
  EchoReply reply;
  ASSERT_TRUE(eng::json::Read(request.Body(), reply).clean) << request.Body();
  EXPECT_EQ(reply.data.method, "GET");
  EXPECT_EQ(reply.data.body, "{\"a\":1}");
}

// One row of the table: the path to request, and the status and exact body that must come back.
struct ReplyCase {
  const char* path;
  long status;
  const char* body;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it, in
// place of a dump of the struct's bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << test::Label(c.path); }

class WebRequestReplies : public WebRequestTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(WebRequestReplies, ErrorStatusesAreResponsesWithTheirBody) {
  WebRequest request(WebRequest::Method::Post, Address(GetParam().path), "{}");
  request.Send();
  RunUntilDone(request);
  ASSERT_EQ(request.GetResult(), Result::Response) << request.Error();
  EXPECT_TRUE(request.HasResponse());
  EXPECT_EQ(request.StatusCode(), GetParam().status);
  EXPECT_EQ(request.Body(), GetParam().body);
  EXPECT_EQ(request.Error(), "");
}

// The 404 row has an empty body, so an empty reply must still count as a response and leave the
// error empty.
INSTANTIATE_TEST_SUITE_P(Table, WebRequestReplies,
                         testing::Values(ReplyCase{"/html", 502, "<html><body><h1>502 Bad Gateway</h1></body></html>"},
                                         ReplyCase{"/error500", 500,
                                                   "{\"status\":\"error\",\"error\":\"internal failure\"}"},
                                         ReplyCase{"/missing", 404, ""}));

TEST_F(WebRequestTest, RefusedConnectionIsNoResponse) {
  WebRequest request(WebRequest::Method::Post, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/json", "{}");
  request.Send();
  RunUntilDone(request);
  EXPECT_EQ(request.GetResult(), Result::NoResponse);
  EXPECT_FALSE(request.HasResponse());
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_NE(request.Error().find("onnect"), std::string::npos) << request.Error();
}

TEST_F(WebRequestTest, ServerThatNeverAnswersTimesOut) {
  // RunUntilDone would wait up to 10 s, so the 5 s bound below is what ties the end of the wait to
  // this setting of 1.
  eng::Settings::Set("net.timeout", "1");
  WebRequest request(WebRequest::Method::Post, Address("/silent"), "{}");
  auto start = std::chrono::steady_clock::now();
  request.Send();
  RunUntilDone(request);
  EXPECT_EQ(request.GetResult(), Result::NoResponse);
  EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(WebRequestTest, AbortAndDestructionStopTheTransfer) {
  WebRequest aborted(WebRequest::Method::Post, Address("/silent"), "{}");
  aborted.Send();
  // Gives the transfer time to get under way, so that Abort meets a request still waiting for its
  // answer. The request must then be done at once, without another frame.
  test::RunFramesFor(50ms);
  aborted.Abort();
  EXPECT_TRUE(aborted.isDone());
  EXPECT_EQ(aborted.GetResult(), Result::Aborted);
  {
    // Leaves its scope straight after Send, so the destructor runs while the transfer is still
    // pending.
    WebRequest dropped(WebRequest::Method::Post, Address("/json"), "{}");
    dropped.Send();
  }
  // The dropped request's completion, if it arrives, must find nothing to touch.
  test::RunFramesFor(200ms);
  // The frames run since the abort must not replace the result with another one.
  EXPECT_EQ(aborted.GetResult(), Result::Aborted);
}

TEST_F(WebRequestTest, PlainHttpOnlyToLoopback) {
  WebRequest request(WebRequest::Method::Post, "http://game.example.org/user/signin", "{}");
  request.Send();
  // No frame has run since Send, so the refusal must come from Send itself and not from a failed
  // transfer.
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.GetResult(), Result::NoResponse);
  EXPECT_NE(request.Error().find("loopback"), std::string::npos);
}

TEST_F(WebRequestTest, RepliesAboveTheLimitEndWithAnEmptyBody) {
  eng::Settings::Set("net.max_reply_bytes", "1000000");
  struct Case {
    const char* path;
    bool kept;
  };
  // With a limit of 1000000, 999000 bytes are kept whole and 3000000 are not. An oversized reply
  // is still a Response with status 200; only its body is emptied and the error names the limit.
  for (const Case& c : {Case{"/big/999000", true}, Case{"/big/3000000", false}, Case{"/big-declared/3000000", false}}) {
    SCOPED_TRACE(c.path);
    WebRequest request(WebRequest::Method::Post, Address(c.path), "{}");
    request.Send();
    RunUntilDone(request);
    ASSERT_EQ(request.GetResult(), Result::Response) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
    if (c.kept) {
      EXPECT_EQ(request.Body().size(), 999000u);
      EXPECT_EQ(request.Error(), "");
    } else {
      EXPECT_EQ(request.Body(), "");
      EXPECT_EQ(request.Error(), "reply longer than 1000000 bytes");
    }
  }
  // TearDown does not unset this key, so the test does it itself.
  eng::Settings::Unset("net.max_reply_bytes");
}

TEST_F(WebRequestTest, LoopbackAndPlainHttpNeverUseAProxy) {
  test::NodePeer proxy{"http_peer.js"};
  const std::string proxyAddress = "http://127.0.0.1:" + std::to_string(proxy.Port());
  const char* variables[] = {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"};
  for (const char* name : variables) setenv(name, proxyAddress.c_str(), 1);
  WebRequest request(WebRequest::Method::Post, Address("/json"), "{\"login\":\"secret\"}");
  request.Send();
  RunUntilDone(request);
  // The environment belongs to the whole process, so the variables go before the first assertion
  // that could end the test early.
  for (const char* name : variables) unsetenv(name);
  EchoReply reply;
  ASSERT_TRUE(eng::json::Read(request.Body(), reply).clean) << request.Body();
  EXPECT_EQ(reply.status, "ok");
  EXPECT_EQ(reply.data.body, "{\"login\":\"secret\"}");
}

class WebRequestTls : public testing::Test {
 protected:
  void TearDown() override { eng::Settings::Unset("net.ca_file"); }
  // The order of these members matters: the peer is started with the certificate's files, and the
  // address needs the peer's port.
  test::TestCertificate certificate;
  test::NodePeer peer{"http_peer.js", {"--cert", certificate.CertFile(), "--key", certificate.KeyFile()}};
  std::string address = "https://localhost:" + std::to_string(peer.Port()) + "/json";
};

TEST_F(WebRequestTls, SelfSignedCertificateNeedsTheCaSetting) {
  WebRequest refused(WebRequest::Method::Post, address, "{}");
  refused.Send();
  RunUntilDone(refused);
  EXPECT_EQ(refused.GetResult(), Result::NoResponse);
  EXPECT_NE(refused.Error().find("certificate"), std::string::npos) << refused.Error();

  // Set only after the first request was refused, which shows that a new request picks up the
  // setting in the running process.
  eng::Settings::Set("net.ca_file", certificate.CertFile());
  WebRequest trusted(WebRequest::Method::Post, address, "{}");
  trusted.Send();
  RunUntilDone(trusted);
  ASSERT_EQ(trusted.GetResult(), Result::Response) << trusted.Error();
  EXPECT_EQ(trusted.StatusCode(), 200);
}

}  // namespace
