#pragma once
// A Node script from tests/peers run as a child process. Its first stdout line is the port it listens on;
// lines written with Send reach its stdin. The process is killed when the object goes.
#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

class NodePeer {
 public:
  NodePeer(const std::string& script, const std::vector<std::string>& args = {});
  ~NodePeer();
  NodePeer(const NodePeer&) = delete;
  NodePeer& operator=(const NodePeer&) = delete;

  int Port() const { return _port; }
  void Send(const std::string& line);
  // Reads the peer's next stdout line (empty after a few seconds without one).
  std::string ReadLine();
  void Kill();

 private:
  pid_t _pid = -1;
  int _stdin = -1;
  int _stdout = -1;
  int _port = 0;
  std::string _pending;
};

}  // namespace test
