// Rewrites script-dialect patterns into PCRE2's dialect, compiles each into four programs, and
// runs them for splitting and whole-text matching. re_compile first looks in a per-thread cache
// keyed by source and flags. On a miss, re_build_pattern checks the flags and decides the meaning
// of "$" from the multiline flag or an inline (?m). It then rewrites the pattern with re_rewrite
// and compiles a search program plus three anchored wraps. Matching goes through exec, which uses
// a per-thread match context with backtracking, depth and heap limits, and through read_spans,
// which turns PCRE2's offset vector into group spans that become Str values only when returned.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "vo/runtime/pyre.hpp"
#include "vo/core/strings.hpp"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <unordered_map>

namespace vo {

// Frees the program already held before taking the other's, and nulls the other, so only one owner
// ever frees a code pointer; self-assignment leaves the program unchanged.
ReProgram& ReProgram::operator=(ReProgram&& other) noexcept {
  if (this != &other) {
    if (code_) pcre2_code_free(code_);
    code_ = other.code_;
    other.code_ = nullptr;
  }
  return *this;
}

// A moved-from or default program holds null and frees nothing.
ReProgram::~ReProgram() {
  if (code_) pcre2_code_free(code_);
}

namespace {

// Backtracking bound per match call; PCRE2 reports PCRE2_ERROR_MATCHLIMIT
// instead of running away on a catastrophic pattern.
constexpr uint32_t kMatchLimit = 10'000'000;
// Depth bound for PCRE2's backtracking, and below it a heap bound of 64 MiB given in KiB as
// pcre2_set_heap_limit takes it; exceeding any limit makes the match call fail with the engine's
// message.
constexpr uint32_t kDepthLimit = 10'000'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

// digits | digits "," | digits "," digits | "," digits
bool is_repetition_count(std::string_view s) {
  // Examples: "3", "2,5" and ",5" are counts; "", "," and "a" are not, so their braces stay
  // literal. lead and trail count the digits on each side of the one comma.
  size_t i = 0;
  size_t lead = 0;
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++lead;
  if (i == s.size()) return lead > 0;
  if (s[i] != ',') return false;
  ++i;
  size_t trail = 0;
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++trail;
  if (i != s.size()) return false;
  return lead > 0 || trail > 0;
}

std::string engine_message(int code) {
  PCRE2_UCHAR buf[256];
  // pcre2_get_error_message gives the message length, or a negative code for an unknown error
  // number or a buffer too small, in which case the bare number is reported instead.
  int n = pcre2_get_error_message(code, buf, sizeof buf);
  if (n < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

// Failures built here are never marked unsupported, so to_error turns them into Other errors.
ReFailure re_error(std::string_view what) { return ReFailure{false, "re.error: " + std::string(what)}; }

// Whether the pattern turns multi-line mode on by an inline flag group,
// "(?m)" or "(?im:...)": "(?" then flag letters among which "m" comes before
// any "-", ended by ")" or ":". PCRE2's own "$" already means "end of text
// or before a final newline" outside multi-line mode, so such patterns keep
// their "$" and the inline flag takes effect. A false hit (inside a class)
// only keeps a "$" that means the same thing.
bool sets_multiline_inline(std::string_view p) {
  // Stops two short of the end, since a "(?" there could carry no flag letter and no closing
  // character.
  for (size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i] == '\\') {
      // Skips the escaped character, so an escaped "(" never starts a flag group.
      ++i;
      continue;
    }
    if (p[i] != '(' || p[i + 1] != '?') continue;
    bool m = false;
    size_t j = i + 2;
    while (j < p.size() && std::isalpha(static_cast<unsigned char>(p[j]))) {
      if (p[j] == 'm') m = true;
      ++j;
    }
    // Example: "(?im)" and "(?m-s:" hit, while "(?i)" does not, as it has no m among its letters.
    if (m && j < p.size() && (p[j] == ')' || p[j] == ':' || p[j] == '-')) return true;
  }
  return false;
}

}  // namespace

// Copies the pattern one character at a time while tracking whether it is inside a character
// class. Escapes are handled first and copied as pairs, so an escaped "]" never closes a class.
// Outside a class, "\Z" becomes "\z", and braces that do not form a count become literal.
std::optional<std::string> re_rewrite(std::string_view p, bool multiline, ReFailure* failure) {
  std::string out;
  out.reserve(p.size() + 16);
  bool in_class = false;
  size_t i = 0;
  const size_t n = p.size();
  while (i < n) {
    char c = p[i];
    if (c == '\\') {
      // A lone trailing backslash has nothing to escape and fails the whole rewrite.
      if (i + 1 >= n) {
        if (failure) *failure = re_error("bad escape (end of pattern)");
        return std::nullopt;
      }
      char d = p[i + 1];
      if (!in_class && d == 'Z') {
        out += "\\z";
      } else {
        out += c;
        out += d;
      }
      i += 2;
      continue;
    }
    if (in_class) {
      // A "[" inside a class is escaped so PCRE2 reads it as a literal bracket rather than the
      // start of a POSIX class such as "[:alpha:]".
      if (c == '[') {
        out += "\\[";
      } else {
        out += c;
        if (c == ']') in_class = false;
      }
      ++i;
      continue;
    }
    switch (c) {
      // Without multi-line mode, "$" is spelled out as "the very end or before one final newline".
      // In multi-line mode, PCRE2's own "$" already matches before each newline, so it is kept as
      // it stands.
      case '$':
        if (multiline)
          out += '$';
        else
          out += "(?:\\z|(?=\\n\\z))";
        ++i;
        break;
      case '[':
        out += '[';
        in_class = true;
        ++i;
        // A "]" right after "[" or "[^" is a member of the class, not its end, so it is escaped
        // and the class stays open.
        if (i < n && p[i] == '^') {
          out += '^';
          ++i;
        }
        if (i < n && p[i] == ']') {
          out += "\\]";
          ++i;
        }
        break;
      case '{': {
        // Example: "a{,3}" becomes "a{0,3}" and "a{2}" is kept, while "a{x}" becomes "a\{x\}" and
        // a "{" with no "}" becomes "\{".
        size_t close = p.find('}', i + 1);
        if (close != std::string_view::npos) {
          std::string_view content = p.substr(i + 1, close - i - 1);
          if (is_repetition_count(content)) {
            out += '{';
            if (content.front() == ',') out += '0';
            out += content;
            out += '}';
            i = close + 1;
            break;
          }
        }
        out += "\\{";
        ++i;
        break;
      }
      case '}':
        // A "}" that is not the end of a count is always written as a literal.
        out += "\\}";
        ++i;
        break;
      default:
        out += c;
        ++i;
        break;
    }
  }
  return out;
}

namespace {

struct CompileContextFree {
  void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};
struct MatchContextFree {
  void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

pcre2_compile_context* compile_context() {
  // Built once per thread; a failed create leaves a null pointer, which compile_program reports as
  // out of memory. Only LF counts as a newline for this thread's programs.
  thread_local std::unique_ptr<pcre2_compile_context, CompileContextFree> ctx = [] {
    std::unique_ptr<pcre2_compile_context, CompileContextFree> c(pcre2_compile_context_create(nullptr));
    if (c) pcre2_set_newline(c.get(), PCRE2_NEWLINE_LF);
    return c;
  }();
  return ctx.get();
}

pcre2_match_context* match_context() {
  // Built once per thread and shared by each match call on it; a null context makes pcre2_match
  // fall back to PCRE2's default limits.
  thread_local std::unique_ptr<pcre2_match_context, MatchContextFree> ctx = [] {
    std::unique_ptr<pcre2_match_context, MatchContextFree> c(pcre2_match_context_create(nullptr));
    if (c) {
      pcre2_set_match_limit(c.get(), kMatchLimit);
      pcre2_set_depth_limit(c.get(), kDepthLimit);
      pcre2_set_heap_limit(c.get(), kHeapLimitKiB);
    }
    return c;
  }();
  return ctx.get();
}

// Compiles one program; on failure fills `failure` with the engine's message.
bool compile_program(const std::string& text, ReProgram& out, ReFailure* failure) {
  pcre2_compile_context* ctx = compile_context();
  if (!ctx) {
    *failure = re_error("out of memory");
    return false;
  }
  // code and offset receive the error number and position on failure; only the number reaches the
  // message.
  int code = 0;
  PCRE2_SIZE offset = 0;
  // \C (one code unit) could end a match inside a character; it is refused so
  // that every match boundary is a character boundary.
  pcre2_code* prog = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_CIRCUMFLEX | PCRE2_NEVER_BACKSLASH_C,
                                   &code, &offset, ctx);
  if (!prog) {
    *failure = re_error(engine_message(code));
    return false;
  }
  // The move assignment frees whatever program out held before.
  out = ReProgram(prog);
  return true;
}

// A wrapped program ("\A(?:" ... ")") whose pattern ends inside a verbose
// comment would swallow the closing parenthesis; when the plain wrap fails,
// the wrap is tried again with a newline before the parenthesis, which ends
// such a comment. A pattern that is wrong in itself fails both ways and
// reports the first message.
bool compile_wrapped(const std::string& prefix, const std::string& open, const std::string& body,
                     const std::string& close, ReProgram& out, ReFailure* failure) {
  // Example with the verbose flag: "a # note" wraps to "\A(?:a # note)", where the comment eats
  // the ")"; the retry "\A(?:a # note\n)" compiles.
  if (compile_program(prefix + open + body + close, out, failure)) return true;
  ReFailure second;
  if (compile_program(prefix + open + body + "\n" + close, out, &second)) return true;
  return false;
}

std::vector<ReNamedGroup> read_named_groups(const pcre2_code* code) {
  std::vector<ReNamedGroup> groups;
  uint32_t count = 0, entry_size = 0;
  PCRE2_SPTR table = nullptr;
  // Each name-table entry is entry_size bytes: the group number in two big-endian bytes, then the
  // zero-terminated name, padded to the longest name.
  if (pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count) != 0 || count == 0) return groups;
  pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t k = 0; k < count; ++k) {
    PCRE2_SPTR e = table + static_cast<size_t>(k) * entry_size;
    ReNamedGroup g;
    // Example: the bytes 0x00 0x03 followed by "year" give group 3 named "year".
    g.number = (static_cast<uint32_t>(e[0]) << 8) | e[1];
    g.name = reinterpret_cast<const char*>(e + 2);
    groups.push_back(std::move(g));
  }
  // PCRE2 keeps the table in name order; callers want group order.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ReNamedGroup& a, const ReNamedGroup& b) { return a.number < b.number; });
  return groups;
}

// Number of successful compiles on this thread (cache misses).
thread_local uint64_t t_compiles = 0;

}  // namespace

std::string re_prefix(int64_t flags) {
  if (flags == 0) return {};
  std::string p = "(?";
  if (flags & RE_IGNORECASE) p += 'i';
  if (flags & RE_MULTILINE) p += 'm';
  if (flags & RE_DOTALL) p += 's';
  if (flags & RE_VERBOSE) p += 'x';
  p += ')';
  return p;
}

bool re_build_pattern(std::string_view pattern, int64_t flags, CompiledPattern& cp, ReFailure* failure) {
  constexpr int64_t allowed = RE_IGNORECASE | RE_MULTILINE | RE_DOTALL | RE_VERBOSE;
  // Example: flags 1 has a bit outside I, M, S and X, so it fails as unsupported with "re flags 1"
  // before any rewriting.
  if ((flags & ~allowed) != 0) {
    *failure = ReFailure{true, "re flags " + std::to_string(flags)};
    return false;
  }
  std::string prefix = re_prefix(flags);
  // An inline (?m) anywhere turns multi-line handling on for the whole rewrite, because "$" is
  // rewritten before the engine ever sees the flag.
  bool multiline = (flags & RE_MULTILINE) != 0 || sets_multiline_inline(pattern);
  std::optional<std::string> body = re_rewrite(pattern, multiline, failure);
  if (!body) return false;
  // The unwrapped search program is compiled first; the group count and names are read from it,
  // since the wraps add only non-capturing groups.
  if (!compile_program(prefix + *body, cp.search, failure)) return false;
  if (!compile_wrapped(prefix, "\\A(?:", *body, ")", cp.start_anchored, failure)) return false;
  if (!compile_wrapped(prefix, "\\A(?:", *body, ")\\z", cp.whole_text, failure)) return false;
  if (!compile_wrapped(prefix, "(?:", *body, ")\\z", cp.end_anchored, failure)) return false;
  uint32_t captures = 0;
  pcre2_pattern_info(cp.search.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
  cp.group_count = captures;
  cp.named_groups = read_named_groups(cp.search.get());
  cp.source = std::string(pattern);
  cp.flags = flags;
  // Counted only once all four programs exist; any failure returns earlier and counts nothing.
  ++t_compiles;
  return true;
}

uint64_t re_compiles_on_this_thread() { return t_compiles; }

namespace {

enum class Exec { Match, NoMatch, Error };

Exec exec(const pcre2_code* code, std::string_view subject, size_t offset, uint32_t options,
          pcre2_match_data* md, ReFailure* failure) {
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), offset, options,
                       md, match_context());
  // Any other negative code, such as a hit limit or invalid UTF-8, becomes a failure carrying the
  // engine's message.
  if (rc == PCRE2_ERROR_NOMATCH) return Exec::NoMatch;
  if (rc < 0) {
    *failure = re_error(engine_message(rc));
    return Exec::Error;
  }
  return Exec::Match;
}

void read_spans(pcre2_match_data* md, uint32_t group_count, std::vector<ReSpan>& spans) {
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  uint32_t pairs = pcre2_get_ovector_count(md);
  // Sizes the list to group 0 plus each capture, all absent by default, so groups that took no
  // part stay absent.
  spans.assign(group_count + 1, ReSpan{});
  for (uint32_t g = 0; g <= group_count && g < pairs; ++g) {
    PCRE2_SIZE s = ov[2 * g], e = ov[2 * g + 1];
    if (s == PCRE2_UNSET || e == PCRE2_UNSET) continue;
    // The end is raised to the start when PCRE2 reports it lower, so every span has end at or
    // after start.
    spans[g] = ReSpan{true, static_cast<size_t>(s), static_cast<size_t>(std::max(s, e))};
  }
}

MatchData new_match_data(const pcre2_code* code) {
  // Sized from the pattern, so the offset vector holds a pair for each capture group.
  return MatchData(pcre2_match_data_create_from_pattern(code, nullptr));
}

}  // namespace

bool re_for_each_match(const CompiledPattern& cp, std::string_view subject,
                       const std::function<bool(const std::vector<ReSpan>&)>& on_match, ReFailure* failure) {
  MatchData md = new_match_data(cp.search.get());
  if (!md) {
    *failure = re_error("out of memory");
    return false;
  }
  std::vector<ReSpan> spans;
  size_t offset = 0;
  uint32_t options = 0;
  // offset may equal the subject size, so an empty match at the very end is still found.
  while (offset <= subject.size()) {
    Exec r = exec(cp.search.get(), subject, offset, options, md.get(), failure);
    if (r == Exec::Error) return false;
    if (r == Exec::NoMatch) break;
    read_spans(md.get(), cp.group_count, spans);
    if (!on_match(spans)) return true;
    // The subject was checked as UTF-8 by the first call; match ends lie
    // on character boundaries.
    options = PCRE2_NO_UTF_CHECK;
    size_t end = spans[0].end;
    // Keeps the next search from starting before the current offset, so the loop never moves
    // backwards.
    if (end < offset) end = offset;
    // After an empty match, the next match may not be empty at the same place.
    if (end == spans[0].start) options |= PCRE2_NOTEMPTY_ATSTART;
    offset = end;
  }
  return true;
}

std::optional<std::vector<ReSpan>> re_match_whole(const CompiledPattern& cp, std::string_view subject,
                                                  ReFailure* failure, bool* error) {
  *error = false;
  // whole_text is anchored at both ends, so a match covers the entire subject.
  MatchData md = new_match_data(cp.whole_text.get());
  if (!md) {
    *failure = re_error("out of memory");
    *error = true;
    return std::nullopt;
  }
  Exec r = exec(cp.whole_text.get(), subject, 0, 0, md.get(), failure);
  if (r == Exec::Error) {
    *error = true;
    return std::nullopt;
  }
  if (r == Exec::NoMatch) return std::nullopt;
  std::vector<ReSpan> spans;
  read_spans(md.get(), cp.group_count, spans);
  return spans;
}

// ---------------------------------------------------------------------------
// Runtime-level functions

namespace {

// Bound on what one split may produce: the bytes of all pieces plus a fixed
// cost per piece for the value that holds it.
constexpr size_t kSplitOutputLimit = size_t{1} << 28;
constexpr size_t kSplitPieceCost = 64;

PyError to_error(const ReFailure& f) {
  return f.unsupported ? PyError::unsupported(f.message) : PyError::other(f.message);
}

struct CacheKey {
  std::string source;
  int64_t flags;
  bool operator==(const CacheKey&) const = default;
};

struct CacheKeyHash {
  size_t operator()(const CacheKey& k) const noexcept {
    // XORs the source hash with the flag hash times a 64-bit multiplier, so the flags change the
    // key's hash.
    return std::hash<std::string>()(k.source) ^ (std::hash<int64_t>()(k.flags) * 0x9e3779b97f4a7c15ULL);
  }
};

using PatternCache = std::unordered_map<CacheKey, Rc<CompiledPattern>, CacheKeyHash>;

// This thread's compiled patterns; it only grows and lives as long as the thread.
PatternCache& pattern_cache() {
  thread_local PatternCache cache;
  return cache;
}

std::string_view cut(std::string_view text, const ReSpan& s) { return text.substr(s.start, s.end - s.start); }

}  // namespace

PyResult<Rc<CompiledPattern>> re_compile(std::string_view pattern, int64_t flags) {
  CacheKey key{std::string(pattern), flags};
  {
    PatternCache& cache = pattern_cache();
    auto it = cache.find(key);
    // A hit returns the shared compiled pattern, so every caller of the same source and flags on
    // this thread gets the same object.
    if (it != cache.end()) return it->second;
  }
  Rc<CompiledPattern> cp = Rc<CompiledPattern>::make();
  ReFailure f;
  // On failure the half-built pattern is dropped and nothing is cached, so a bad pattern is
  // compiled again on each call.
  if (!re_build_pattern(pattern, flags, *cp, &f)) return to_error(f);
  pattern_cache().insert_or_assign(std::move(key), cp);
  return cp;
}

PyValue pattern_value(const Rc<CompiledPattern>& pattern) {
  return PyValue::from_rc(PyValue::Pattern, pattern);
}

PyResult<PyValue> re_split(const CompiledPattern& pattern, std::string_view text) {
  PyItems pieces;
  size_t last = 0;
  size_t cost = 0;
  bool too_large = false;
  auto add = [&](std::string_view piece) {
    // Example: 2^28 bytes at 64 per piece allow 4,194,304 empty pieces; each piece's text length
    // adds to that cost.
    cost += piece.size() + kSplitPieceCost;
    if (cost > kSplitOutputLimit) {
      too_large = true;
      return false;
    }
    pieces.push_back(str_new(piece));
    return true;
  };
  ReFailure f;
  bool ok = re_for_each_match(
      pattern, text,
      [&](const std::vector<ReSpan>& spans) {
        // Raising start to last keeps the piece range from running backwards.
        size_t start = std::max(spans[0].start, last);
        // Example: "a,b" split by "(,)" yields "a", then the group text ",", and finally "b" after
        // the loop.
        if (!add(text.substr(last, start - last))) return false;
        for (uint32_t g = 1; g <= pattern.group_count; ++g) {
          if (spans[g].present) {
            if (!add(cut(text, spans[g]))) return false;
          } else {
            // An absent group still costs a piece, so long runs of None are bounded too.
            cost += kSplitPieceCost;
            pieces.push_back(PyValue::none());
          }
        }
        last = std::max(spans[0].end, last);
        return true;
      },
      &f);
  if (!ok) return to_error(f);
  // Adds the piece after the last match under the same bound. A bound hit inside the callback
  // stops matching early and shows up here as too_large.
  if (too_large || !add(text.substr(last))) return PyError::unsupported("re.split result too large");
  return list_new(std::move(pieces));
}

PyResult<PyValue> pattern_match(const CompiledPattern& pattern, const PyValue& text) {
  if (!text.is(PyValue::Str)) return PyError::type_error("expected string");
  ReFailure f;
  bool error = false;
  std::optional<std::vector<ReSpan>> spans = re_match_whole(pattern, text.str(), &f, &error);
  if (error) return to_error(f);
  if (!spans) return PyValue::none();
  Rc<MatchRecord> m = Rc<MatchRecord>::make();
  m->spans = std::move(*spans);
  m->named_groups = pattern.named_groups;
  // The Str's text is shared, so the spans index into the same bytes the match ran on.
  m->subject = text.share<std::string>();
  return PyValue::from_rc(PyValue::Match, std::move(m));
}

PyValue match_groups(const MatchRecord& match) {
  PyItems items;
  const std::string& subject = *match.subject;
  // Starts at 1 because group 0, the whole match, is not part of the groups tuple.
  for (size_t g = 1; g < match.spans.size(); ++g) {
    if (match.spans[g].present)
      items.push_back(str_new(cut(subject, match.spans[g])));
    else
      items.push_back(PyValue::none());
  }
  return tuple_new(std::move(items));
}

PyResult<PyValue> match_group(const MatchRecord& match, const PyValue& key) {
  size_t group = 0;
  if (key.is(PyValue::Str)) {
    const std::string& name = key.str();
    auto it = std::find_if(match.named_groups.begin(), match.named_groups.end(),
                           [&](const ReNamedGroup& g) { return g.name == name; });
    // Names are compared exactly against the names read at compile time, in group order, and the
    // first match wins.
    if (it == match.named_groups.end()) return PyError::index_error();
    group = it->number;
  } else if (key.is(PyValue::Int)) {
    int64_t i = key.int_value();
    // Only Int keys count as numbers; a Bool key falls through to the final else and gives an
    // index error.
    if (i < 0 || static_cast<uint64_t>(i) >= match.spans.size()) return PyError::index_error();
    group = static_cast<size_t>(i);
  } else {
    return PyError::index_error();
  }
  // A named group's number is checked against the spans too; a group that took no part gives None.
  if (group >= match.spans.size() || !match.spans[group].present) return PyValue::none();
  return str_new(cut(*match.subject, match.spans[group]));
}

PyResult<std::optional<ReGroups>> re_fullmatch_groups(std::string_view pattern, std::string_view text,
                                                      int64_t flags) {
  // Goes through the same per-thread cache as re_compile, so repeated native calls compile only
  // once.
  PyResult<Rc<CompiledPattern>> cp = re_compile(pattern, flags);
  if (!cp) return cp.error();
  ReFailure f;
  bool error = false;
  std::optional<std::vector<ReSpan>> spans = re_match_whole(**cp, text, &f, &error);
  if (error) return to_error(f);
  // A text that does not match gives an empty optional, not an error.
  if (!spans) return std::optional<ReGroups>();
  ReGroups groups;
  for (size_t g = 1; g < spans->size(); ++g) {
    const ReSpan& s = (*spans)[g];
    if (s.present)
      groups.emplace_back(std::string(cut(text, s)));
    else
      groups.emplace_back(std::nullopt);
  }
  return std::optional<ReGroups>(std::move(groups));
}

PyResult<bool> re_fullmatch(std::string_view pattern, std::string_view text, int64_t flags) {
  PyResult<std::optional<ReGroups>> r = re_fullmatch_groups(pattern, text, flags);
  if (!r) return r.error();
  // True when the whole text matched, whether or not there are groups.
  return r->has_value();
}

PyResult<ReGroups> re_split_text(std::string_view pattern, std::string_view text, int64_t flags) {
  PyResult<Rc<CompiledPattern>> cp = re_compile(pattern, flags);
  if (!cp) return cp.error();
  PyResult<PyValue> list = re_split(**cp, text);
  if (!list) return list.error();
  ReGroups out;
  for (const PyValue& v : list->items()) {
    // Str items become texts and None items become empty optionals, keeping the order of the
    // split.
    if (v.is(PyValue::Str))
      out.emplace_back(v.str());
    else
      out.emplace_back(std::nullopt);
  }
  return out;
}

}  // namespace vo
