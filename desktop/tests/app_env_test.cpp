// What the window session takes from the environment and leaves in it, and
// how defects of the compiled-in data stop the program.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "tf/model.hpp"
#include "vd/bridge/data.hpp"
#include "vd/bridge/fatal.hpp"
#include "vd/bridge/worker.hpp"
#include "vd/shell/app_cli.hpp"
#include "vd/shell/app_env.hpp"

namespace vd {
namespace {

TEST(AppEnv, DesktopPreferenceOrder) {
  struct Case {
    std::optional<std::uint32_t> portal;
    const char* gtk_theme;
    bool dark;
  } cases[] = {
      {1u, nullptr, true},
      {2u, "Adwaita:dark", false},  // the portal's answer comes first
      {1u, "Adwaita", true},
      {0u, "Adwaita:dark", true},  // no preference: GTK_THEME decides
      {std::nullopt, "Adwaita:dark", true},
      {std::nullopt, "Adwaita", false},
      {std::nullopt, "Adwaita-dark", false},  // only a ":dark" suffix counts
      {std::nullopt, "dark:Adwaita", false},
      {std::nullopt, "", false},
      {std::nullopt, nullptr, false},
      {7u, nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(desktop_prefers_dark(c.portal, c.gtk_theme), c.dark)
        << (c.portal ? std::to_string(*c.portal) : "none") << " " << (c.gtk_theme ? c.gtk_theme : "(unset)");
}

// Sets (or with null unsets) an environment variable for one test.
void put(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

TEST(AppEnv, SessionWritesNoCacheAndLaunchesNoBus) {
  struct Case {
    const char* bus;    // DBUS_SESSION_BUS_ADDRESS before
    const char* cache;  // MESA_SHADER_CACHE_DISABLE before
    const char* bus_after;
    const char* cache_after;
  } cases[] = {
      {nullptr, nullptr, "disabled:", "true"},
      {"", nullptr, "disabled:", "true"},
      {"unix:path=/run/user/1000/bus", nullptr, "unix:path=/run/user/1000/bus", "true"},
      {nullptr, "false", "disabled:", "false"},  // the user's own choice stands
  };
  unsetenv("XDG_RUNTIME_DIR");  // no user bus
  for (const auto& c : cases) {
    put("DBUS_SESSION_BUS_ADDRESS", c.bus);
    put("MESA_SHADER_CACHE_DISABLE", c.cache);
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    keep_session_off_disk();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), c.bus_after);
    EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), c.cache_after);
    EXPECT_STREQ(std::getenv("MESA_GLSL_CACHE_DISABLE"), "true");
  }
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("MESA_SHADER_CACHE_DISABLE");
  unsetenv("MESA_GLSL_CACHE_DISABLE");
}

TEST(AppEnv, TheBusIsSwitchedOffOnlyWithoutAUserBus) {
  char dir_template[] = "/tmp/velmor-runtime-XXXXXX";
  const char* made = mkdtemp(dir_template);
  ASSERT_NE(made, nullptr);
  const std::string dir = made, with_socket = dir + "/with-socket", with_file = dir + "/with-file";
  ASSERT_EQ(mkdir(with_socket.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(with_file.c_str(), 0700), 0);
  // A listening socket where the user bus would be, and a plain file.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string socket_path = with_socket + "/bus";
  ASSERT_LT(socket_path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  std::fclose(std::fopen((with_file + "/bus").c_str(), "w"));
  struct Case {
    const char* runtime_dir;  // XDG_RUNTIME_DIR
    const char* bus_after;    // DBUS_SESSION_BUS_ADDRESS after, none for unset
  } cases[] = {
      {with_socket.c_str(), nullptr},
      {with_file.c_str(), "disabled:"},
      {dir.c_str(), "disabled:"},
      {"", "disabled:"},
      {nullptr, "disabled:"},
  };
  for (const auto& c : cases) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    put("XDG_RUNTIME_DIR", c.runtime_dir);
    keep_session_off_disk();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), c.bus_after) << (c.runtime_dir ? c.runtime_dir : "(unset)");
  }
  close(fd);
  unlink(socket_path.c_str());
  unlink((with_file + "/bus").c_str());
  rmdir(with_socket.c_str());
  rmdir(with_file.c_str());
  rmdir(dir.c_str());
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("MESA_SHADER_CACHE_DISABLE");
  unsetenv("MESA_GLSL_CACHE_DISABLE");
}

TEST(AppEnv, NoDisplayMessageNamesTheVariables) {
  EXPECT_EQ(no_display_message(nullptr, nullptr),
            "no X11 or Wayland display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  EXPECT_EQ(no_display_message("", ""),
            "no X11 or Wayland display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  EXPECT_EQ(no_display_message(":7", nullptr), "no X11 or Wayland display was found (DISPLAY=:7 could not be opened)");
  EXPECT_EQ(no_display_message(":7", "wayland-1"),
            "no X11 or Wayland display was found (DISPLAY=:7, WAYLAND_DISPLAY=wayland-1 could not be opened)");
}

const vo::Pack& rejected_pack() { throw tf::BundledDataError("no pack here", "a test"); }

class AppStops : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A defect of the compiled-in data ends the program with its message and
// status 1 (not a signal, no core dump), wherever it is met.
TEST_F(AppStops, BundledIndexThatDoesNotParse) {
  EXPECT_EXIT(load_index("[{\"id\": \"thermofluids\""), ::testing::ExitedWithCode(1),
              "^the bundled index is valid: .+\n$");
}

TEST_F(AppStops, RejectedPackOnTheGuiThread) {
  EXPECT_EXIT(stop_on_bundled_data_defect([]() -> int {
                (void)rejected_pack();
                return 0;
              }),
              ::testing::ExitedWithCode(1), "^the bundled model data is valid: \"no pack here\"\n$");
  EXPECT_EQ(stop_on_bundled_data_defect([] { return 3; }), 3);
}

TEST_F(AppStops, RejectedPackOnAComputeWorker) {
  static const tf::InstalledModel broken{"broken", &rejected_pack, ""};
  ComputeJob job;
  job.model = &broken;
  EXPECT_EXIT(compute_worker(std::move(job)), ::testing::ExitedWithCode(1), "the bundled model data is valid");
}

// Closing the window while work runs: the process ends with status 0 and
// what it wrote, however far the workers (warm-up, computes with figures,
// question readings) have got with the pack and the search cache. (Ending
// through the exit handlers instead, the address sanitizer build sees the
// workers read freed memory in most of these runs.)
TEST_F(AppStops, LeavingWhileWorkersRunEndsCleanly) {
  const auto leave_during_work = [](int wait_ms) {
    ResultChannel channel = ResultChannel::create();
    start_warm_up_worker();
    for (int i = 0; i < 4; ++i) {
      ComputeJob job;
      job.sender = channel.sender;
      job.request = *data::load_capability("mach_number");
      job.model = &tf::INSTALLED_MODELS[0];
      job.generation = static_cast<std::uint64_t>(i) + 1;
      start_compute_worker(std::move(job));
      AskJob ask;
      ask.sender = channel.sender;
      ask.question = "Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s";
      start_ask_worker(std::move(ask));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    std::fputs("left\n", stderr);
    leave_program(0);
  };
  for (const int wait_ms : {0, 1, 3, 7, 15, 30, 60, 120})
    EXPECT_EXIT(leave_during_work(wait_ms), ::testing::ExitedWithCode(0), "^left\n$") << wait_ms << " ms";
}

}  // namespace
}  // namespace vd
