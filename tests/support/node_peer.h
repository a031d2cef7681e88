#pragma once
// A Node script run as a child process: a name in tests/peers or an absolute path. Its first stdout line is
// the port it listens on, or an address ending in ":" and the port; lines written with Send reach its
// stdin. The process is killed when the object goes.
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
  // The first line the script printed.
  const std::string& FirstLine() const { return _firstLine; }
  void Send(const std::string& line);
  // Reads the peer's next stdout line (empty after a few seconds without one).
  std::string ReadLine();
  void Kill();

 private:
  pid_t _pid = -1;
  int _stdin = -1;
  int _stdout = -1;
  int _port = 0;
  std::string _firstLine;
  std::string _pending;
};

}  // namespace test
