// The procedures against reference tables written by independent tools
// (PsychroLib, python3-fluids, mpmath; see refgen/ and each table's first
// line). Every row must agree to 1e-12 relative and solve with a residual of
// at most 1e-9.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "tf/procedures.hpp"
#include "tf_fixture.hpp"

namespace {

using tf_test::inputs;

// One table line: the first word is the row's kind and the remaining whitespace-separated words
// are its fields, indexed from 0. Both accessors throw std::out_of_range when a row is shorter
// than the index asked for.
struct Row {
  std::string kind;
  std::vector<std::string> fields;
  // strtod rather than stod, which throws on a subnormal number.
  double num(std::size_t i) const { return std::strtod(fields.at(i).c_str(), nullptr); }
  // The pointer is into the row's own field string, so it is valid only while the row lives and
  // its fields are unchanged.
  const char* text(std::size_t i) const { return fields.at(i).c_str(); }
};

// Reads TF_TEST_DATA/name into rows. A missing file records a failure but still returns, with no
// rows, so the caller's loop runs zero times and the emptiness check below fails as well.
std::vector<Row> read_table(const std::string& name) {
  std::ifstream in(std::string(TF_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Only a '#' in the first column marks a comment, which is how each table's source line is
    // skipped.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Row row;
    words >> row.kind;
    for (std::string w; words >> w;) row.fields.push_back(w);
    rows.push_back(std::move(row));
  }
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}

// The one relative tolerance used for every compared output in this file.
constexpr double kRel = 1e-12;

// Runs the procedure and compares each named output with the row's value at
// the given field.
void expect_row(const std::string& key, const vo::CoercedInputs& in, const Row& row,
                std::initializer_list<std::pair<const char*, std::size_t>> expected) {
  // The ASSERT below returns only from this helper, so a row without a result fails and the
  // calling loop goes on to the next row.
  vo::NativeOutcome out = tf::run_native(key, in);
  const vo::NativeResult* r = tf_test::result_of(out);
  ASSERT_NE(r, nullptr) << key << " " << row.kind << " " << row.fields.at(0);
  // The solve's own residual must be at most 1e-9, whatever the compared values.
  EXPECT_LE(r->residual, 1e-9) << key << " " << row.fields.at(0);
  // Each pair names an output and the field holding its expected value; fields 0 and 1 are printed
  // to locate the failing row.
  for (const auto& [name, field] : expected)
    EXPECT_TRUE(tf_test::near_rel(tf_test::output(*r, name), row.num(field), kRel))
        << key << " " << name << " at " << row.fields.at(0) << " " << row.fields.at(1);
}

// Rows are dispatched on their kind, and the set of kinds seen must match the five expected
// exactly, so a table that lacks a kind or holds an unknown one fails.
TEST(References, PsychroLib) {
  std::set<std::string> seen;
  for (const Row& row : read_table("psychrolib.txt")) {
    seen.insert(row.kind);
    if (row.kind == "p_ws") {
      // A p_ws row holds T in field 0 and the expected p_sat in field 1.
      expect_row("saturation_vapour_pressure", inputs({{"T", row.num(0)}}), row, {{"p_sat", 1}});
    } else if (row.kind == "W") {
      expect_row("humidity_ratio_from_relative_humidity",
                 inputs({{"T", row.num(0)}, {"RH", row.num(1)}, {"P", row.num(2)}}), row, {{"W", 3}, {"p_v", 4}});
    } else if (row.kind == "dew") {
      expect_row("dew_point_temperature", inputs({{"T", row.num(0)}, {"RH", row.num(1)}}), row, {{"T_dew", 2}});
    } else if (row.kind == "wb") {
      expect_row("wet_bulb_temperature", inputs({{"T", row.num(0)}, {"RH", row.num(1)}, {"P", row.num(2)}}), row,
                 {{"T_wb", 3}, {"W", 4}});
    } else if (row.kind == "psychro_w") {
      // psychro_w is called directly rather than through run_native, with fields 0 to 2 as floats
      // and field 3 as the expected value, so no residual is checked.
      vo::PyResult<vo::PyValue> W = tf::psychro_w(vo::PyValue::from_float(row.num(0)), vo::PyValue::from_float(row.num(1)),
                                                  vo::PyValue::from_float(row.num(2)));
      ASSERT_TRUE(W.ok());
      EXPECT_TRUE(tf_test::near_rel(W->float_value(), row.num(3), kRel)) << "psychro_w at " << row.num(1);
    } else {
      // An unrecognised kind fails the test, but the remaining rows are still checked.
      ADD_FAILURE() << "unknown row " << row.kind;
    }
  }
  // Rows of every kind were read.
  EXPECT_EQ(seen, (std::set<std::string>{"dew", "p_ws", "psychro_w", "W", "wb"}));
}

// Each row holds Re, eD and the expected friction factor f, in that order.
TEST(References, ColebrookFromFluids) {
  for (const Row& row : read_table("colebrook.txt"))
    expect_row("colebrook_friction_factor", inputs({{"Re", row.num(0)}, {"eD", row.num(1)}}), row, {{"f", 2}});
}

TEST(References, FormulasFromMpmath) {
  for (const Row& row : read_table("formulas.txt")) {
    if (row.kind == "gnielinski") {
      expect_row("gnielinski_nusselt", inputs({{"Re", row.num(0)}, {"Pr", row.num(1)}, {"f", row.num(2)}}), row,
                 {{"Nu", 3}});
    } else if (row.kind == "churchill_chu") {
      expect_row("churchill_chu_vertical_plate", inputs({{"Ra", row.num(0)}, {"Pr", row.num(1)}}), row, {{"Nu", 2}});
    } else if (row.kind == "churchill_bernstein") {
      expect_row("churchill_bernstein_cylinder", inputs({{"Re", row.num(0)}, {"Pr", row.num(1)}}), row, {{"Nu", 2}});
    } else if (row.kind == "entu") {
      // Field 5 is the arrangement word, passed as a text input; fields 6 to 10 are the five
      // expected outputs.
      expect_row("hx_effectiveness_ntu",
                 inputs({{"C_hot", row.num(0)}, {"C_cold", row.num(1)}, {"UA", row.num(2)}, {"Th_in", row.num(3)},
                         {"Tc_in", row.num(4)}},
                        {{"arrangement", row.text(5)}}),
                 row, {{"Q", 6}, {"Th_out", 7}, {"Tc_out", 8}, {"effectiveness", 9}, {"NTU", 10}});
    } else if (row.kind == "lmtd") {
      // Here the arrangement is field 4, after the four temperatures, and the expected outputs
      // start at field 5.
      expect_row("lmtd",
                 inputs({{"Th_in", row.num(0)}, {"Th_out", row.num(1)}, {"Tc_in", row.num(2)}, {"Tc_out", row.num(3)}},
                        {{"arrangement", row.text(4)}}),
                 row, {{"lmtd", 5}, {"dT1", 6}, {"dT2", 7}});
    } else if (row.kind == "fin") {
      expect_row("pin_fin_efficiency",
                 inputs({{"h", row.num(0)}, {"k", row.num(1)}, {"D", row.num(2)}, {"L", row.num(3)}}), row,
                 {{"efficiency", 4}, {"mL", 5}});
    } else {
      ADD_FAILURE() << "unknown row " << row.kind;
    }
  }
}

// Inputs far from the worked examples that the methods still compute: each
// solves with a passing re-check and agrees with mpmath.
TEST(References, ExtremeInputsFromMpmath) {
  for (const Row& row : read_table("extremes.txt")) {
    if (row.kind == "wet_bulb") {
      expect_row("wet_bulb_temperature", inputs({{"T", row.num(0)}, {"RH", row.num(1)}, {"P", row.num(2)}}), row,
                 {{"T_wb", 3}, {"W", 4}});
    } else if (row.kind == "humidity") {
      expect_row("humidity_ratio_from_relative_humidity",
                 inputs({{"T", row.num(0)}, {"RH", row.num(1)}, {"P", row.num(2)}}), row, {{"W", 3}, {"p_v", 4}});
    } else if (row.kind == "fin") {
      expect_row("pin_fin_efficiency",
                 inputs({{"h", row.num(0)}, {"k", row.num(1)}, {"D", row.num(2)}, {"L", row.num(3)}}), row,
                 {{"efficiency", 4}, {"mL", 5}});
    } else if (row.kind == "equivalence") {
      // Equivalence rows put the fuel name first (field 0) and afr in field 1, unlike the
      // numeric-first layout of the other kinds.
      expect_row("equivalence_ratio", inputs({{"afr", row.num(1)}}, {{"fuel", row.text(0)}}), row,
                 {{"phi", 2}, {"afr_stoich", 3}, {"excess_air", 4}});
    } else if (row.kind == "gnielinski") {
      expect_row("gnielinski_nusselt", inputs({{"Re", row.num(0)}, {"Pr", row.num(1)}, {"f", row.num(2)}}), row,
                 {{"Nu", 3}});
    } else if (row.kind == "entu") {
      expect_row("hx_effectiveness_ntu",
                 inputs({{"C_hot", row.num(0)}, {"C_cold", row.num(1)}, {"UA", row.num(2)}, {"Th_in", row.num(3)},
                         {"Tc_in", row.num(4)}},
                        {{"arrangement", row.text(5)}}),
                 row, {{"Q", 6}, {"Th_out", 7}, {"Tc_out", 8}, {"effectiveness", 9}, {"NTU", 10}});
    } else {
      ADD_FAILURE() << "unknown row " << row.kind;
    }
  }
}

}  // namespace
