// Regular expressions: dialect rewrites, compile errors, split with groups,
// whole-text match. Expected pieces were checked against python3's re module.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pyre.hpp"

namespace vo {
namespace {

using Pieces = std::vector<std::optional<std::string>>;

// Splits with the text-level iteration (pieces between matches plus groups).
Pieces split_text(const std::string& pattern, const std::string& text, int64_t flags = 0) {
    CompiledPattern cp;
    ReFailure f;
    EXPECT_TRUE(re_build_pattern(pattern, flags, cp, &f)) << f.message;
    Pieces out;
    size_t last = 0;
    bool ok = re_for_each_match(
        cp, text,
        [&](const std::vector<ReSpan>& s) {
            out.push_back(text.substr(last, s[0].start - last));
            for (size_t g = 1; g < s.size(); ++g) {
                if (s[g].present) out.push_back(text.substr(s[g].start, s[g].end - s[g].start));
                else out.push_back(std::nullopt);
            }
            last = s[0].end;
            return true;
        },
        &f);
    EXPECT_TRUE(ok) << f.message;
    out.push_back(text.substr(last));
    return out;
}

bool whole(const std::string& pattern, const std::string& text, int64_t flags = 0) {
    CompiledPattern cp;
    ReFailure f;
    EXPECT_TRUE(re_build_pattern(pattern, flags, cp, &f)) << pattern << ": " << f.message;
    bool error = false;
    auto m = re_match_whole(cp, text, &f, &error);
    EXPECT_FALSE(error) << f.message;
    return m.has_value();
}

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

TEST(PyReRewrite, TrailingBackslashIsAnError) {
    ReFailure f;
    EXPECT_FALSE(re_rewrite("ab\\", false, &f).has_value());
    EXPECT_EQ(f.message, "re.error: bad escape (end of pattern)");
    CompiledPattern cp;
    EXPECT_FALSE(re_build_pattern("ab\\", 0, cp, &f));
    EXPECT_FALSE(f.unsupported);
    EXPECT_EQ(f.message, "re.error: bad escape (end of pattern)");
}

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
    for (const char* bad : {"[\\Z]", "(a", "a)", "*a", "(?P<1>a)"}) {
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
    ASSERT_TRUE(re_build_pattern("(?P<zeta>a)(?:b)(c)(?P<alpha>d)", 0, cp, &f)) << f.message;
    EXPECT_EQ(cp.group_count, 3u);
    ASSERT_EQ(cp.named_groups.size(), 2u);
    EXPECT_EQ(cp.named_groups[0].name, "zeta");
    EXPECT_EQ(cp.named_groups[0].number, 1u);
    EXPECT_EQ(cp.named_groups[1].name, "alpha");
    EXPECT_EQ(cp.named_groups[1].number, 3u);
    EXPECT_EQ(cp.source, "(?P<zeta>a)(?:b)(c)(?P<alpha>d)");
}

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
        {"\\s+", "a\xc2\xa0" "b", 0, {"a", "b"}},
        {"\xc3\xa9", "x\xc3\xa9y\xc3\xa9", 0, {"x", "y", ""}},
        {"A", "xaya", RE_IGNORECASE, {"x", "y", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_text(c.pattern, c.text, c.flags), c.want) << c.pattern << " on " << c.text;
    }
}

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
    EXPECT_FALSE(re_for_each_match(cp, "a\xff", [](const std::vector<ReSpan>&) { return true; }, &f));
}

}  // namespace
}  // namespace vo
