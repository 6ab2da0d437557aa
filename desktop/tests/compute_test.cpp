// Compute requests from forms, answers read back into views, and the
// trimmed number format.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vd/bridge/compute.hpp"
#include "tf/model.hpp"

namespace {

// Defaults make a plain number field of kind unit "m". The meaning is derived as "meaning of "
// plus the symbol, which ResultView tests read back as a row's meaning.
vd::InputField field(std::string symbol, std::string value, std::string unit = "", std::string kind_unit = "m",
                     std::string type = "number") {
  vd::InputField f;
  f.symbol = std::move(symbol);
  f.meaning = "meaning of " + f.symbol;
  f.value = std::move(value);
  f.unit = std::move(unit);
  f.kind_unit = std::move(kind_unit);
  f.type = std::move(type);
  return f;
}

TEST(FormatTrimmedNumber, Table) {
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.5"},      {2.0, "2"},       {2.25, "2.25"},   {0.004, "0"},      {-0.004, "-0"},
      {4520.0, "4520"},  {-4000.0, "-4000"}, {100000.0, "100000"}, {1.999, "2"}, {0.1, "0.1"},
      {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"}};
  for (const auto& [x, want] : cases) EXPECT_EQ(vd::format_trimmed_number(x), want) << x;
}

// One request covers every skip rule: the target y, blank "  " for a, and no unit for c (kind unit
// "1") or d (empty kind unit), even though their unit boxes hold "m" and "s".
TEST(ComputeRequest, SkipsBlankAndTargetInputsAndDimensionlessUnits) {
  vd::ComputeRequest r;
  r.key = "k";
  r.target = "y";
  r.inputs = {field("y", "5", "m"), field("a", "  ", "m"), field("b", " 3 ", " kg "), field("c", "2", "m", "1"),
              field("d", "4", "s", ""), field("e", "TRUE", "", "", "boolean")};
  vd::BuiltRequest b = vd::build_request(r);
  // Value and unit are trimmed and joined with one space (" 3 " and " kg " give "3 kg"), and the
  // boolean "TRUE" is sent as its text.
  EXPECT_EQ(b.text, R"({"key":"k","inputs":{"b":"3 kg","c":"2","d":"4","e":"TRUE"},"target":"y"})");
  // The explanation context holds typed values: numbers become JSON numbers, "TRUE" in a boolean
  // field becomes true, and dimensionless fields get an empty unit.
  EXPECT_EQ(b.context_inputs.dump(),
            R"({"b":{"value":3,"unit":"kg"},"c":{"value":2,"unit":""},"d":{"value":4,"unit":""},)"
            R"("e":{"value":true,"unit":""}})");
  // Without a target, y is an ordinary input again, so its "5 m" is sent and "target" is null.
  r.target.reset();
  EXPECT_EQ(vd::build_request(r).text,
            R"({"key":"k","inputs":{"y":"5 m","b":"3 kg","c":"2","d":"4","e":"TRUE"},"target":null})");
}

// How a number field's text becomes a context value. Leading zeros and a plus sign are dropped
// ("007" gives 7), "-000" keeps a negative zero, and a leading number is read off "12 kg". Text
// that fails, such as overflowing "1e999", "e5", "1.2.3" or lowercase "true", stays a string.
TEST(ComputeRequest, TypedContextValues) {
  struct Case {
    const char* value;
    vo::Json::Type type;
    const char* text;  // number or string text
  };
  const Case cases[] = {
      {"007", vo::Json::Type::Number, "7"},      {"+5", vo::Json::Type::Number, "5"},
      {"-000", vo::Json::Type::Number, "-0"},    {"1e999", vo::Json::Type::String, "1e999"},
      {"e5", vo::Json::Type::String, "e5"},      {"1.2.3", vo::Json::Type::String, "1.2.3"},
      {"12 kg", vo::Json::Type::Number, "12"},   {"true", vo::Json::Type::String, "true"},
  };
  for (const Case& c : cases) {
    vd::ComputeRequest r;
    r.inputs = {field("x", c.value, "")};
    vd::BuiltRequest b = vd::build_request(r);
    const vo::Json& v = *b.context_inputs.find("x")->find("value");
    EXPECT_EQ(v.type(), c.type) << c.value;
    EXPECT_EQ(v.text(), c.text) << c.value;
  }
  // These texts must parse to the exact double, so the comparison uses EXPECT_EQ rather than a
  // tolerance.
  const std::pair<const char*, double> floats[] = {{"1e3", 1000.0}, {".5", 0.5}, {"-2.5e-1", -0.25}, {"5.", 5.0}};
  for (const auto& [text, want] : floats) {
    vd::ComputeRequest r;
    r.inputs = {field("x", text, "")};
    vd::BuiltRequest b = vd::build_request(r);
    const vo::Json& v = *b.context_inputs.find("x")->find("value");
    ASSERT_TRUE(v.is_number()) << text;
    EXPECT_EQ(v.as_f64(), want) << text;
  }
}

// A unit typed with the number wins over the unit box: the value is sent as
// typed, and the unit box is read only for a bare number. A list, and a
// value without a unit box, are sent as they always were.
TEST(ComputeRequest, AUnitTypedWithTheValueWinsOverTheUnitBox) {
  // The context unit is the unit actually read: "80 C" gives "C", and "80 abc" gives an empty unit
  // while its text is still sent unchanged. A vector gets the box's unit appended, and "75 %" in a
  // dimensionless field is sent as typed.
  struct Case {
    vd::InputField field;
    const char* sent;          // the request's text for x
    const char* context_unit;  // the explanation context's unit
  };
  const Case cases[] = {
      {field("x", "80 °C", "°C", "K"), "80 °C", "°C"},
      {field("x", "80°C", "°C", "K"), "80°C", "°C"},
      {field("x", "80 C", "°C", "K"), "80 C", "C"},  // a coulomb, for the engine to refuse
      {field("x", " 300K ", "°C", "K"), "300K", "K"},
      {field("x", "2 kPa", "Pa", "Pa"), "2 kPa", "kPa"},
      {field("x", "2 kg", "Pa", "Pa"), "2 kg", "kg"},  // the wrong kind, for the engine to refuse
      {field("x", "-1.5e3 m/s", "km/h", "m/s"), "-1.5e3 m/s", "m/s"},
      {field("x", "2", "kPa", "Pa"), "2 kPa", "kPa"},
      {field("x", "80 abc", "°C", "K"), "80 abc", ""},  // quoted back as typed
      {field("x", "1, 2, 3", "m", "m", "vector"), "1, 2, 3 m", "m"},
      {field("x", "75 %", "", "1"), "75 %", ""},
  };
  for (const Case& c : cases) {
    vd::ComputeRequest r;
    r.key = "k";
    r.inputs = {c.field};
    const vd::BuiltRequest b = vd::build_request(r);
    // r.target is never set, so each expected text ends in "target":null.
    EXPECT_EQ(b.text, std::string(R"({"key":"k","inputs":{"x":")") + c.sent + R"("},"target":null})") << c.field.value;
    EXPECT_EQ(b.context_inputs.find("x")->find("unit")->text(), c.context_unit) << c.field.value;
  }
}

// A value box that holds a known unit gives it to the unit box when the
// value is typed; anything else stays as typed.
TEST(FormField, AKnownUnitTypedWithTheValueMovesToTheUnitBox) {
  // Each case fixes what a split does. The unit's kind is not checked here ("2 kg" moves into a Pa
  // box), a bare unit "kPa" or an unreadable "80 abc" stays as typed, and vector, text and
  // dimensionless fields are never split.
  struct Case {
    vd::InputField field;
    const char* value;  // afterwards
    const char* unit;
  };
  const Case cases[] = {
      {field("x", "80 °C", "°C", "K"), "80", "°C"},
      {field("x", "80°C", "K", "K"), "80", "°C"},
      {field("x", " 300K ", "°C", "K"), "300", "K"},
      {field("x", "2 kPa", "Pa", "Pa"), "2", "kPa"},
      {field("x", "2 kg", "Pa", "Pa"), "2", "kg"},
      {field("x", "-1.5e3 m/s", "", "m/s"), "-1.5e3", "m/s"},
      {field("x", ".5 W/(m²·K)", "W/(m^2*K)", "W/(m^2*K)"), ".5", "W/(m²·K)"},
      {field("x", "80", "°C", "K"), "80", "°C"},
      {field("x", "80 abc", "°C", "K"), "80 abc", "°C"},
      {field("x", "1.2.3", "m", "m"), "1.2.3", "m"},
      {field("x", "kPa", "Pa", "Pa"), "kPa", "Pa"},
      {field("x", "1, 2 m", "m", "m", "vector"), "1, 2 m", "m"},
      {field("x", "300 K", "", "", "text"), "300 K", ""},
      {field("x", "75 %", "", "1"), "75 %", ""},
  };
  for (const Case& c : cases) {
    vd::InputField f = c.field;
    const bool moved = vd::move_unit_to_box(f);
    EXPECT_EQ(f.value, c.value) << c.field.value;
    EXPECT_EQ(f.unit, c.unit) << c.field.value;
    // The return value reports whether the value text changed; "80" beside a "°C" box leaves both
    // boxes alone and returns false.
    EXPECT_EQ(moved, f.value != c.field.value) << c.field.value;
  }
}

// The context inputs come from build_request on the same request, so placeholders such as {in:x}
// see the values a real compute would send.
vd::ResultView view_of(const std::string& answer, const vd::ComputeRequest& r = {}, const vd::CapData* cap = nullptr,
                       const vd::Explain* ex = nullptr) {
  return vd::read_answer(answer, r, vd::build_request(r).context_inputs, cap, ex);
}

// The outcome is read from the answer alone. NEEDS_INPUT yields no rows even when "values" is
// present, text that is not JSON gives InternalError with an empty message, and a missing outcome
// gives InternalError but keeps the answer's message.
TEST(ResultView, FailuresAndUnreadableAnswers) {
  vd::ResultView v = view_of(R"({"outcome":"NEEDS_INPUT","message":"Give x.","value":null,"values":[["x",1,"m"]]})");
  EXPECT_EQ(v.outcome, vo::Outcome::NeedsInput);
  EXPECT_EQ(v.message, "Give x.");
  EXPECT_FALSE(v.solved);
  EXPECT_TRUE(v.rows.empty());
  EXPECT_FALSE(v.explanation);
  vd::ResultView bad = view_of("not json");
  EXPECT_EQ(bad.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(bad.message, "");
  vd::ResultView no_outcome = view_of(R"({"message":"m"})");
  EXPECT_EQ(no_outcome.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(no_outcome.message, "m");
  // Codes are matched exactly: any other text is an engine failure.
  EXPECT_EQ(view_of(R"({"outcome":"solved","message":"m"})").outcome, vo::Outcome::InternalError);
}

// Five "values" entries give five rows, the last of which is "junk" and becomes a nameless "none"
// row. Assumptions that are not strings are dropped (2). Meanings come from the request's fields
// for a and from cap outputs for b. A name equal to the equation gives a headline of "N" alone,
// not "N: N".
TEST(ResultView, RowsHeadlineAndAssumptions) {
  vd::ComputeRequest r;
  r.target = "q";
  r.inputs = {field("a", "1")};
  vd::CapData cap;
  cap.outputs = {{"b", "output b", "s"}};
  vd::ResultView v = view_of(
      R"({"outcome":"SOLVED","message":"ok","value":1,"unit":"m","values":[["a",null,"1"],["b",0.123456789012,"m"],)"
      R"(["c",true,"1"],["d",[1,2],"kg"],"junk"],"assumptions":["one",2,"three"],"name":"N","equation":"N"})",
      r, &cap);
  EXPECT_TRUE(v.solved);
  EXPECT_EQ(v.headline, "N");
  EXPECT_EQ(v.assumptions, (std::vector<std::string>{"one", "three"}));
  ASSERT_EQ(v.rows.size(), 5u);
  EXPECT_EQ(v.rows[0].meaning, "meaning of a");
  // A null value is shown as "none" but copied as "null"; the unit "1" is shown as empty.
  EXPECT_EQ(v.rows[0].display_value, "none");
  EXPECT_EQ(v.rows[0].copy_value, "null");
  EXPECT_EQ(v.rows[0].unit, "");
  EXPECT_EQ(v.rows[1].meaning, "output b");
  // The shown value is shortened to 0.123457, while the copy value keeps every digit the engine
  // sent.
  EXPECT_EQ(v.rows[1].display_value, "0.123457");
  EXPECT_EQ(v.rows[1].copy_value, "0.123456789012");
  EXPECT_EQ(v.rows[1].unit, "m");
  EXPECT_EQ(v.rows[2].display_value, "true");
  EXPECT_EQ(v.rows[2].copy_value, "true");
  EXPECT_EQ(v.rows[3].copy_value, "[1,2]");
  EXPECT_EQ(v.rows[4].name, "");
  EXPECT_EQ(v.rows[4].display_value, "none");
}

// With no "values" array, one row is made from "value". Its name is the request's target, else the
// answer's "target", else "value". The headline joins name and equation as "N: M = v/a".
TEST(ResultView, SingleValueAndNoValue) {
  vd::ComputeRequest r;
  r.target = "M";
  vd::ResultView one = view_of(R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"1","name":"N","equation":"M = v/a"})", r);
  ASSERT_EQ(one.rows.size(), 1u);
  EXPECT_EQ(one.rows[0].name, "M");
  EXPECT_EQ(one.rows[0].unit, "");
  EXPECT_EQ(one.headline, "N: M = v/a");
  vd::ResultView named =
      view_of(R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"m","target":"T"})", vd::ComputeRequest{});
  EXPECT_EQ(named.rows[0].name, "T");
  vd::ResultView plain = view_of(R"({"outcome":"SOLVED","message":"","value":2.5})", vd::ComputeRequest{});
  EXPECT_EQ(plain.rows[0].name, "value");

  vd::Explain ex{std::string("Value {val:M}."), std::nullopt};
  // An empty "values" with a null value leaves no rows, so {val:M} cannot be filled and no
  // explanation is given, though the answer is still solved.
  vd::ResultView none = view_of(R"({"outcome":"SOLVED","message":"","value":null,"values":[],"name":"N"})", r, nullptr, &ex);
  EXPECT_TRUE(none.solved);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.headline, "N");
  EXPECT_FALSE(none.explanation);  // the placeholder names nothing
}

// The standard template is used only when every placeholder fills. {in:x} reads "2 m" from the
// context, while {val:y} and {out:y} read "4 m" from the answer rows. "Needs {in:z}" names an
// input the request lacks, so the short template is used, and an empty standard template with no
// short one gives no explanation.
TEST(ResultView, ExplanationFallsBackToTheShortTemplate) {
  vd::ComputeRequest r;
  r.target = "y";
  r.inputs = {field("x", "2", "m")};
  const std::string answer = R"({"outcome":"SOLVED","message":"","value":4,"unit":"m","values":[["y",4,"m"]]})";
  vd::Explain both{std::string("Standard {val:y} from {in:x}."), std::string("Short {out:y}.")};
  EXPECT_EQ(view_of(answer, r, nullptr, &both).explanation, "Standard 4 m from 2 m.");
  vd::Explain fallback{std::string("Needs {in:z}."), std::string("Short {out:y}.")};
  EXPECT_EQ(view_of(answer, r, nullptr, &fallback).explanation, "Short 4 m.");
  vd::Explain empty{std::string(""), std::nullopt};
  EXPECT_FALSE(view_of(answer, r, nullptr, &empty).explanation);
}

TEST(Compute, WorkedExampleOfTheMachNumber) {
  vd::ComputeRequest r;
  r.key = "mach_number";
  r.target = "M";
  // M has a value "9", but as the target it is left out of the sent request, as the expected text
  // shows.
  r.inputs = {field("M", "9", "", "1"), field("v", "250", "m/s", "m/s"), field("a", "300", "m/s", "m/s")};
  vd::ComputeOutput out = vd::compute::compute(tf::INSTALLED_MODELS[0], r);
  EXPECT_EQ(out.request, R"({"key":"mach_number","inputs":{"v":"250 m/s","a":"300 m/s"},"target":"M"})");
  ASSERT_TRUE(out.view.solved) << out.view.message;
  ASSERT_FALSE(out.view.rows.empty());
  const vd::ResultRow& m = out.view.rows[0];
  EXPECT_EQ(m.name, "M");
  // 250 / 300 = 0.8333..., shown to six digits; the unit "1" is shown as empty.
  EXPECT_EQ(m.display_value, "0.833333");  // 250/300
  EXPECT_EQ(m.unit, "");
  EXPECT_GE(out.view.elapsed_ms, 0.0);

  // Blanking v removes it from the request, so the engine asks for input and no rows are read.
  r.inputs[1].value = "";
  vd::ComputeOutput missing = vd::compute::compute(tf::INSTALLED_MODELS[0], r);
  EXPECT_EQ(missing.view.outcome, vo::Outcome::NeedsInput);
  EXPECT_TRUE(missing.view.rows.empty());
}

// A surface temperature typed with its unit computes as the number with
// that unit does, to the last digit; a unit of another kind is refused
// with the engine's sentence, which quotes the unit once.
TEST(Compute, AValueTypedWithItsUnitComputesAsTheNumberInThatUnit) {
  // The reference is "80" typed beside a "°C" box. Each typed variant, even one beside a "K" or
  // empty box, must copy out the same digits, because the typed unit wins over the box.
  auto form = vd::data::load_capability("newton_cooling");
  ASSERT_TRUE(form);
  vd::InputField* ts = nullptr;
  for (auto& f : form->inputs)
    if (f.symbol == "Ts") ts = &f;
  ASSERT_TRUE(ts);
  ts->value = "80";
  ts->unit = "°C";
  const vd::ComputeOutput plain = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
  ASSERT_TRUE(plain.view.solved) << plain.view.message;
  const std::pair<const char*, const char*> typed[] = {{"80 °C", "°C"}, {"80°C", "°C"}, {"80 °C", "K"}, {"80°C", ""}};
  for (const auto& [value, unit] : typed) {
    ts->value = value;
    ts->unit = unit;
    const vd::ComputeOutput out = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
    ASSERT_TRUE(out.view.solved) << value << " | " << unit << ": " << out.view.message;
    EXPECT_EQ(out.view.rows[0].copy_value, plain.view.rows[0].copy_value) << value << " | " << unit;
  }
  // "80 kg" carries a unit of another kind than the temperature, so the engine refuses it as
  // invalid input.
  ts->value = "80 kg";
  ts->unit = "°C";
  const vd::ComputeOutput wrong = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
  EXPECT_EQ(wrong.view.outcome, vo::Outcome::InvalidInput);
  EXPECT_NE(wrong.view.message.find("'kg'"), std::string::npos) << wrong.view.message;
  // The unit box's °C is not read, nor quoted as the refused unit.
  EXPECT_EQ(wrong.view.message.find("'°C'"), std::string::npos) << wrong.view.message;
  EXPECT_EQ(wrong.view.message.find("kg °C"), std::string::npos) << wrong.view.message;
}

}  // namespace

namespace {

// Every worked example of the installed model computes, and its explanation
// template fills from the answer.
TEST(Compute, EveryWorkedExampleSolvesAndIsExplained) {
  // Walks every capability listed in the installed model's index and computes its worked example
  // as loaded.
  std::size_t computed = 0;
  for (const vd::IndexTopic& topic : vd::model_index().at(0).topics) {
    for (const vd::IndexCap& cap : topic.caps) {
      auto form = vd::data::load_capability(cap.key);
      ASSERT_TRUE(form) << cap.key;
      vd::ComputeOutput out = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
      EXPECT_TRUE(out.view.solved) << cap.key << ": " << out.view.message;
      EXPECT_FALSE(out.view.rows.empty()) << cap.key;
      // effectiveness_parallel_flow is the one capability with a display record but no explanation
      // entry (see the DisplayData test), so none is expected.
      if (cap.key == "effectiveness_parallel_flow") {
        EXPECT_FALSE(out.view.explanation);
      } else {
        EXPECT_TRUE(out.view.explanation) << cap.key;
      }
      ++computed;
    }
  }
  EXPECT_GT(computed, 0u);  // the index lists worked examples at all
}

}  // namespace
