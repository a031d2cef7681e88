#pragma once
// The local game server (devserver/server.js with its control interface) as a child process on a free
// loopback port, for end-to-end tests and benchmarks.
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "tests/support/node_peer.h"

namespace test {

class GameServer {
 public:
  // extraArgs go to server.js after "--port 0 --control" ("--seed", DIR).
  explicit GameServer(const std::vector<std::string>& extraArgs = {});

  // "http://127.0.0.1:<port>"
  const std::string& Address() const { return _peer.FirstLine(); }
  // POSTs body to a control path ("/_control/reset") and returns the reply; null when there was none.
  eng::json::Document Control(const std::string& path, const eng::json::Document& body);
  // The same with the body as JSON text, for text a document cannot hold (a lone surrogate escape).
  eng::json::Document ControlText(const std::string& path, const std::string& jsonText);
  // Back to the seed state: no players, faults or logged requests; with loginRewards false no sign-in
  // leaves a daily login reward until the next reset.
  void Reset(bool loginRewards = true);
  // The next request to path gets the fault kind ("error", "html", "http500", "hang", ...).
  void Fault(const std::string& path, const std::string& kind, const std::string& error = "");
  // Paths of the game requests received so far, in order.
  std::vector<std::string> RequestPaths();

 private:
  NodePeer _peer;
};

}  // namespace test
