/*
 * Drives the game server over HTTP. Reset, Fault and RequestPaths build a JSON body for Control,
 * which turns it into text for ControlText, where the one POST is made. That call waits by running
 * frames, so using any of them from a test also moves the engine on.
 */
#include "tests/support/game_server.h"

#include <stdexcept>

#include "engine/http/web_request.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "tests/support/wait.h"

namespace test {

namespace {
// The fixed arguments come first; port 0 leaves the choice of a free port to the system, and the
// peer's first line then tells the address.
std::vector<std::string> ServerArgs(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args{"--port", "0", "--control"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}
}  // namespace

GameServer::GameServer(const std::vector<std::string>& extraArgs)
    : _peer(TARVOSA_SOURCE_DIR "/devserver/server.js", ServerArgs(extraArgs)) {}

eng::json::Document GameServer::Control(const std::string& path, const eng::json::Document& body) {
  return ControlText(path, eng::json::Dump(body));
}

eng::json::Document GameServer::ControlText(const std::string& path, const std::string& jsonText) {
  eng::WebRequest request(eng::WebRequest::Method::Post, Address() + path, jsonText,
                          {{"Content-Type", "application/json"}});
  request.Send();
  // A wait that gives up and a request that ends without a response both throw. A response whose
  // body is not JSON does not: it gives an empty document.
  if (!RunFramesUntil([&] { return request.isDone(); }) || !request.HasResponse())
    throw std::runtime_error("the game server did not answer " + path + ": " + request.Error());
  return eng::json::Parse(request.Body()).value_or(eng::json::Document());
}

void GameServer::Reset(bool loginRewards) {
  eng::json::Document body = eng::json::Document::object();
  // Only false is sent; by default the body stays {}.
  if (!loginRewards) body["loginRewards"] = false;
  Control("/_control/reset", body);
}

void GameServer::Fault(const std::string& path, const std::string& kind, const std::string& error) {
  eng::json::Document body{{"path", path}, {"kind", kind}};
  if (!error.empty()) body["error"] = error;
  Control("/_control/faults", body);
}

std::vector<std::string> GameServer::RequestPaths() {
  std::vector<std::string> paths;
  eng::json::Document reply = Control("/_control/requests", eng::json::Document::object());
  // Accepts the list inside a "data" object or at the top level; a reply with neither gives an
  // empty result.
  const auto& data = reply.contains("data") ? reply["data"] : reply;
  if (data.contains("requests"))
    for (const auto& request : data["requests"]) paths.push_back(request.value("path", ""));
  return paths;
}

}  // namespace test
