/*
 * Starts a Node script with its stdin and stdout on pipes and talks to it in lines. The
 * constructor returns only once the first line has given a port, so a finished object has a peer
 * that reported one. ReadLine keeps what it read past a line in _pending for the next call, and
 * Kill ends the process and closes the pipes.
 */
#include "tests/support/node_peer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace test {

NodePeer::NodePeer(const std::string& script, const std::vector<std::string>& args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::string path = script.starts_with("/") ? script : std::string(TARVOSA_PEERS_DIR) + "/" + script;
  std::vector<char*> argv{const_cast<char*>("node"), path.data()};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  _pid = fork();
  if (_pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphan when the parent dies without cleaning up
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execvp("node", argv.data());
    // Reached only if execvp failed; the parent then reads end of file instead of a port and
    // throws.
    _exit(127);
  }
  close(in[0]);
  // While the parent held this write end, ReadLine would see no end of file after the child's
  // death.
  close(out[1]);
  _stdin = in[1];
  _stdout = out[0];
  // Holds for the whole process: writing to a dead peer now fails in Send instead of killing the
  // tests.
  signal(SIGPIPE, SIG_IGN);
  _firstLine = ReadLine();
  std::string portText = _firstLine.substr(_firstLine.rfind(':') + 1);
  _port = 0;
  if (!portText.empty() && portText.find_first_not_of("0123456789") == std::string::npos) _port = std::stoi(portText);
  if (_port <= 0) {
    // The destructor does not run when a constructor throws, so the child is ended here.
    Kill();
    throw std::runtime_error("peer " + script + " did not report its port");
  }
}

NodePeer::~NodePeer() { Kill(); }

void NodePeer::Send(const std::string& line) {
  std::string data = line + "\n";
  // A write may take only part of the data; after a failed one the rest is dropped silently.
  for (size_t done = 0; done < data.size();) {
    ssize_t n = write(_stdin, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string NodePeer::ReadLine() {
  // One limit for the whole call, however many reads a line takes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (auto eol = _pending.find('\n'); eol != std::string::npos) {
      std::string line = _pending.substr(0, eol);
      _pending.erase(0, eol + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd fd{_stdout, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[4096];
    ssize_t n = read(_stdout, buffer, sizeof(buffer));
    if (n <= 0) return "";
    _pending.append(buffer, static_cast<size_t>(n));
  }
}

void NodePeer::Kill() {
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    // Collects the ended child, which would otherwise stay as a zombie.
    waitpid(_pid, nullptr, 0);
    _pid = -1;
  }
  if (_stdin >= 0) close(_stdin);
  if (_stdout >= 0) close(_stdout);
  _stdin = _stdout = -1;
}

}  // namespace test
