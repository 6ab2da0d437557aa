// A window-less App for tests: its compute requests are kept instead of
// run, and its ask requests taken and dropped, so a test can look at what a
// page would send and feed results back.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vd/shell/app.hpp"

namespace vd::test {

struct AppHarness {
  GuiContext ctx;
  int computes = 0;
  std::vector<ComputeJob> jobs;
  std::unique_ptr<App> app;
  AppHarness() {
    ctx.start_compute = [this](ComputeJob job) {
      ++computes;
      jobs.push_back(std::move(job));
      return true;
    };
    ctx.start_ask = [](AskJob) { return true; };
    app = create_app(ctx, std::nullopt, std::nullopt, std::nullopt, false, false);
  }
  // The capability page's value box of `symbol`.
  InputField& field(const std::string& symbol) {
    for (auto& f : capability_page(*app)->form.inputs)
      if (f.symbol == symbol) return f;
    throw std::runtime_error("no field " + symbol);
  }
};

}  // namespace vd::test
