#pragma once
// One thread that runs every HTTP transfer on a curl multi handle. Completion callbacks run on that thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace eng {

struct HttpTransfer {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  long connectTimeoutMs = 0;
  long totalTimeoutMs = 0;
  std::string extraCaFile;
  size_t maxReplyBytes = 0;  // a longer reply body is dropped; 0: no limit
  bool direct = false;       // never through a proxy, whatever the environment says
};

struct HttpOutcome {
  bool responded = false;  // an HTTP response arrived (any status)
  long status = 0;
  std::string body;        // empty when it was longer than the limit
  std::string error;       // why there is no response, or why its body was dropped
};

class HttpWorker {
 public:
  using Done = std::function<void(HttpOutcome)>;

  static HttpWorker& Instance();
  ~HttpWorker();

  // Starts a transfer; done runs on the worker thread when it ends, unless it is cancelled before.
  uint64_t Start(HttpTransfer transfer, Done done);
  // Stops a transfer and frees its connection; a done callback already under way may still finish.
  void Cancel(uint64_t id);

  // One running transfer (worker thread only).
  struct Active;

 private:
  HttpWorker();
  void Run();
  void StartNow(uint64_t id, HttpTransfer& transfer, Done& done);
  void Finish(Active& active, int curlCode);

  void* _multi = nullptr;
  std::mutex _mutex;  // guards the queues, _nextId, _stopping and the thread's start
  std::vector<std::tuple<uint64_t, HttpTransfer, Done>> _starts;
  std::vector<uint64_t> _cancels;
  uint64_t _nextId = 1;
  bool _stopping = false;
  std::vector<std::unique_ptr<Active>> _active;  // worker thread only
  std::thread _thread;
};

}  // namespace eng
