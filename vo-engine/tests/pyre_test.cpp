// Regular expressions: dialect rewrites, compile errors, split with groups,
// whole-text match. Expected pieces were checked against python3's re module.
#include "vo/runtime/pyre.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vo {
namespace {

using Pieces = std::vector<std::optional<std::string>>;

// Splits with the text-level iteration (pieces between matches plus groups).
Pieces split_text(const std::string& pattern, const std::string& text, int64_t flags = 0) {
  // Rebuilds a Python-style split. For each match it appends the text since the previous match
  // end, then every capture group (nullopt when absent), and finally the tail after the last
  // match. For example, "[;,]\s*" on "1, 2;3" matches ", " at 1..3 and ";" at 4..5, giving "1",
  // "2", "3". An empty text gives the single piece "".
  CompiledPattern cp;
  ReFailure f;
  EXPECT_TRUE(re_build_pattern(pattern, flags, cp, &f)) << f.message;
  Pieces out;
  size_t last = 0;
  bool ok = re_for_each_match(
      cp, text,
      [&](const std::vector<ReSpan>& s) {
        // s[0] is the whole match. The piece runs from last up to its start, so it is empty when
        // two matches touch.
        out.push_back(text.substr(last, s[0].start - last));
        for (size_t g = 1; g < s.size(); ++g) {
          if (s[g].present)
            out.push_back(text.substr(s[g].start, s[g].end - s[g].start));
          else
            out.push_back(std::nullopt);
        }
        last = s[0].end;
        return true;
      },
      &f);
  EXPECT_TRUE(ok) << f.message;
  out.push_back(text.substr(last));
  return out;
}

// Reports only whether the whole text matched. The error flag separates an engine failure from a
// plain miss, and it must stay false here.
bool whole(const std::string& pattern, const std::string& text, int64_t flags = 0) {
  CompiledPattern cp;
  ReFailure f;
  EXPECT_TRUE(re_build_pattern(pattern, flags, cp, &f)) << pattern << ": " << f.message;
  bool error = false;
  auto m = re_match_whole(cp, text, &f, &error);
  EXPECT_FALSE(error) << f.message;
  return m.has_value();
}

// re_rewrite turns Python syntax into the engine's. Outside multi-line mode, $ becomes end of text
// or a point before one final newline, \Z becomes \z, and x{,n} gains the 0. Braces that do not
// form a count, a leading ] in a class and a [ inside a class are escaped as literals. Class
// contents such as [\Z] and [$] are left untouched.
TEST(PyReRewrite, DialectDifferences) {
  struct Case {
    const char* in;
    bool multiline;
    const char* out;
  } cases[] = {
      {"a$", false, "a(?:\\z|(?=\\n\\z))"},
      {"a$", true, "a$"},
      {"a\\Z", false, "a\\z"},
      {"[\\Z]", false, "[\\Z]"},
      {"x{,2}", false, "x{0,2}"},
      {"x{2}", false, "x{2}"},
      {"x{2,}", false, "x{2,}"},
      {"x{2,5}", false, "x{2,5}"},
      {"x{}", false, "x\\{\\}"},
      {"x{,}", false, "x\\{,\\}"},
      {"x{ 3}", false, "x\\{ 3\\}"},
      {"x{a}", false, "x\\{a\\}"},
      {"a}", false, "a\\}"},
      {"[]a]", false, "[\\]a]"},
      {"[^]a]", false, "[^\\]a]"},
      {"[[]", false, "[\\[]"},
      {"[$]$", false, "[$](?:\\z|(?=\\n\\z))"},
      {"\\$\\{", false, "\\$\\{"},
  };
  for (const Case& c : cases) {
    ReFailure f;
    auto r = re_rewrite(c.in, c.multiline, &f);
    ASSERT_TRUE(r.has_value()) << c.in;
    EXPECT_EQ(*r, c.out) << c.in;
  }
}

// The rewrite reports this error itself. Building gives the same message with unsupported false,
// which marks a faulty pattern rather than a feature the engine lacks.
TEST(PyReRewrite, TrailingBackslashIsAnError) {
  ReFailure f;
  EXPECT_FALSE(re_rewrite("ab\\", false, &f).has_value());
  EXPECT_EQ(f.message, "re.error: bad escape (end of pattern)");
  CompiledPattern cp;
  EXPECT_FALSE(re_build_pattern("ab\\", 0, cp, &f));
  EXPECT_FALSE(f.unsupported);
  EXPECT_EQ(f.message, "re.error: bad escape (end of pattern)");
}

// re_prefix spells the flags as one inline group with letters in i, m, s, x order. Flag 1,
// negative values and any value that includes 32 are refused as unsupported, and the message shows
// the whole value: 2 | 32 reads 34.
TEST(PyReBuild, FlagsAndPrefix) {
  EXPECT_EQ(re_prefix(0), "");
  EXPECT_EQ(re_prefix(RE_VERBOSE | RE_IGNORECASE | RE_DOTALL | RE_MULTILINE), "(?imsx)");
  CompiledPattern cp;
  ReFailure f;
  EXPECT_FALSE(re_build_pattern("a", 1, cp, &f));
  EXPECT_TRUE(f.unsupported);
  EXPECT_EQ(f.message, "re flags 1");
  EXPECT_FALSE(re_build_pattern("a", -2, cp, &f));
  EXPECT_EQ(f.message, "re flags -2");
  EXPECT_FALSE(re_build_pattern("a", 2 | 32, cp, &f));
  EXPECT_EQ(f.message, "re flags 34");
}

TEST(PyReBuild, EngineRefusalsCarryTheEngineMessage) {
  // [\Z] passes the rewrite unchanged and is then rejected by the engine like the others. Each
  // message must carry engine text after the re.error prefix.
  for (const char* bad : {"[\\Z]", "(a", "a)", "*a", "(?P<1>a)", "a\\C"}) {
    CompiledPattern cp;
    ReFailure f;
    EXPECT_FALSE(re_build_pattern(bad, 0, cp, &f)) << bad;
    EXPECT_FALSE(f.unsupported);
    EXPECT_EQ(f.message.rfind("re.error: ", 0), 0u) << f.message;
    EXPECT_GT(f.message.size(), std::string("re.error: ").size());
  }
}

TEST(PyReBuild, GroupsAndNames) {
  CompiledPattern cp;
  ReFailure f;
  // The (?:b) group is not counted, so the count is 3. Named groups are listed in pattern order
  // with group numbers 1 and 3, not sorted by name. source keeps the pattern as given, not the
  // rewritten form.
  ASSERT_TRUE(re_build_pattern("(?P<zeta>a)(?:b)(c)(?P<alpha>d)", 0, cp, &f)) << f.message;
  EXPECT_EQ(cp.group_count, 3u);
  ASSERT_EQ(cp.named_groups.size(), 2u);
  EXPECT_EQ(cp.named_groups[0].name, "zeta");
  EXPECT_EQ(cp.named_groups[0].number, 1u);
  EXPECT_EQ(cp.named_groups[1].name, "alpha");
  EXPECT_EQ(cp.named_groups[1].number, 3u);
  EXPECT_EQ(cp.source, "(?P<zeta>a)(?:b)(c)(?P<alpha>d)");
}

// "a$" on "xa\nya" matches only the last a, giving "xa\ny" and "". On "xa\n" it matches the a
// before the final newline, giving "x" and "\n". For "x*" on "axbc" the matches are the empty ones
// at 0, 2, 3 and 4 plus "x" at 1..2, which yields "", "a", "", "b", "c" and the tail "".
TEST(PyReSplit, PiecesAndGroups) {
  struct Case {
    const char* pattern;
    const char* text;
    int64_t flags;
    Pieces want;
  } cases[] = {
      {"a$", "xa\nya", 0, {"xa\ny", ""}},
      {"a$", "xa\n", 0, {"x", "\n"}},
      {"a$", "xa\nya", RE_MULTILINE, {"x", "\ny", ""}},
      {"a\\Z", "xa\n", 0, {"xa\n"}},
      // Multi-line mode switched on inside the pattern.
      {"(?m)a$", "xa\nya\n", 0, {"x", "\ny", "\n"}},
      {"(?im)A$", "xa\nya", 0, {"x", "\ny", ""}},
      {"(?s)a$", "xa\nya", 0, {"xa\ny", ""}},
      {"a$", "xa\nya\n", 0, {"xa\ny", "\n"}},
      {"[;,]\\s*", "1, 2;3", 0, {"1", "2", "3"}},
      {"[;,]\\s*", "a,,b", 0, {"a", "", "b"}},
      {"[;,]\\s*", "a,", 0, {"a", ""}},
      {"[;,]\\s*", "", 0, {""}},
      {"(\\d)", "a1b", 0, {"a", "1", "b"}},
      {"(a)|b", "xbyaz", 0, {"x", std::nullopt, "y", "a", "z"}},
      {"(?P<n>b)(c)?", "abd", 0, {"a", "b", std::nullopt, "d"}},
      // Empty matches: never two at the same place.
      {"x*", "axbc", 0, {"", "a", "", "b", "c", ""}},
      {"^", "a\nb\n", RE_MULTILINE, {"", "a\n", "b\n", ""}},
      // UTF-8 and Unicode classes: \s takes the no-break space.
      {"\\s+",
       "a\xc2\xa0"
       "b",
       0,
       {"a", "b"}},
      {"\xc3\xa9", "x\xc3\xa9y\xc3\xa9", 0, {"x", "y", ""}},
      {"A", "xaya", RE_IGNORECASE, {"x", "y", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_text(c.pattern, c.text, c.flags), c.want) << c.pattern << " on " << c.text;
  }
}

// Whole-text matching must backtrack into later alternatives: "a|ab" matches "ab" because the
// first branch leaves b over. The braces and leading ] escaped by the rewrite match as literal
// characters.
TEST(PyReMatch, WholeText) {
  struct Case {
    const char* pattern;
    const char* text;
    int64_t flags;
    bool want;
  } cases[] = {
      {"x{2}", "xx", 0, true},
      {"x{2}", "xxx", 0, false},
      {"x{,2}", "", 0, true},
      {"x{,2}", "xx", 0, true},
      {"x{,2}", "xxx", 0, false},
      {"x{a}", "x{a}", 0, true},
      {"x{}", "x{}", 0, true},
      {"a}", "a}", 0, true},
      {"[]a]", "]", 0, true},
      {"[]a]", "a", 0, true},
      {"[^]a]", "b", 0, true},
      {"[^]a]", "]", 0, false},
      {"[[]", "[", 0, true},
      {"A", "a", RE_IGNORECASE, true},
      {"A", "a", 0, false},
      {"a|ab", "ab", 0, true},
      {"a$", "a\n", 0, false},  // whole text: the newline is left over
      {"a.b", "a\nb", 0, false},
      {"a.b", "a\nb", RE_DOTALL, true},
      // A verbose pattern that ends in a comment still matches.
      {"a b  # letters", "ab", RE_VERBOSE, true},
      {"(?x) a b # letters", "ab", 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(whole(c.pattern, c.text, c.flags), c.want) << c.pattern << " on " << c.text;
  }
}

// Forty a's followed by ! make "(a+)+$" try exponentially many splits. The match limit turns this
// into error set plus a re.error message, which differs from an empty result with no error.
// Invalid UTF-8 fails both whole matching and iteration.
TEST(PyReMatch, EngineFailuresAreErrors) {
  CompiledPattern cp;
  ReFailure f;
  // Catastrophic backtracking ends at the match limit.
  ASSERT_TRUE(re_build_pattern("(a+)+$", 0, cp, &f));
  bool error = false;
  std::string text(40, 'a');
  text += '!';
  auto m = re_match_whole(cp, text, &f, &error);
  EXPECT_FALSE(m.has_value());
  EXPECT_TRUE(error);
  EXPECT_EQ(f.message.rfind("re.error: ", 0), 0u);
  // A subject that is not UTF-8.
  ASSERT_TRUE(re_build_pattern("a", 0, cp, &f));
  error = false;
  m = re_match_whole(cp, "\xff", &f, &error);
  EXPECT_TRUE(error);
  EXPECT_FALSE(re_for_each_match(
      cp, "a\xff", [](const std::vector<ReSpan>&) { return true; }, &f));
}

// ---------------------------------------------------------------------------
// Runtime values

const char* kListSeparator = "[;,]\\s*";
// Two tokens of non-space characters joined by one separator from a bracket class that holds '-'
// and a multi-byte UTF-8 character. These are followed by an optional signed run of digits and
// dots with an optional e exponent, and surrounding spaces are allowed. kEdgeSpace has the same
// shape with whitespace as the separator.
const char* kEdgeDash =
    "\\s*([^\\s\\-\xe2\x80\x93]+)\\s*[-\xe2\x80\x93]\\s*([^\\s\\-\xe2\x80\x93]+)(?:\\s+([-+\xe2\x88\x92]?["
    "\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
const char* kEdgeSpace = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\xe2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

// Compiles through the per-thread cache. On failure it records the error text and returns an empty
// Rc.
Rc<CompiledPattern> compiled(const char* pattern, int64_t flags = 0) {
  PyResult<Rc<CompiledPattern>> r = re_compile(pattern, flags);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_text());
  return r.ok() ? *r : Rc<CompiledPattern>();
}

// Texts of a List/Tuple of Str and None ("<None>").
std::vector<std::string> texts(const PyValue& v) {
  std::vector<std::string> out;
  // Any item that is not a Str, None included, shows as "<None>".
  for (const PyValue& item : v.items()) out.push_back(item.is(PyValue::Str) ? item.str() : "<None>");
  return out;
}

// re_compiles_on_this_thread counts actual compiles. The second identical request returns the same
// object without counting, and the IGNORECASE request adds one. The other thread builds a distinct
// object and its own count reaches 1, which leaves this thread at before + 2.
TEST(PyReValues, CompileUsesThePerThreadCache) {
  uint64_t before = re_compiles_on_this_thread();
  Rc<CompiledPattern> a = compiled("cache-probe-(\\d+)");
  Rc<CompiledPattern> b = compiled("cache-probe-(\\d+)");
  EXPECT_TRUE(a.same(b));
  EXPECT_EQ(re_compiles_on_this_thread(), before + 1);
  // Other flags are another entry.
  Rc<CompiledPattern> c = compiled("cache-probe-(\\d+)", RE_IGNORECASE);
  EXPECT_FALSE(a.same(c));
  EXPECT_EQ(c->flags, RE_IGNORECASE);
  // Another thread compiles its own copy.
  const CompiledPattern* other = nullptr;
  uint64_t other_compiles = 0;
  std::thread t([&] {
    PyResult<Rc<CompiledPattern>> r = re_compile("cache-probe-(\\d+)", 0);
    if (r.ok()) other = r->get();
    other_compiles = re_compiles_on_this_thread();
  });
  t.join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, a.get());
  EXPECT_EQ(other_compiles, 1u);
  EXPECT_EQ(re_compiles_on_this_thread(), before + 2);
}

TEST(PyReValues, CompileErrors) {
  uint64_t before = re_compiles_on_this_thread();
  struct Case {
    const char* pattern;
    int64_t flags;
    PyError want;
  } cases[] = {
      {"a", 1, PyError::unsupported("re flags 1")},
      {"a", -1, PyError::unsupported("re flags -1")},
      {"a", 128, PyError::unsupported("re flags 128")},
      {"abc\\", 0, PyError::other("re.error: bad escape (end of pattern)")},
  };
  for (const Case& c : cases) {
    PyResult<Rc<CompiledPattern>> r = re_compile(c.pattern, c.flags);
    ASSERT_FALSE(r.ok()) << c.pattern;
    EXPECT_EQ(r.error(), c.want);
  }
  PyResult<Rc<CompiledPattern>> r = re_compile("[\\Z]", 0);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, PyError::Other);
  EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u);
  // Failures cache nothing: compiling again fails again.
  EXPECT_FALSE(re_compile("[\\Z]", 0).ok());
  EXPECT_EQ(re_compiles_on_this_thread(), before);
}

// re_split gives a List of Str, with None for groups that took no part in the match. The "(a+)+b"
// case backtracks on forty a's until the match limit trips.
TEST(PyReValues, SplitGivesStrAndNone) {
  struct Case {
    const char* pattern;
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {kListSeparator, "1, 2;3", {"1", "2", "3"}},
      {kListSeparator, "a,,b", {"a", "", "b"}},
      {kListSeparator, "a,", {"a", ""}},
      {"(\\d)", "a1b", {"a", "1", "b"}},
      {"(a)|b", "xbyaz", {"x", "<None>", "y", "a", "z"}},
  };
  for (const Case& c : cases) {
    Rc<CompiledPattern> p = compiled(c.pattern);
    PyResult<PyValue> r = re_split(*p, c.text);
    ASSERT_TRUE(r.ok()) << c.pattern;
    ASSERT_TRUE(r->is(PyValue::List));
    EXPECT_EQ(texts(*r), c.want) << c.pattern << " on " << c.text;
  }
  // A match-time failure is an error, with no partial list.
  Rc<CompiledPattern> p = compiled("(a+)+b");
  PyResult<PyValue> r = re_split(*p, std::string(40, 'a') + "!b");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, PyError::Other);
  EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u);
}

TEST(PyReValues, WholeTextMatchAndGroups) {
  // pattern_match needs the whole subject to fit. "A B" fits kEdgeSpace with the optional number
  // absent, so group 3 is None. "A B C" does not fit, because C is not a number, so the result is
  // None instead of a Match.
  Rc<CompiledPattern> space = compiled(kEdgeSpace);
  PyValue subject = str_new("A B");
  PyResult<PyValue> m = pattern_match(*space, subject);
  ASSERT_TRUE(m.ok());
  ASSERT_TRUE(m->is(PyValue::Match));
  const MatchRecord& rec = m->match();
  EXPECT_TRUE(rec.subject.get() == &subject.str());  // shared, not copied
  PyValue groups = match_groups(rec);
  ASSERT_TRUE(groups.is(PyValue::Tuple));
  EXPECT_EQ(texts(groups), (std::vector<std::string>{"A", "B", "<None>"}));

  // Group keys must be ints from 0 to group_count: 0 is the whole match, and 3 exists but is
  // absent. 4, -1, True, 1.0 and an unknown name are all index errors, so True and 1.0 are not
  // read as 1.
  struct Key {
    PyValue key;
    const char* want;  // nullptr: None; "!": Index error
  } keys[] = {
      {PyValue::from_int(0), "A B"},   {PyValue::from_int(1), "A"},     {PyValue::from_int(2), "B"},
      {PyValue::from_int(3), nullptr}, {PyValue::from_int(4), "!"},     {PyValue::from_int(-1), "!"},
      {PyValue::from_bool(true), "!"}, {PyValue::from_float(1.0), "!"}, {str_new("x"), "!"},
  };
  for (const Key& k : keys) {
    PyResult<PyValue> g = match_group(rec, k.key);
    if (k.want && std::string(k.want) == "!") {
      ASSERT_FALSE(g.ok());
      EXPECT_EQ(g.error(), PyError::index_error());
    } else if (!k.want) {
      ASSERT_TRUE(g.ok());
      EXPECT_TRUE(g->is(PyValue::None));
    } else {
      ASSERT_TRUE(g.ok());
      ASSERT_TRUE(g->is(PyValue::Str));
      EXPECT_EQ(g->str(), k.want);
    }
  }

  PyResult<PyValue> none = pattern_match(*space, str_new("A B C"));
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->is(PyValue::None));
  PyResult<PyValue> not_text = pattern_match(*space, PyValue::from_int(1));
  ASSERT_FALSE(not_text.ok());
  EXPECT_EQ(not_text.error().kind, PyError::Type);
}

TEST(PyReValues, NamedGroups) {
  // The optional value group takes no part in matching "k=", so it is None. Group names are looked
  // up case-sensitively.
  Rc<CompiledPattern> p = compiled("(?P<name>[a-z]+)=(?P<value>\\d+)?");
  PyResult<PyValue> m = pattern_match(*p, str_new("k="));
  ASSERT_TRUE(m.ok());
  ASSERT_TRUE(m->is(PyValue::Match));
  PyResult<PyValue> name = match_group(m->match(), str_new("name"));
  ASSERT_TRUE(name.ok());
  EXPECT_EQ(name->str(), "k");
  PyResult<PyValue> value = match_group(m->match(), str_new("value"));
  ASSERT_TRUE(value.ok());
  EXPECT_TRUE(value->is(PyValue::None));
  EXPECT_FALSE(match_group(m->match(), str_new("Name")).ok());
}

// re_fullmatch_groups takes pattern text and gives the groups or nullopt. In "A-B -2e3" the dash
// form splits at the hyphen and reads -2e3 as the number. The space form takes "A-B" as one token
// and "-2e3" as the second, with no number. Bad flags still make re_fullmatch fail.
TEST(PyReValues, EdgeFormsOnPlainText) {
  struct Case {
    const char* text;
    std::optional<ReGroups> dash, space;
  } cases[] = {
      {"A-B", ReGroups{"A", "B", std::nullopt}, std::nullopt},
      {" A \xe2\x80\x93 B 4.5 ", ReGroups{"A", "B", "4.5"}, std::nullopt},
      {"A-B -2e3", ReGroups{"A", "B", "-2e3"}, ReGroups{"A-B", "-2e3", std::nullopt}},
      {"A B \xe2\x88\x92"
       "1",
       std::nullopt,
       ReGroups{"A", "B",
                "\xe2\x88\x92"
                "1"}},
      {"A B C", std::nullopt, std::nullopt},
      {"A", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    PyResult<std::optional<ReGroups>> d = re_fullmatch_groups(kEdgeDash, c.text);
    ASSERT_TRUE(d.ok()) << c.text;
    EXPECT_EQ(*d, c.dash) << c.text;
    PyResult<std::optional<ReGroups>> s = re_fullmatch_groups(kEdgeSpace, c.text);
    ASSERT_TRUE(s.ok()) << c.text;
    EXPECT_EQ(*s, c.space) << c.text;
  }
  PyResult<bool> yes = re_fullmatch("x{,2}", "xx");
  ASSERT_TRUE(yes.ok());
  EXPECT_TRUE(*yes);
  PyResult<ReGroups> pieces = re_split_text(kListSeparator, "1; 2,3");
  ASSERT_TRUE(pieces.ok());
  EXPECT_EQ(*pieces, (ReGroups{"1", "2", "3"}));
  EXPECT_FALSE(re_fullmatch("a", "b", 1).ok());
}

}  // namespace
}  // namespace vo
