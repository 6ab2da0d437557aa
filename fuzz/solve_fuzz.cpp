// solve_json on the installed model: any request text gives one answer
// object, and never the engine-defect outcome for a request the engine
// could read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view request(reinterpret_cast<const char*>(data), size);
  std::string answer = vo::solve_json(tf::thermofluids_pack(), request);
  vo::Fallible<vo::Json> parsed = vo::json_parse(answer);
  FUZZ_CHECK(parsed && parsed->is_object());
  return 0;
}
