// The program's entry: the command line, then the window.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "vd/bridge/fatal.hpp"
#include "vd/shell/app_cli.hpp"
#include "vd/shell/app_window.hpp"
#include "vd/shell/selftest.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return vd::stop_on_bundled_data_defect([&]() -> int {
    vd::CommandLine cl = vd::parse_command_line(args);
    switch (cl.action) {
      case vd::CommandLine::Action::Version:
        std::cout << vd::version_line() << std::flush;
        return 0;
      case vd::CommandLine::Action::Help:
        std::cout << vd::usage_line() << std::flush;
        return 0;
      case vd::CommandLine::Action::Selftest:
        return vd::selftest::run();
      case vd::CommandLine::Action::Window:
        break;
    }
    std::string error;
    if (!vd::run_window(std::move(cl.open_value), std::move(cl.theme_value), std::move(cl.ask_value), error)) {
      std::cerr << "Velmor could not open its window: " << error << "\n";
      return 1;
    }
    // The window is closed, but computes, figure re-renders and question
    // readings may still run on detached workers: leave without the exit
    // handlers that would destroy the data they use.
    vd::leave_program(0);
  });
}
