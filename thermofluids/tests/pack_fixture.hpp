// The thermofluids pack document as the tests read it: the committed file
// beside the model's sources, loaded once per test program.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"

namespace tf_test {

inline std::filesystem::path pack_path() {
  return std::filesystem::path(TF_TEST_DATA).parent_path().parent_path() / "src" / "thermofluids.pack.json";
}

inline const std::string& pack_text() {
  static const std::string text = [] {
    std::ifstream in(pack_path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

// The loaded pack; nullptr when the document does not load (the tests that
// need it then fail on their first assertion).
inline const vo::Pack* pack() {
  static const std::unique_ptr<vo::Pack> p = []() -> std::unique_ptr<vo::Pack> {
    vo::Fallible<vo::Pack> r = vo::load_pack(pack_text());
    if (!r) return nullptr;
    return std::make_unique<vo::Pack>(std::move(*r));
  }();
  return p.get();
}

// The document as a JSON value, for members the loader does not keep.
inline const vo::Json& document() {
  static const vo::Json doc = *vo::json_parse(pack_text());
  return doc;
}

}  // namespace tf_test
