// The small capability pack the engine tests solve with.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "vo/engine/pack.hpp"

namespace vo_test {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

inline std::string fixture_text() { return read_file(std::string(VO_TEST_DATA) + "/fixture.pack.json"); }

// Loaded once per test program.
inline const vo::Pack& fixture_pack() {
  static const vo::Pack pack = [] {
    auto r = vo::load_pack(fixture_text());
    if (!r) {
      ADD_FAILURE() << "fixture pack does not load: " << r.error();
      return vo::Pack{};
    }
    return std::move(*r);
  }();
  return pack;
}

}  // namespace vo_test
