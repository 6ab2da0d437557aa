/*
 * Checks, within a time bound, whether the session message bus answers, and switches it off for
 * this process when it does not. switch_off_silent_session_bus picks the address from the
 * environment or the user bus socket and passes it to check_bus. check_bus parses the list,
 * connects to the first unix socket entry that accepts, and hands the socket to talk, which runs
 * the EXTERNAL sign-in and a marshalled Hello call. The socket is non-blocking and every wait
 * polls with the time left until one deadline, set once in check_bus, so connecting, sending and
 * receiving together share the bound.
 */
#include "vd/shell/session_bus.hpp"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <optional>

#include "vd/shell/app_env.hpp"

namespace vd {
namespace {

using Clock = std::chrono::steady_clock;

// A greeting line longer than this is not a bus's.
constexpr std::size_t kLineLimit = 4096;

// Returns -1 for any character that is not a hex digit, which unescape treats as a bad escape.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes, for example "%2f" to "/". A "%" with fewer than two characters after it, or
// with a non-hex digit, makes the whole value unreadable, so the entry is dropped.
std::optional<std::string> unescape(std::string_view v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '%') {
      out += v[i];
      continue;
    }
    // For example "a%2" has size 3 and the "%" is at 1: 1 + 2 >= 3, so the value is rejected.
    if (i + 2 >= v.size()) return std::nullopt;
    const int hi = hex_digit(v[i + 1]), lo = hex_digit(v[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// Owns one descriptor and closes it once, on destruction; copying is deleted, so the descriptor is
// never closed twice.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Clamped at 0: once the deadline has passed, poll returns at once.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on the socket until the deadline.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  // Restarts poll with the time left after a signal interrupts it. True means some event was
  // reported, an error or hangup included; the following send or recv then sees the failure.
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, remaining_ms(deadline));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

enum class Io { Done, TimedOut, Closed };

// MSG_NOSIGNAL makes a peer that has hung up give an error return here, which ends as Closed,
// instead of raising SIGPIPE. When the buffer is full the loop waits for POLLOUT, bounded by the
// deadline.
Io send_all(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_for(fd, POLLOUT, deadline)) return Io::TimedOut;
      continue;
    }
    return Io::Closed;
  }
  return Io::Done;
}

// Reads what has arrived, waiting until something does or the deadline.
Io receive(int fd, std::string& into, Clock::time_point deadline) {
  // Returns after the first chunk, not when a line is complete; talk calls it again until it sees
  // "\r\n". A read of zero bytes means the peer closed.
  for (;;) {
    char buf[512];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      into.append(buf, static_cast<std::size_t>(n));
      return Io::Done;
    }
    if (n == 0) return Io::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Io::Closed;
    if (!wait_for(fd, POLLIN, deadline)) return Io::TimedOut;
  }
}

// The bus's Hello call, marshalled by the bus library.
std::string hello_message() {
  // Returns an empty string when the message cannot be built or marshalled; talk then counts the
  // bus as answering without sending Hello. The marshalled bytes are allocated by the bus library
  // and freed with dbus_free.
  DBusMessage* m = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "Hello");
  if (!m) return {};
  dbus_message_set_serial(m, 1);
  char* bytes = nullptr;
  int len = 0;
  std::string out;
  if (dbus_message_marshal(m, &bytes, &len) && bytes) {
    out.assign(bytes, static_cast<std::size_t>(len));
    dbus_free(bytes);
  }
  dbus_message_unref(m);
  return out;
}

// A connection to a unix socket address: the socket, or none when the
// address takes no connection; `full` tells that the bus's queue of
// connections stayed full until the deadline (a bus that never accepts).
struct Connection {
  // Empty when the address cannot be used, or when connecting failed.
  std::optional<int> fd;
  bool full = false;
};

// A path wins over an abstract name when both are given. A path is passed with its terminating NUL
// and an abstract name after a leading NUL; sa{} zeroes sun_path, which supplies both. For
// example, path "/run/x" (6 bytes) gives len = offsetof(sun_path) + 7.
Connection connect_unix(const BusAddress& a, Clock::time_point deadline) {
  sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  const std::string path = a.value("path"), abstract = a.value("abstract");
  const bool is_abstract = path.empty();
  const std::string& name = is_abstract ? abstract : path;
  const std::size_t offset = is_abstract ? 1 : 0;  // an abstract name starts with a NUL byte
  // Leaves room in sun_path for the leading NUL or the terminator.
  if (name.empty() || name.size() + offset >= sizeof sa.sun_path) return {};
  std::memcpy(sa.sun_path + offset, name.data(), name.size());
  const auto len =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (is_abstract ? 0 : 1));
  // Non-blocking, so a connect to a full queue returns EAGAIN instead of blocking, and later sends
  // and receives wait through poll.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return {};
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), len) == 0) return {fd, false};
    if (errno == EINTR) continue;
    // A full queue: tried again a few times a second until the deadline.
    if (errno == EAGAIN && remaining_ms(deadline) > 0) {
      // poll with no descriptors serves as a sleep of at most 50 ms: with 120 ms left it sleeps
      // 50, 50, then 20.
      pollfd none{-1, 0, 0};
      ::poll(&none, 0, std::min(remaining_ms(deadline), 50));
      continue;
    }
    // EAGAIN here means the deadline passed with the queue still full; any other error only drops
    // this address.
    const bool full = errno == EAGAIN;
    ::close(fd);
    return {std::nullopt, full};
  }
}

// The authentication and the Hello call on a connected socket.
BusCheck talk(int fd, Clock::time_point deadline) {
  // EXTERNAL's identity is the decimal uid as text, with each character hex-encoded: uid 1000
  // gives "31303030".
  std::string uid_hex;
  for (const char c : std::to_string(::getuid())) {
    static const char digits[] = "0123456789abcdef";
    uid_hex += digits[(c >> 4) & 0xf];
    uid_hex += digits[c & 0xf];
  }
  // The leading NUL byte is the one the bus protocol expects before the first authentication
  // command.
  const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + uid_hex + "\r\n";
  Io io = send_all(fd, greeting, deadline);
  // A timeout counts as a silent bus; a closed or failed socket counts as unreached.
  if (io != Io::Done) return io == Io::TimedOut ? BusCheck::Silent : BusCheck::Unreached;
  std::string line;
  // Reads until a line ending arrives; kLineLimit bounds how much is collected first.
  while (line.find("\r\n") == std::string::npos) {
    if (line.size() > kLineLimit) return BusCheck::Unreached;
    io = receive(fd, line, deadline);
    if (io != Io::Done) return io == Io::TimedOut ? BusCheck::Silent : BusCheck::Unreached;
  }
  // A bus that refuses this way of signing in still speaks: the bus library
  // goes on with another.
  if (line.rfind("OK ", 0) != 0) return BusCheck::Answers;
  const std::string hello = hello_message();
  if (hello.empty()) return BusCheck::Answers;
  // BEGIN and Hello go out in one send; Hello is the first message after sign-in.
  io = send_all(fd, "BEGIN\r\n" + hello, deadline);
  if (io != Io::Done) return io == Io::TimedOut ? BusCheck::Silent : BusCheck::Unreached;
  std::string reply;
  io = receive(fd, reply, deadline);
  // Any bytes at all count as an answer; the reply is not parsed.
  if (io == Io::Done) return BusCheck::Answers;
  return io == Io::TimedOut ? BusCheck::Silent : BusCheck::Unreached;
}

}  // namespace

// For example "/run/a b" becomes "/run/a%20b". Going through unsigned char gives bytes above 127
// two digits, for example 0xc3 as "%c3". The '\0' test is needed because strchr finds the string's
// own terminator when asked for '\0'.
std::string escape_address_value(std::string_view v) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char c : v) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       (c != '\0' && std::strchr("-_/.\\*", c) != nullptr);
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += digits[u >> 4];
      out += digits[u & 0xf];
    }
  }
  return out;
}

// The first matching key wins when a key appears twice.
std::string BusAddress::value(std::string_view key) const {
  for (const auto& [k, v] : keys)
    if (k == key) return v;
  return {};
}

// For example "unix:path=/a%20b;;tcp:host=x" gives two entries, unix with path "/a b" and tcp with
// host x; the empty entry is skipped. "disabled:" reads as a transport with no keys.
std::vector<BusAddress> parse_bus_addresses(std::string_view text) {
  std::vector<BusAddress> out;
  while (!text.empty()) {
    const std::size_t semi = text.find(';');
    const std::string_view entry = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
    const std::size_t colon = entry.find(':');
    // colon == 0 rejects an entry with no transport name.
    if (entry.empty() || colon == std::string_view::npos || colon == 0) continue;
    BusAddress a;
    a.transport = std::string(entry.substr(0, colon));
    std::string_view rest = entry.substr(colon + 1);
    bool ok = true;
    while (ok && !rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view pair = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      const std::size_t eq = pair.find('=');
      if (eq == std::string_view::npos || eq == 0) {
        ok = false;
        break;
      }
      const std::optional<std::string> v = unescape(pair.substr(eq + 1));
      if (!v) {
        ok = false;
        break;
      }
      a.keys.emplace_back(std::string(pair.substr(0, eq)), *v);
    }
    if (ok) out.push_back(std::move(a));
  }
  return out;
}

// The first entry that is not a unix socket with a path or abstract name ends the check as
// Unchecked, even after earlier unix entries failed. A full queue ends it as Silent without trying
// further entries. An empty or fully failed list gives Unreached.
BusCheck check_bus(std::string_view address_list, std::chrono::milliseconds bound) {
  const Clock::time_point deadline = Clock::now() + bound;
  for (const BusAddress& a : parse_bus_addresses(address_list)) {
    if (a.transport != "unix" || (a.value("path").empty() && a.value("abstract").empty())) return BusCheck::Unchecked;
    const Connection c = connect_unix(a, deadline);
    if (c.full) return BusCheck::Silent;
    if (!c.fd) continue;
    // The socket is closed when this scope ends, after talk returns.
    const Socket socket(*c.fd);
    return talk(socket.fd(), deadline);
  }
  return BusCheck::Unreached;
}

// Only Silent changes anything: Answers, Unreached and Unchecked, as well as no address and no
// user bus, all return the empty text.
std::string switch_off_silent_session_bus() {
  const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  std::string address;
  if (set && *set) {
    address = set;
  } else if (user_bus_exists()) {
    // The bus library's default without an address: the user bus socket.
    address = "unix:path=" + escape_address_value(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus");
  } else {
    return {};
  }
  if (check_bus(address, kBusAnswerWait) != BusCheck::Silent) return {};
  // Overwrites the variable (third argument 1), so later users in this process read "disabled:"
  // instead of the silent address.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  return "Velmor: the session bus (" + address + ") does not answer; going on without it";
}

}  // namespace vd
