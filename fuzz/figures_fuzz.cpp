// A solve followed by the figures of the same request, as the desktop makes
// them: any request text gives a JSON array.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view request(reinterpret_cast<const char*>(data), size);
  const vo::Pack& pack = tf::thermofluids_pack();
  (void)vo::solve_json(pack, request);
  std::string list = vo::figures(pack, request);
  vo::Fallible<vo::Json> parsed = vo::json_parse(list);
  FUZZ_CHECK(parsed && parsed->is_array());
  return 0;
}
