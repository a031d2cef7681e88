/*
 * Runs HTTP transfers on one background thread around a curl multi handle. Callers only queue
 * starts and cancels under the mutex and wake the thread. Each round it swaps the queues out,
 * gives every start an easy handle, lets curl make progress and passes finished transfers to their
 * callbacks. The easy handles and _active are used without the lock, since no other thread touches
 * them until the destructor has joined this one.
 */
#include "engine/http/http_worker.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/http/tls_trust.h"

namespace eng {

// Curl holds raw pointers into this struct (write target, private pointer, error buffer, body), so
// it sits behind a unique_ptr and keeps its address when _active grows or shrinks.
struct HttpWorker::Active {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpTransfer transfer;
  Done done;
  std::string received;
  bool oversized = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {
// Curl's write callback. With a limit of 100 and 90 bytes received, a chunk of 20 makes 110, so
// none of it is stored; returning less than was offered makes curl abort.
size_t Append(char* data, size_t size, size_t count, void* target) {
  auto& active = *static_cast<HttpWorker::Active*>(target);
  const size_t limit = active.transfer.maxReplyBytes;
  if (limit && active.received.size() + size * count > limit) {
    active.oversized = true;
    return 0;  // ends the transfer
  }
  active.received.append(data, size * count);
  return size * count;
}
}  // namespace

HttpWorker& HttpWorker::Instance() {
  static HttpWorker worker;
  return worker;
}

HttpWorker::HttpWorker() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _multi = curl_multi_init();
}

// The join has to come before the loop, which touches state of the worker thread. Transfers still
// running are dropped without a call to done.
HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  curl_multi_wakeup(_multi);
  if (_thread.joinable()) _thread.join();
  for (auto& active : _active) {
    curl_multi_remove_handle(_multi, active->easy);
    curl_easy_cleanup(active->easy);
    curl_slist_free_all(active->headers);
  }
  curl_multi_cleanup(_multi);
  curl_global_cleanup();
}

// The first call launches the thread, under the lock so that two callers cannot both do it. A
// quick transfer may run done before the id is returned.
uint64_t HttpWorker::Start(HttpTransfer transfer, Done done) {
  uint64_t id;
  {
    std::lock_guard lock(_mutex);
    id = _nextId++;
    _starts.emplace_back(id, std::move(transfer), std::move(done));
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  }
  curl_multi_wakeup(_multi);
  return id;
}

// Only queues the request; an id that has already finished matches nothing in Run and is ignored.
void HttpWorker::Cancel(uint64_t id) {
  {
    std::lock_guard lock(_mutex);
    _cancels.push_back(id);
  }
  curl_multi_wakeup(_multi);
}

void HttpWorker::StartNow(uint64_t id, HttpTransfer& transfer, Done& done) {
  auto active = std::make_unique<Active>();
  active->id = id;
  active->transfer = std::move(transfer);
  active->done = std::move(done);
  const HttpTransfer& t = active->transfer;
  CURL* easy = active->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for timeouts, which do not suit a process with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Curl keeps this pointer and does not copy the body, so it must point into active, not into the
  // caller's transfer.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
  // Post fields make curl send a POST; another method just replaces the word in the request line.
  if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
  // A header name without a value removes curl's own Expect header, which can hold a larger body
  // back until the server answers 100.
  active->headers = curl_slist_append(active->headers, "Expect:");
  for (const auto& [name, value] : t.headers)
    active->headers = curl_slist_append(active->headers, (name + ": " + value).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
  // Refuses a reply whose announced length is over the limit; Append catches those that announce
  // none.
  if (t.maxReplyBytes) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxReplyBytes));
  if (t.direct) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.extraCaFile.empty()) {
    // The extra file joins the system roots; the store is not cached across changes of the setting.
    curl_easy_setopt(easy, CURLOPT_CAINFO, t.extraCaFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, TlsTrust::SystemCaDirectory().c_str());
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  }
  curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
  curl_multi_add_handle(_multi, easy);
  _active.push_back(std::move(active));
}

void HttpWorker::Finish(Active& active, int curlCode) {
  HttpOutcome outcome;
  // Tested first: the abort from Append reaches here as a write error and would otherwise be
  // reported as no response.
  if (active.oversized || curlCode == CURLE_FILESIZE_EXCEEDED) {
    outcome.responded = true;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.error = "reply longer than " + std::to_string(active.transfer.maxReplyBytes) + " bytes";
  } else if (curlCode == CURLE_OK) {
    outcome.responded = true;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.body = std::move(active.received);
  } else {
    outcome.error = active.error[0] ? active.error : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  }
  // Called without the mutex held, so done may call Start or Cancel; while it runs, all other
  // transfers wait.
  active.done(std::move(outcome));
}

void HttpWorker::Run() {
  for (;;) {
    decltype(_starts) starts;
    decltype(_cancels) cancels;
    {
      std::lock_guard lock(_mutex);
      if (_stopping) return;
      starts.swap(_starts);
      cancels.swap(_cancels);
    }
    // Starts go before cancels, so a transfer cancelled in the same round is found in _active and
    // released.
    for (auto& [id, transfer, done] : starts) StartNow(id, transfer, done);
    // Leaves a null slot instead of erasing, so the loops over _active stay valid; the slots are
    // removed at the end of the round.
    auto release = [this](std::unique_ptr<Active>& active) {
      curl_multi_remove_handle(_multi, active->easy);
      curl_easy_cleanup(active->easy);
      curl_slist_free_all(active->headers);
      active.reset();
    };
    for (uint64_t id : cancels) {
      for (auto& active : _active)
        if (active && active->id == id) release(active);
    }
    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
      // Copied now because the message does not outlive the removal of its handle.
      int code = message->data.result;
      for (auto& active : _active) {
        if (active.get() != priv) continue;
        Finish(*active, code);
        release(active);
      }
    }
    std::erase(_active, nullptr);
    // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
    // before the poll begins still ends it, so a start queued after the swap is not left waiting.
    curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace eng
