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
    ReProgram search;          // prefix + rewritten
    ReProgram start_anchored;  // prefix + \A(?: rewritten )
    ReProgram whole_text;      // prefix + \A(?: rewritten )\z
    ReProgram end_anchored;    // prefix + (?: rewritten )\z
    std::string source;        // the pattern as given
    std::vector<ReNamedGroup> named_groups;  // in group order
    int64_t flags = 0;
    uint32_t group_count = 0;  // capture groups, group 0 not counted
};

// Outcome of the text-level functions: on failure `error` holds the whole
// message ("re.error: ..." and the like) and `unsupported` tells a refused
// flag set or a limit from an engine failure.
struct ReFailure {
    bool unsupported = false;
    std::string message;
};

// Rewrites a script-dialect pattern into PCRE2's dialect. Gives nothing and
// fills `failure` for a backslash at the end of the pattern.
std::optional<std::string> re_rewrite(std::string_view pattern, bool multiline,
                                      ReFailure* failure);

// The flag prefix: empty for no flags, else "(?" + the letters i, m, s, x of
// the set flags + ")".
std::string re_prefix(int64_t flags);

// Builds the four programs of a pattern without consulting the cache. Fills
// `failure` and gives false for refused flags (unsupported), a backslash at
// the end, or a program PCRE2 refuses.
bool re_build_pattern(std::string_view pattern, int64_t flags, CompiledPattern& out,
                      ReFailure* failure);

// Calls `on_match` with the group spans of each successive non-overlapping
// match of the search program, left to right, until it returns false. After
// an empty match the next match may not be empty at the same position.
// Gives false with `failure` filled when the engine fails while matching
// (a backtracking limit, text that is not UTF-8).
bool re_for_each_match(const CompiledPattern& pattern, std::string_view subject,
                       const std::function<bool(const std::vector<ReSpan>&)>& on_match,
                       ReFailure* failure);

// Runs the whole-text program: the spans of groups 0..group count, or nothing
// when the text does not match; `*error` is set (and `failure` filled) when
// the engine fails.
std::optional<std::vector<ReSpan>> re_match_whole(const CompiledPattern& pattern,
                                                  std::string_view subject, ReFailure* failure,
                                                  bool* error);

// Successful compiles on the calling thread so far (the cache's misses).
uint64_t re_compiles_on_this_thread();

}  // namespace vo
