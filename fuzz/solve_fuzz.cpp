// solve_json on the installed model: any request text gives one answer
// object, never the engine-defect outcome, and every refusal carries the
// sentence that says why.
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
  const vo::Json* outcome = parsed->find("outcome");
  const vo::Json* message = parsed->find("message");
  FUZZ_CHECK(outcome && outcome->is_string());
  FUZZ_CHECK(outcome->text() != "INTERNAL_ERROR");
  if (outcome->text() != "SOLVED") FUZZ_CHECK(message && message->is_string() && !message->text().empty());
  return 0;
}
