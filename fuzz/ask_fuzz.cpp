// The question reader and the capability search on the installed model:
// any text gives one result object and a JSON search result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/reader/ask_driver.hpp"
#include "vo/search/ask_search.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view question(reinterpret_cast<const char*>(data), size);
  const vo::Pack& pack = tf::thermofluids_pack();
  vo::AskResult result = vo::ask(pack, question);
  FUZZ_CHECK(result.is_object());
  std::string found = vo::search(pack, question, 10);
  FUZZ_CHECK(vo::json_parse(found).ok());
  return 0;
}
