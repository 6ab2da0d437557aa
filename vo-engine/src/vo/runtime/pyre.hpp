// Script-style regular expressions on top of PCRE2.
//
// A pattern written in the script dialect is rewritten into PCRE2's dialect
// (the meaning of "$" and "\Z", literal braces and brackets, "{,n}"),
// compiled into four programs and cached per thread under (source, flags).
// Offers compile, split (with groups), whole-text match, and the groups of a
// match, both on plain texts (for native callers such as input coercion) and
// on runtime values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vo/runtime/py.hpp"

struct pcre2_real_code_8;

namespace vo {

// Flag bits accepted by re_compile.
inline constexpr int64_t RE_IGNORECASE = 2;  // I
inline constexpr int64_t RE_MULTILINE = 8;   // M
inline constexpr int64_t RE_DOTALL = 16;     // S
inline constexpr int64_t RE_VERBOSE = 64;    // X

// One compiled PCRE2 program, owned (move-only).
class ReProgram {
 public:
  ReProgram() = default;
  explicit ReProgram(pcre2_real_code_8* code) : code_(code) {}
  ReProgram(ReProgram&& other) noexcept : code_(other.code_) { other.code_ = nullptr; }
  ReProgram& operator=(ReProgram&& other) noexcept;
  ReProgram(const ReProgram&) = delete;
  ReProgram& operator=(const ReProgram&) = delete;
  ~ReProgram();
  pcre2_real_code_8* get() const { return code_; }

 private:
  pcre2_real_code_8* code_ = nullptr;
};

struct ReNamedGroup {
  std::string name;
  uint32_t number = 0;
};

// Byte span of one group; `present` is false when the group took no part.
struct ReSpan {
  bool present = false;
  size_t start = 0;
  size_t end = 0;
};

struct CompiledPattern {
  ReProgram search;                        // prefix + rewritten
  ReProgram start_anchored;                // prefix + \A(?: rewritten )
  ReProgram whole_text;                    // prefix + \A(?: rewritten )\z
  ReProgram end_anchored;                  // prefix + (?: rewritten )\z
  std::string source;                      // the pattern as given
  std::vector<ReNamedGroup> named_groups;  // in group order
  int64_t flags = 0;
  uint32_t group_count = 0;  // capture groups, group 0 not counted
};

// The result of one match, behind a Match value. The subject is the caller's
// text, shared, not copied; spans are byte offsets into it.
struct MatchRecord {
  std::vector<ReSpan> spans;  // groups 0..group count
  std::vector<ReNamedGroup> named_groups;
  Rc<std::string> subject;
};

// ---------------------------------------------------------------------------
// Runtime-level functions

// The compiled pattern for (pattern, flags) from this thread's cache, compiled
// and cached on first use. Errors: Unsupported "re flags {flags}" for a bit
// other than I, M, S, X; Other "re.error: {}" for a backslash at the end or a
// pattern the engine refuses. A failure caches nothing.
PyResult<Rc<CompiledPattern>> re_compile(std::string_view pattern, int64_t flags = 0);

// A Pattern value over a compiled pattern.
PyValue pattern_value(const Rc<CompiledPattern>& pattern);

// The pieces of `text` between the matches of the search program, each match
// followed by its groups 1..n (None for a group that took no part), and the
// piece after the last match: a List of Str and None. Errors: Other
// "re.error: {}" when the engine fails while matching; Unsupported
// "re.split result too large" when the pieces would exceed the output bound.
PyResult<PyValue> re_split(const CompiledPattern& pattern, std::string_view text);

// Matches the whole of `text` (a Str value, shared by the match): a Match
// value, None when the text does not match as a whole, Other "re.error: {}"
// when the engine fails, Type "expected string" when `text` is not a Str.
PyResult<PyValue> pattern_match(const CompiledPattern& pattern, const PyValue& text);

// Groups 1..n of a match: a Tuple of Str (the group's text) and None.
PyValue match_groups(const MatchRecord& match);

// One group by number (Int, 0 the whole match) or by name (Str): its text,
// None when it took no part; Index for an unknown name, a number out of range
// or a key of any other kind (Bool too).
PyResult<PyValue> match_group(const MatchRecord& match, const PyValue& key);

// ---------------------------------------------------------------------------
// Plain-text functions for native callers (same cache, same dialect)

using ReGroups = std::vector<std::optional<std::string>>;

// Whether the pattern matches the whole text.
PyResult<bool> re_fullmatch(std::string_view pattern, std::string_view text, int64_t flags = 0);

// Groups 1..n of a whole-text match, or nothing when the text does not match.
PyResult<std::optional<ReGroups>> re_fullmatch_groups(std::string_view pattern, std::string_view text,
                                                      int64_t flags = 0);

// The split pieces as plain texts (nothing for a group that took no part).
PyResult<ReGroups> re_split_text(std::string_view pattern, std::string_view text, int64_t flags = 0);

// ---------------------------------------------------------------------------
// The PCRE2 layer underneath

// Outcome of the layer below: on failure `message` holds the whole message
// ("re.error: ..." or "re flags ...") and `unsupported` tells a refused flag
// set from an engine or rewrite failure.
struct ReFailure {
  bool unsupported = false;
  std::string message;
};

// Rewrites a script-dialect pattern into PCRE2's dialect; `multiline` keeps
// "$" as it stands. Gives nothing and fills `failure` for a backslash at the
// end of the pattern.
std::optional<std::string> re_rewrite(std::string_view pattern, bool multiline, ReFailure* failure);

// The flag prefix: empty for no flags, else "(?" + the letters i, m, s, x of
// the set flags + ")".
std::string re_prefix(int64_t flags);

// Builds the four programs of a pattern without consulting the cache. Fills
// `failure` and gives false for refused flags (unsupported), a backslash at
// the end, or a program PCRE2 refuses.
bool re_build_pattern(std::string_view pattern, int64_t flags, CompiledPattern& out, ReFailure* failure);

// Calls `on_match` with the group spans of each successive non-overlapping
// match of the search program, left to right, until it returns false. After
// an empty match the next match may not be empty at the same position.
// Gives false with `failure` filled when the engine fails while matching
// (a backtracking limit, text that is not UTF-8).
bool re_for_each_match(const CompiledPattern& pattern, std::string_view subject,
                       const std::function<bool(const std::vector<ReSpan>&)>& on_match, ReFailure* failure);

// Runs the whole-text program: the spans of groups 0..group count, or nothing
// when the text does not match; `*error` is set (and `failure` filled) when
// the engine fails.
std::optional<std::vector<ReSpan>> re_match_whole(const CompiledPattern& pattern, std::string_view subject,
                                                  ReFailure* failure, bool* error);

// Successful compiles on the calling thread so far (the cache's misses).
uint64_t re_compiles_on_this_thread();

}  // namespace vo
