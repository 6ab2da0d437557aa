// The session bus check on small stand-in buses (unix sockets served by a
// thread): one that answers, one that takes connections and says nothing,
// one that greets and then ignores the Hello call, one that hangs up; and
// reading bus address lists.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "vd/shell/session_bus.hpp"

namespace vd {
namespace {

using namespace std::chrono_literals;

enum class Behaviour { Answer, Silent, GreetOnly, HangUp };

// A bus stand-in on a unix socket in a folder of its own.
class FakeBus {
 public:
  explicit FakeBus(Behaviour b) : behaviour_(b) {
    char dir[] = "/tmp/velmor-bus-XXXXXX";
    EXPECT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    path_ = dir_ + "/bus";
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strncpy(sa.sun_path, path_.c_str(), sizeof sa.sun_path - 1);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeBus() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
    if (client_ >= 0) ::close(client_);
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  FakeBus(const FakeBus&) = delete;
  FakeBus& operator=(const FakeBus&) = delete;

  std::string address() const { return "unix:path=" + path_; }
  // What the client sent after "BEGIN\r\n" (its first message), once the
  // serving thread is done with the connection (it ends its part when the
  // client has sent its Hello call or gone away). A long bound only
  // against a hang: empty when the bus is not done by then.
  std::string after_begin() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!served_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; })) return {};
    return after_begin_;
  }

 private:
  // Reads until `marker` has arrived; false when the client went away.
  bool read_until(std::string& got, std::string_view marker) {
    while (got.find(marker) == std::string::npos) {
      char buf[512];
      const ssize_t n = ::recv(client_, buf, sizeof buf, 0);
      if (n <= 0) return false;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }

  void serve() {
    serve_connection();
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    served_.notify_all();
  }

  void serve_connection() {
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ < 0) return;
    if (behaviour_ == Behaviour::HangUp) {
      ::close(client_);
      client_ = -1;
      return;
    }
    if (behaviour_ == Behaviour::Silent) return;  // keeps the connection, says nothing
    std::string got;
    if (!read_until(got, "\r\n")) return;
    const std::string ok = "OK 0123456789abcdef0123456789abcdef\r\n";
    ::send(client_, ok.data(), ok.size(), MSG_NOSIGNAL);
    if (!read_until(got, "BEGIN\r\n")) return;
    // The Hello call: a message header of 16 bytes and its fields.
    std::string rest = got.substr(got.find("BEGIN\r\n") + 7);
    read_until(rest, "Hello");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      after_begin_ = rest;
    }
    if (behaviour_ == Behaviour::GreetOnly) return;
    const std::string reply = "l\2\1\1";  // the start of a method return
    ::send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  Behaviour behaviour_;
  std::string dir_, path_;
  int listener_ = -1;
  int client_ = -1;
  std::mutex mutex_;
  std::condition_variable served_;
  bool done_ = false;          // under mutex_
  std::string after_begin_;    // under mutex_
  std::thread thread_;
};

TEST(SessionBus, TellsWhatEachKindOfBusDoes) {
  struct Case {
    Behaviour behaviour;
    BusCheck expected;
  } cases[] = {{Behaviour::Answer, BusCheck::Answers},
               {Behaviour::Silent, BusCheck::Silent},
               {Behaviour::GreetOnly, BusCheck::Silent},
               {Behaviour::HangUp, BusCheck::Unreached}};
  for (const Case& c : cases) {
    FakeBus bus(c.behaviour);
    // How long the check takes is measured by bench_session_bus.
    EXPECT_EQ(check_bus(bus.address(), 300ms), c.expected) << static_cast<int>(c.behaviour);
    if (c.behaviour == Behaviour::Answer || c.behaviour == Behaviour::GreetOnly) {
      const std::string hello = bus.after_begin();
      ASSERT_GE(hello.size(), 16u);
      EXPECT_EQ(hello[0], 'l');  // little-endian
      EXPECT_EQ(hello[1], 1);    // a method call
      EXPECT_NE(hello.find("org.freedesktop.DBus"), std::string::npos);
    }
  }
}

TEST(SessionBus, TriesTheAddressesInTurnAndLeavesOtherKindsAlone) {
  FakeBus silent(Behaviour::Silent);
  // An address that takes no connection is passed over, as the bus library
  // does; the next one decides.
  EXPECT_EQ(check_bus("unix:path=/nonexistent/velmor/bus;" + silent.address(), 300ms), BusCheck::Silent);
  EXPECT_EQ(check_bus("unix:path=/nonexistent/velmor/bus", 300ms), BusCheck::Unreached);
  EXPECT_EQ(check_bus("tcp:host=localhost,port=1", 300ms), BusCheck::Unchecked);
  EXPECT_EQ(check_bus("disabled:", 300ms), BusCheck::Unchecked);
  EXPECT_EQ(check_bus("", 300ms), BusCheck::Unreached);
}

TEST(SessionBus, ReadsAddressLists) {
  const auto list = parse_bus_addresses("unix:path=/run/user/1000/bus,guid=42;unix:abstract=/tmp/dbus-%41b;x;:k=v;"
                                        "unix:path=%zz;tcp:host=h,port=5");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].transport, "unix");
  EXPECT_EQ(list[0].value("path"), "/run/user/1000/bus");
  EXPECT_EQ(list[0].value("guid"), "42");
  EXPECT_EQ(list[1].value("abstract"), "/tmp/dbus-Ab");
  EXPECT_EQ(list[1].value("path"), "");
  EXPECT_EQ(list[2].transport, "tcp");
  EXPECT_EQ(list[2].value("port"), "5");
  EXPECT_EQ(escape_address_value("/run/user/1000/a b,c;d=%"), "/run/user/1000/a%20b%2cc%3bd%3d%25");
  EXPECT_EQ(parse_bus_addresses("unix:path=" + escape_address_value("/a b,c"))[0].value("path"), "/a b,c");
}

TEST(SessionBus, ASilentSessionBusIsSwitchedOff) {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = before ? before : "";
  {
    FakeBus silent(Behaviour::Silent);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", silent.address().c_str(), 1);
    const std::string note = switch_off_silent_session_bus();
    EXPECT_NE(note.find(silent.address()), std::string::npos) << note;
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
  }
  {
    FakeBus answering(Behaviour::Answer);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", answering.address().c_str(), 1);
    EXPECT_EQ(switch_off_silent_session_bus(), "");
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), answering.address());
  }
  if (before)
    ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace vd
