/*
 * Keeps a WebSocket session going on a background thread and hands its decoded events to the
 * caller. Start checks the address and launches the thread, where Impl::Main runs one session
 * after another, with a delay between them, until Stop. Within a session Run reads frames while
 * Writer, OpenWatch and Pinger run as coroutines on the same thread, so the session's flags and
 * outbox need no lock. The caller sees the results through an atomic flag and a mutex-guarded
 * event list. Stop posts its request to that thread and then joins it.
 */
#include <utility>  // before asio: its awaitable header uses std::exchange

#include "engine/socket/socket_connection.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/http/url.h"
#include "engine/socket/socket_packet.h"

namespace eng {
namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using Clock = std::chrono::steady_clock;

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Log lines from the connection thread are written on the main thread.
void PostLog(LogLevel level, std::string text) {
  MainThread::Post([level, text = std::move(text)] { Log::Write(level, text); });
}

std::string Excerpt(std::string_view frame) {
  constexpr size_t kMax = 120;
  // A frame of 120 bytes is kept whole; one of 121 becomes its first 120 bytes and three dots.
  return frame.size() <= kMax ? std::string(frame) : std::string(frame.substr(0, kMax)) + "...";
}

std::chrono::milliseconds Milliseconds(double seconds) {
  // The cast drops fractions of a millisecond: 1.5 seconds gives 1500, 0.0004 gives 0.
  return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
}

}  // namespace

// What the connection thread shares with the sessions it runs.
struct SocketConnectionShared {
  // The options and the address are written before the thread starts and only read afterwards, so
  // they need no lock.
  SocketConnection::Options options;
  Url url;
  // Set by the connect packet of namespace "/", not by the WebSocket handshake; cleared when the
  // session ends or on Stop.
  std::atomic<bool> connected{false};
  // Guards events, which the connection thread appends to and TakeEvents empties.
  std::mutex eventsMutex;
  std::vector<SocketConnection::Event> events;
};

// The interface of one WebSocket session, whatever its stream type.
class SocketSession {
 public:
  virtual ~SocketSession() = default;
  // Sends the close packet when the WebSocket is open, then ends the session.
  virtual void Close() = 0;
  // Ends the session at once, without a close packet; the first reason given is the one kept.
  virtual void End(std::string why) = 0;
};

// Each coroutine holds a shared pointer to the session, because the helpers may still have to wake
// from a wait after Run has returned and Main has dropped its own pointer.
template <class Stream>
class SocketSessionOf : public SocketSession, public std::enable_shared_from_this<SocketSessionOf<Stream>> {
 public:
  template <class... StreamArgs>
  SocketSessionOf(SocketConnectionShared& shared, asio::io_context& io, StreamArgs&&... args)
      : _shared(shared),
        _ws(std::forward<StreamArgs>(args)...),
        _openTimer(io),
        _pingTimer(io),
        _pongTimer(io),
        _writeSignal(io) {}

  // Connects and runs until the session ends; returns why it ended.
  awaitable<std::string> Run() {
    auto self = this->shared_from_this();
    beast::error_code ec;
    const Url& url = _shared.url;
    auto timeout = Milliseconds(_shared.options.connectTimeoutSeconds);
    asio::ip::tcp::resolver resolver(co_await asio::this_coro::executor);
    auto endpoints = co_await resolver.async_resolve(url.host, url.port, asio::redirect_error(use_awaitable, ec));
    if (ec) co_return "cannot resolve " + url.host + ": " + ec.message();
    if (_ended) co_return _why;
    auto& tcp = beast::get_lowest_layer(_ws);
    // One deadline covers both the TCP connect and the TLS handshake, since it is not renewed
    // between them.
    tcp.expires_after(timeout);
    co_await tcp.async_connect(endpoints, asio::redirect_error(use_awaitable, ec));
    // Tested before ec: End closes the socket, which makes the pending wait fail, and that error
    // would hide the real reason.
    if (_ended) co_return _why;
    if (ec) co_return "cannot connect: " + ec.message();
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      auto& tls = _ws.next_layer();
      // Names the host in the TLS greeting, so a server with several certificates can pick the
      // right one.
      SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str());
      tls.set_verify_mode(asio::ssl::verify_peer);
      // Peer verification alone checks the certificate chain; this callback also requires the
      // certificate to match the host name.
      tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
      co_await tls.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(use_awaitable, ec));
      if (_ended) co_return _why;
      if (ec) co_return "TLS handshake failed: " + ec.message();
    }
    // The WebSocket layer has its own timeouts, and a deadline left on the TCP stream would cut
    // off the open session.
    tcp.expires_never();
    websocket::stream_base::timeout options{};
    options.handshake_timeout = timeout;
    // Silence is judged by OpenWatch and Pinger at packet level, so the stream's own idle timeout
    // and pings stay off.
    options.idle_timeout = websocket::stream_base::none();
    options.keep_alive_pings = false;
    _ws.set_option(options);
    // A message above 64 MiB (67,108,864 bytes) makes the read fail, which ends the session.
    _ws.read_message_max(64 * 1024 * 1024);
    co_await _ws.async_handshake(url.HostHeader(), url.target, asio::redirect_error(use_awaitable, ec));
    if (_ended) co_return _why;
    if (ec) co_return "WebSocket handshake failed: " + ec.message();
    _open = true;
    _ws.text(true);
    asio::co_spawn(_ws.get_executor(), Writer(self), asio::detached);
    asio::co_spawn(_ws.get_executor(), OpenWatch(self, timeout), asio::detached);

    beast::flat_buffer buffer;
    while (!_ended) {
      co_await _ws.async_read(buffer, asio::redirect_error(use_awaitable, ec));
      if (_ended) break;
      if (ec) {
        End("read failed: " + ec.message());
        break;
      }
      if (!_ws.got_text()) {
        PostLog(LogLevel::Warning, "Socket dropped a binary frame of " + std::to_string(buffer.size()) + " bytes");
      } else {
        Handle(beast::buffers_to_string(buffer.data()));
      }
      // async_read appends to the buffer, so without this the next frame would be joined to the
      // last one.
      buffer.consume(buffer.size());
    }
    // The loop is left only after End has run, so the reason is set.
    co_return _why;
  }

  void Close() override {
    // Before the WebSocket is open there is no Writer to send a close packet, so the session ends
    // directly.
    if (!_open) return End("disconnected");
    // Writer sends the frames already queued, then the close packet, and then calls End; the
    // cancel wakes it if it is waiting.
    _closeAfterWrites = true;
    _writeSignal.cancel();
  }

  void End(std::string why) override {
    // Later calls change nothing, so errors caused by the closing itself cannot replace the first
    // reason.
    if (_ended) return;
    _ended = true;
    _why = std::move(why);
    // Cancelling the timers wakes each waiting coroutine, which then sees _ended and returns.
    _openTimer.cancel();
    _pingTimer.cancel();
    _pongTimer.cancel();
    _writeSignal.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(_ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    // Closing completes a pending connect, read or write with an error, so Run and Writer do not
    // stay suspended.
    beast::get_lowest_layer(_ws).close();
  }

 private:
  // Frames go through the outbox because the stream allows only one write at a time, and Writer is
  // the one place that writes.
  void Send(std::string frame) {
    _outbox.push_back(std::move(frame));
    _writeSignal.cancel();
  }

  void Handle(const std::string& frame) {
    auto decoded = DecodeSocketPacket(frame);
    if (!decoded.ok) {
      PostLog(LogLevel::Warning, "Socket dropped a packet (" + decoded.error + "): " + Excerpt(frame));
      return;
    }
    auto& packet = decoded.packet;
    using Kind = SocketPacket::Kind;
    switch (packet.kind) {
      case Kind::Open:
        // A repeated open packet is ignored, so a session has at most one Pinger.
        if (_pinging) return;
        _pinging = true;
        // _pinging is already set here, so the OpenWatch this wakes sees that the packet came and
        // leaves the session alone.
        _openTimer.cancel();
        asio::co_spawn(_ws.get_executor(), Pinger(this->shared_from_this(), packet.pingInterval, packet.pingTimeout),
                       asio::detached);
        return;
      case Kind::Connect:
        if (packet.nsp != "/") return;
        _shared.connected = true;
        PostLog(LogLevel::Info, "Socket connected to " + _shared.options.url);
        return;
      case Kind::Event:
        if (packet.nsp != "/") {
          PostLog(LogLevel::Warning, "Socket dropped an event of namespace " + packet.nsp);
          return;
        }
        {
          std::lock_guard lock(_shared.eventsMutex);
          _shared.events.push_back({std::move(packet.eventName), std::move(packet.eventArray)});
        }
        return;
      case Kind::Pong:
        _pongReceived = true;
        _pongTimer.cancel();
        return;
      case Kind::Ping:
        // The ping's data goes back behind the 3: data "abc" is answered with "3abc".
        Send("3" + packet.data);
        return;
      case Kind::Close:
        End("the server closed the connection");
        return;
      case Kind::Disconnect:
        if (packet.nsp == "/") End("the server left the namespace");
        return;
      case Kind::Error:
        PostLog(LogLevel::Warning, "Socket error packet: " + Excerpt(packet.data));
        return;
      case Kind::Ack:
        PostLog(LogLevel::Warning, "Socket dropped an acknowledgement it did not ask for");
        return;
      case Kind::Upgrade:
      case Kind::Noop:
        return;
    }
  }

  static awaitable<void> Writer(std::shared_ptr<SocketSessionOf> self) {
    beast::error_code ec;
    while (!self->_ended) {
      if (self->_outbox.empty()) {
        // Reached only with an empty outbox. The close packet is queued once and _closing set;
        // after it is written, the next pass finds the outbox empty again and ends the session.
        if (self->_closeAfterWrites) {
          self->_outbox.push_back("1");
          self->_closeAfterWrites = false;
          self->_closing = true;
          continue;
        }
        if (self->_closing) {
          self->End("disconnected");
          break;
        }
        // This timer never expires by itself; it serves as a signal that Send, Close and End raise
        // by cancelling it. No wake-up is lost between the empty check and the wait, as all of
        // them run on this thread.
        self->_writeSignal.expires_at(Clock::time_point::max());
        co_await self->_writeSignal.async_wait(asio::redirect_error(use_awaitable, ec));
        continue;
      }
      // asio::buffer only points at the text, so the frame must live in this coroutine until the
      // write completes.
      std::string frame = std::move(self->_outbox.front());
      self->_outbox.pop_front();
      co_await self->_ws.async_write(asio::buffer(frame), asio::redirect_error(use_awaitable, ec));
      if (ec && !self->_ended) self->End("write failed: " + ec.message());
    }
  }

  // A peer that upgraded the WebSocket but sends no open packet within the timeout is a lost connection.
  static awaitable<void> OpenWatch(std::shared_ptr<SocketSessionOf> self, std::chrono::milliseconds timeout) {
    beast::error_code ec;
    self->_openTimer.expires_after(timeout);
    co_await self->_openTimer.async_wait(asio::redirect_error(use_awaitable, ec));
    // The wait returns on cancellation as well as on expiry, so the flags decide and not ec.
    if (!self->_ended && !self->_pinging)
      self->End("no open packet within " + std::to_string(timeout.count()) + " ms");
  }

  // Pings every interval; a pong missing for longer than the timeout ends the session.
  static awaitable<void> Pinger(std::shared_ptr<SocketSessionOf> self, int64_t intervalMs, int64_t timeoutMs) {
    beast::error_code ec;
    while (!self->_ended) {
      self->_pingTimer.expires_after(std::chrono::milliseconds(intervalMs));
      co_await self->_pingTimer.async_wait(asio::redirect_error(use_awaitable, ec));
      if (self->_ended) break;
      // Cleared before the ping goes out, so that an earlier pong cannot count as the answer to
      // this one.
      self->_pongReceived = false;
      self->Send("2");
      self->_pongTimer.expires_after(std::chrono::milliseconds(timeoutMs));
      // A pong cancels this wait and the next interval starts then: with an interval of 25000 ms
      // and a pong after 40 ms, pings are about 25040 ms apart.
      co_await self->_pongTimer.async_wait(asio::redirect_error(use_awaitable, ec));
      if (self->_ended) break;
      if (!self->_pongReceived) self->End("no pong within " + std::to_string(timeoutMs) + " ms");
    }
  }

  SocketConnectionShared& _shared;
  Stream _ws;
  asio::steady_timer _openTimer;
  asio::steady_timer _pingTimer;
  asio::steady_timer _pongTimer;
  asio::steady_timer _writeSignal;
  std::deque<std::string> _outbox;
  bool _open = false;
  bool _pinging = false;
  bool _pongReceived = false;
  // Asked for by Close; Writer trades it for _closing when it queues the close packet.
  bool _closeAfterWrites = false;
  bool _closing = false;
  bool _ended = false;
  std::string _why;
};

struct SocketConnection::Impl {
  // Must stay declared before the timers, which are constructed from it.
  asio::io_context io;
  SocketConnectionShared shared;
  std::optional<asio::ssl::context> tls;  // made only for a wss address
  asio::steady_timer reconnectTimer{io};
  // Limits how long Stop can wait for a session to close.
  asio::steady_timer stopGuard{io};
  std::shared_ptr<SocketSession> session;  // connection thread only
  bool stopping = false;                   // connection thread only
  std::thread thread;

  template <class Stream, class... StreamArgs>
  awaitable<std::string> RunSession(StreamArgs&&... args) {
    auto current = std::make_shared<SocketSessionOf<Stream>>(shared, io, std::forward<StreamArgs>(args)...);
    // Lets the handler posted by Stop reach the running session; it is reset once Run has
    // returned.
    session = current;
    std::string why = co_await current->Run();
    session.reset();
    co_return why;
  }

  awaitable<void> Main() {
    beast::error_code ec;
    while (!stopping) {
      std::string why;
      if (shared.url.Secure())
        why = co_await RunSession<TlsStream>(io, *tls);
      else
        why = co_await RunSession<PlainStream>(io);
      // Reads and clears the flag in one step; the old value tells a lost connection from one that
      // was never established.
      bool wasConnected = shared.connected.exchange(false);
      if (stopping) break;
      PostLog(LogLevel::Warning,
              std::string(wasConnected ? "Socket disconnected: " : "Socket connection failed: ") + why);
      reconnectTimer.expires_after(Milliseconds(shared.options.reconnectDelaySeconds));
      // Stop cancels this timer, so the wait ends early and the loop condition sees stopping.
      co_await reconnectTimer.async_wait(asio::redirect_error(use_awaitable, ec));
    }
    // Without this, the pending guard would keep run() busy for its full second after the session
    // had already closed.
    stopGuard.cancel();
  }
};

SocketConnection::SocketConnection(Options options) : _impl(std::make_unique<Impl>()) {
  _impl->shared.options = std::move(options);
}

SocketConnection::~SocketConnection() { Stop(); }

// The TLS context and the system roots are made only for a wss address: a plain one never needs them.
void SocketConnection::LoadTrust() {
  beast::error_code ec;
  _impl->tls.emplace(asio::ssl::context::tls_client);
  _impl->tls->set_default_verify_paths(ec);
  const std::string& extra = _impl->shared.options.extraCaFile;
  if (!extra.empty()) {
    // The file's certificates are added to the default ones. A file that cannot be read is logged
    // and the connection goes on without it.
    _impl->tls->load_verify_file(extra, ec);
    if (ec) Log::Error("Socket cannot read the CA file " + extra + ": " + ec.message());
  }
}

void SocketConnection::Start() {
  // A connection can be started only once: stopping stays set after Stop, so a later Start does
  // nothing.
  if (_impl->thread.joinable() || _impl->stopping) return;
  auto url = Url::Parse(_impl->shared.options.url);
  if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
    Log::Error("Socket address is not a ws(s) address: " + _impl->shared.options.url);
    return;
  }
  if (!url->Secure() && !url->IsLoopback()) {
    Log::Error("Socket refuses plain ws to a host other than loopback: " + _impl->shared.options.url);
    return;
  }
  _impl->shared.url = *url;
  if (url->Secure()) LoadTrust();
  // Queued before the thread starts, because run() returns at once when the io_context has no
  // work.
  asio::co_spawn(_impl->io, _impl->Main(), asio::detached);
  // The raw pointer stays valid because the destructor calls Stop, which joins the thread before
  // Impl is destroyed.
  _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

void SocketConnection::Stop() {
  Impl& impl = *_impl;
  if (impl.thread.joinable()) {
    // The session, the timers and stopping belong to the connection thread, so they are touched
    // there and not from the caller.
    asio::post(impl.io, [&impl] {
      impl.stopping = true;
      impl.reconnectTimer.cancel();
      if (impl.session) impl.session->Close();
      // A peer that does not take the close packet must not hold the caller.
      impl.stopGuard.expires_after(std::chrono::seconds(1));
      impl.stopGuard.async_wait([&impl](beast::error_code ec) {
        // An error here means Main cancelled the guard in time; on real expiry the io_context is
        // stopped, so that run() returns and the join below can finish.
        if (!ec) impl.io.stop();
      });
    });
    impl.thread.join();
  }
  // Also covers a connection that was never started. The thread has gone by now, so this write has
  // no rival.
  impl.stopping = true;
  impl.shared.connected = false;
  std::lock_guard lock(impl.shared.eventsMutex);
  // Events not yet taken are dropped.
  impl.shared.events.clear();
}

bool SocketConnection::IsConnected() const { return _impl->shared.connected; }

std::vector<SocketConnection::Event> SocketConnection::TakeEvents() {
  std::vector<Event> events;
  std::lock_guard lock(_impl->shared.eventsMutex);
  // Swapping holds the lock only briefly and hands out each event once, in order of arrival.
  events.swap(_impl->shared.events);
  return events;
}

}  // namespace eng
