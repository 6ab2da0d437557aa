// Helpers of the question-reader tests on data files of questions: reading a
// data file, comparing values, and the numbers an input of a result holds.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"

namespace tf_test {

inline vo::Json data_file(const std::string& name) {
  std::ifstream in(std::string(TF_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  vo::Fallible<vo::Json> parsed = vo::json_parse(text.str());
  return parsed ? std::move(*parsed) : vo::Json();
}

inline bool close(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance * std::fmax(std::fmax(std::fabs(a), std::fabs(b)), 1e-300);
}

// The numbers an input of a result holds: a number, the number that leads a
// quantity text ("20 kPa"), or every number of a list.
inline void held_numbers(const vo::Json& value, std::vector<double>& out) {
  if (value.is_array()) {
    for (const vo::Json& e : value.items()) held_numbers(e, out);
  } else if (value.is_number()) {
    out.push_back(value.as_f64().value_or(NAN));
  } else if (value.is_string()) {
    if (auto q = vo::read_quantity(vo::InputValue::text(value.text()), "")) out.push_back(q->first);
  }
}

inline std::string text_of(const vo::Json* j) { return j && j->is_string() ? j->text() : std::string(); }

}  // namespace tf_test
