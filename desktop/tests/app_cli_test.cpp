/*
 * Checks command-line parsing and its option precedence, the program's name, usage and version
 * lines, outcome headings, timing and value formatting, digit grouping, page column sizes, theme
 * choice, and that the example question is documented and solved by the thermofluids pack.
 */
#include <gtest/gtest.h>

#include "vd/shell/app.hpp"
#include "vd/shell/app_cli.hpp"
#include "vd/shell/app_frame.hpp"
#include "vd/shell/app_names.hpp"
#include "tf/model.hpp"
#include "vo/engine/pack.hpp"
#include "vo/reader/ask_driver.hpp"

namespace vd {
namespace {

using A = CommandLine::Action;

// The cases show that Version and Help outrank Selftest in either position, and that any action
// other than Window drops the values. An option with no value is ignored, --theme takes "--ask" as
// its value while --ask still takes "q", the first of two --open wins, and a stray word is
// skipped.
TEST(AppCli, OptionPrecedenceAndValues) {
  struct Case {
    std::vector<std::string> args;
    A action;
    std::optional<std::string> open, theme, ask;
  } cases[] = {
      {{"--open", "thermofluids/drag_force", "--version"}, A::Version, {}, {}, {}},
      {{"-h", "--selftest"}, A::Help, {}, {}, {}},
      {{"--selftest", "-V"}, A::Version, {}, {}, {}},
      {{"--selftest"}, A::Selftest, {}, {}, {}},
      {{"--open"}, A::Window, {}, {}, {}},
      {{"--theme", "--ask", "q"}, A::Window, {}, "--ask", "q"},
      {{"--open", "a", "--open", "b"}, A::Window, "a", {}, {}},
      {{"stray", "--theme", "dark"}, A::Window, {}, "dark", {}},
      {{}, A::Window, {}, {}, {}},
  };
  for (const auto& c : cases) {
    CommandLine cl = parse_command_line(c.args);
    EXPECT_EQ(cl.action, c.action);
    EXPECT_EQ(cl.open_value, c.open);
    EXPECT_EQ(cl.theme_value, c.theme);
    EXPECT_EQ(cl.ask_value, c.ask);
  }
}

TEST(AppCli, NamesAndTexts) {
  EXPECT_EQ(program_name(), "velmor-thermofluids");
  EXPECT_EQ(usage_line(),
            "usage: velmor-thermofluids [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | "
            "--selftest | --version\n");
  const std::string v = version_line();
  // The version line is the title, the version and the model name, ending in a newline.
  EXPECT_EQ(v, app_title() + " 1.2.0 (model thermofluids)\n");
  // A match of rfind at position 0 means the line starts with "Velmor".
  EXPECT_EQ(v.rfind("Velmor", 0), 0u);
}

TEST(AppTexts, HeadingsTimingAndCuts) {
  EXPECT_EQ(outcome_heading(vo::Outcome::Solved), "Answer");
  EXPECT_EQ(outcome_heading(vo::Outcome::NeedsInput), "A value is missing");
  EXPECT_EQ(outcome_heading(vo::Outcome::InvalidInput), "An input cannot be used");
  EXPECT_EQ(outcome_heading(vo::Outcome::Ambiguous), "More than one reading");
  EXPECT_EQ(outcome_heading(vo::Outcome::OutOfScope), "Outside this model");
  EXPECT_EQ(outcome_heading(vo::Outcome::UnrecognizedFormat), "Not understood");
  EXPECT_EQ(outcome_heading(vo::Outcome::InternalError), "Not computed");
  // Below 1 ms two decimals are shown, from 1 ms to below 100 ms one decimal, and from 100 ms
  // none, as the cases from 0.004 to 731 show.
  EXPECT_EQ(timing_text(0.5), "0.50 ms");
  EXPECT_EQ(timing_text(0.004), "0.00 ms");
  EXPECT_EQ(timing_text(1.0), "1.0 ms");
  EXPECT_EQ(timing_text(9.87), "9.9 ms");
  EXPECT_EQ(timing_text(100.0), "100 ms");
  EXPECT_EQ(timing_text(731.0), "731 ms");
  const std::string v1501(1501, '7');
  // A value longer than 1500 characters keeps its first 1500, then a space and an ellipsis.
  EXPECT_EQ(shown_value(v1501), std::string(1500, '7') + " …");
  EXPECT_EQ(shown_value(std::string(1500, '7')), std::string(1500, '7'));
  std::string greek;
  for (int i = 0; i < 1501; ++i) greek += "π";
  // The cut counts characters, not bytes: 1500 two-byte π plus a space and the three-byte ellipsis
  // give 3004 bytes.
  EXPECT_EQ(shown_value(greek).size(), 1500u * 2 + 4);
}

TEST(AppTexts, GroupDigitsColumnsAndThemeChoice) {
  EXPECT_EQ(group_digits(99), "99");
  EXPECT_EQ(group_digits(1234), "1,234");
  EXPECT_EQ(group_digits(1234567), "1,234,567");
  EXPECT_EQ(group_digits(100000), "100,000");
  Column c = page_column(160.0f);
  // 146 wide on a 160 page leaves 7 on each side; at 1600 the width stops at 1180, leaving (1600 -
  // 1180) / 2 = 210.
  EXPECT_FLOAT_EQ(c.width, 146.0f);
  EXPECT_FLOAT_EQ(c.margin, 7.0f);
  Column wide = page_column(1600.0f);
  EXPECT_FLOAT_EQ(wide.width, 1180.0f);
  EXPECT_FLOAT_EQ(wide.margin, 210.0f);
  // "dark" and "light" override the second argument; any other value, or none, falls back to it.
  EXPECT_TRUE(choose_dark(std::string("dark"), false));
  EXPECT_FALSE(choose_dark(std::string("light"), true));
  EXPECT_TRUE(choose_dark(std::string("--ask"), true));
  EXPECT_FALSE(choose_dark(std::nullopt, false));
}

// The question box's example is a documented question that the installed
// model solves when it is asked as shown.
TEST(AppTexts, HintQuestionIsSolvedByTheModel) {
  const vo::Pack& pack = tf::thermofluids_pack();
  bool documented = false;
  const vo::Json questions = pack.forms.root().to_json();
  // Documented when any form's "q" equals the example exactly.
  for (const vo::Json& form : questions.items()) documented = documented || vo::json_string(form, "q") == kExampleQuestion;
  EXPECT_TRUE(documented);
  const vo::Json r = vo::ask(pack, kExampleQuestion);
  // The whole answer is printed when the outcome is not SOLVED.
  EXPECT_EQ(vo::json_string(r, "outcome"), "SOLVED") << r.dump();
  // The hint must begin with this 19-character prefix.
  EXPECT_EQ(std::string_view(kQuestionHint).substr(0, 19), "Ask in words, e.g. ");
}

}  // namespace
}  // namespace vd
