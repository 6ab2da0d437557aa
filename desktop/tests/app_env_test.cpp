// What the window session takes from the environment and leaves in it, and
// how defects of the compiled-in data stop the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tf/model.hpp"
#include "vd/bridge/data.hpp"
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

}  // namespace
}  // namespace vd
