/*
 * Turns the words after the program name into a CommandLine and builds the version and usage
 * texts. Each flag is looked for anywhere in the list, and the first one found in priority order
 * ends the parse, so option values are read only when the window will open.
 * stop_on_bundled_data_defect wraps the entry's body so that a bundled-data error ends the
 * program.
 */
#include "vd/shell/app_cli.hpp"

#include <algorithm>

#include "tf/model.hpp"
#include "vd/bridge/fatal.hpp"
#include "vd/shell/app_names.hpp"

namespace vd {
namespace {

bool has(const std::vector<std::string>& args, std::string_view a) {
  return std::find(args.begin(), args.end(), a) != args.end();
}

std::optional<std::string> value_of(const std::vector<std::string>& args, std::string_view option) {
  auto it = std::find(args.begin(), args.end(), option);
  // An option given as the last argument has no value; the word after it is taken even when it is
  // another option, so {"--theme", "--open"} gives the theme "--open".
  if (it == args.end() || it + 1 == args.end()) return std::nullopt;
  return *(it + 1);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  // Position does not matter: "--open x -V" still asks for the version.
  if (has(args, "-V") || has(args, "--version")) {
    cl.action = CommandLine::Action::Version;
    return cl;
  }
  if (has(args, "-h") || has(args, "--help")) {
    cl.action = CommandLine::Action::Help;
    return cl;
  }
  if (has(args, "--selftest")) {
    cl.action = CommandLine::Action::Selftest;
    return cl;
  }
  cl.open_value = value_of(args, "--open");
  cl.theme_value = value_of(args, "--theme");
  cl.ask_value = value_of(args, "--ask");
  return cl;
}

int stop_on_bundled_data_defect(const std::function<int()>& body) {
  try {
    return body();
  } catch (const tf::BundledDataError& e) {
    stop_program(e.what());
  }
}

std::string version_line() {
  return app_title() + " " + std::string(kAppVersion) + " (model " + std::string(installed_model_id()) + ")\n";
}

std::string usage_line() {
  return "usage: " + program_name() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version\n";
}

}  // namespace vd
