// The program's command line: what the arguments ask for, and the texts the
// entry prints.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vd {

struct CommandLine {
  enum class Action { Window, Version, Help, Selftest } action = Action::Window;
  std::optional<std::string> open_value;
  std::optional<std::string> theme_value;
  std::optional<std::string> ask_value;
};

// Reads the arguments after the program name. Version wins over help, help
// over the self-test, and the self-test over the window; the first "--open",
// "--theme" and "--ask" take the argument after them unchanged.
CommandLine parse_command_line(const std::vector<std::string>& args);

// Runs `body` and returns its status; a defect of the compiled-in data that
// reaches the calling thread (a capability pack the engine rejects) stops
// the program with its message on standard error and exit status 1.
int stop_on_bundled_data_defect(const std::function<int()>& body);

// "{title} 1.2.0 (model {id})\n".
std::string version_line();
// The usage line with the program name.
std::string usage_line();

}  // namespace vd
