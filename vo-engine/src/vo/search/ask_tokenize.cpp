#include "vo/search/ask_tokenize.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <functional>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <span>
#include <utility>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>

#include "vo/core/text.hpp"
#include "vo/core/strings.hpp"

namespace vo {

static constexpr bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// is_unicode_space and is_letter with the ASCII answers inline: nearly every
// character the tokenizer meets is ASCII.
static inline bool space_char(char32_t c) {
  if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
  return is_unicode_space(c);
}
static inline bool letter_char(char32_t c) {
  if (c < 0x80) return is_ascii_letter(c);
  return is_letter(c);
}

// A character at or above U+00B2 with general category Nd, Nl or No.
static bool is_numeric_continuation(char32_t c) {
  if (c < 0xB2) return false;
  auto t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

std::string take_chars(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, utf8_prefix_size(text, n)));
}

// --- tokenizer -------------------------------------------------------------

// Reads a decimal number text as the nearest double, independent of the
// process locale; out-of-range magnitudes read as infinity or zero.
double read_decimal(const std::string& s) {
  // std::from_chars reads a plain decimal exactly as strtod does (nearest
  // double) and needs no locale; strtod still reads what from_chars leaves
  // (a leading "+", texts it does not take whole) and every result that is
  // zero, subnormal or out of range, where the two report differently.
  if (!s.empty() && s[0] != '+') {
    double v = 0.0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec == std::errc() && ptr == end && std::isnormal(v)) return v;
  }
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c_locale == static_cast<locale_t>(nullptr)) return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  double v = strtod_l(s.c_str(), &end, c_locale);
  if (end == s.c_str() || *end != '\0') return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// True when `s` is an optional sign, digits with an optional point (at least
// one digit in all), and an optional exponent with at least one digit.
bool is_plain_decimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t ed = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ed;
    if (ed == 0) return false;
  }
  return i == s.size();
}

namespace {

using Chars = std::span<const char32_t>;

// The vulgar fractions with their decimal digits: exact where the decimal
// form ends ("½" is ".5", "⅜" is ".375"), else to 16 places ("⅔" is
// ".6666666666666667", so "1⅔" is the double nearest 5/3, never 1 and a
// mark). At most kMaxRepeatingFractions of those that repeat are written
// out in one text; any after that stay as they are written.
constexpr std::pair<char32_t, std::u32string_view> kDecimalFractions[] = {
    {0x00BD, U".5"},   {0x00BC, U".25"},  {0x00BE, U".75"},  {0x2155, U".2"},    {0x2156, U".4"},   {0x2157, U".6"},
    {0x2158, U".8"},   {0x215B, U".125"}, {0x215C, U".375"}, {0x215D, U".625"}, {0x215E, U".875"}, {0x2152, U".1"},
    {0x2153, U".3333333333333333"}, {0x2154, U".6666666666666667"}, {0x2159, U".1666666666666667"},
    {0x215A, U".8333333333333333"}, {0x2150, U".1428571428571429"}, {0x2151, U".1111111111111111"}};
constexpr std::size_t kMaxRepeatingFractions = 8;
constexpr std::size_t kRepeatingFractionChars = 17;

// The most folded characters a text of `bytes` bytes gives: a vulgar
// fraction of finite decimal form of two bytes folds to at most three
// characters (".25"), one of three bytes to at most four (".125"), so none
// to more than one and a half its bytes; every other character to no more
// characters than it has bytes, but the few repeating fractions written out
// (17 characters each). Of the kMaxTokenizeChars characters read, none
// other folds to more than four.
constexpr std::size_t most_folded(std::size_t bytes) {
  return std::min(bytes + bytes / 2, 4 * kMaxTokenizeChars) + kMaxRepeatingFractions * kRepeatingFractionChars;
}

// Writes the folded characters of `text` to `out` and returns how many: at
// most most_folded(text.size()). A vulgar fraction written right after a
// digit is that number's fraction ("2½" is "2.5"), so the number is read
// whole and never cut at it.
std::size_t fold(std::string_view text, char32_t* out) {
  std::size_t n = 0;
  std::size_t i = 0;
  std::size_t read = 0;
  std::size_t repeating = 0;
  while (i < text.size() && read < kMaxTokenizeChars) {
    // A run of ASCII bytes, eight at a time, then one at a time.
    const std::size_t limit = i + std::min(text.size() - i, kMaxTokenizeChars - read);
    std::size_t run = i;
    while (run + 8 <= limit) {
      std::uint64_t bytes;
      std::memcpy(&bytes, text.data() + run, 8);
      if (bytes & 0x8080808080808080ULL) break;
      run += 8;
    }
    while (run < limit && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    for (std::size_t k = i; k < run; ++k) out[n++] = static_cast<unsigned char>(text[k]);
    read += run - i;
    i = run;
    if (i >= text.size() || read >= kMaxTokenizeChars) break;
    ++read;
    char32_t c = utf8_next(text, i);
    if (n > 0 && out[n - 1] >= U'0' && out[n - 1] <= U'9') {
      const auto fraction = std::find_if(std::begin(kDecimalFractions), std::end(kDecimalFractions),
                                         [&](const auto& f) { return f.first == c; });
      // (Only a repeating one has as many digits as kRepeatingFractionChars.)
      const bool repeats = fraction != std::end(kDecimalFractions) && fraction->second.size() == kRepeatingFractionChars;
      if (fraction != std::end(kDecimalFractions) && (!repeats || repeating++ < kMaxRepeatingFractions)) {
        for (char32_t d : fraction->second) out[n++] = d;
        continue;
      }
    }
    switch (c) {
      case 0x00A0: out[n++] = U' '; break;
      case 0x00B7:
      case 0x00D7:
      case 0x22C5: out[n++] = U'*'; break;
      case 0x2013:
      case 0x2014:
      case 0x2212: out[n++] = U'-'; break;
      case 0x2018:
      case 0x2019: out[n++] = U'\''; break;
      case 0x201C:
      case 0x201D: out[n++] = U'"'; break;
      case 0x2264: out[n++] = U'<'; out[n++] = U'='; break;
      case 0x2265: out[n++] = U'>'; out[n++] = U'='; break;
      default: out[n++] = c;
    }
  }
  return n;
}

// The folded characters of a text; a short text's stay on the stack.
class Folded {
 public:
  explicit Folded(std::string_view text) {
    const std::size_t most = most_folded(text.size());
    char32_t* into = small_.data();
    if (most > small_.size()) {
      large_.resize(most);
      into = large_.data();
    }
    size_ = fold(text, into);
    data_ = into;
  }
  Folded(const Folded&) = delete;
  Folded& operator=(const Folded&) = delete;

  Chars chars() const { return Chars(data_, size_); }

 private:
  std::array<char32_t, 640> small_;
  std::vector<char32_t> large_;
  const char32_t* data_ = nullptr;
  std::size_t size_ = 0;
};

std::string encode(Chars t, std::size_t from, std::size_t to) {
  std::string s;
  s.reserve(to - from);
  for (std::size_t k = from; k < to; ++k) {
    if (t[k] < 0x80) {
      s.push_back(static_cast<char>(t[k]));
    } else {
      append_utf8(s, t[k]);
    }
  }
  return s;
}

bool all_ascii(Chars t, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    if (t[k] >= 0x80) return false;
  }
  return true;
}

char ascii_lower(char32_t c) {
  return static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
}

// The characters t[from, to) lower-cased as lower_text does (ASCII ones
// here, others by lower_text).
std::string lowered(Chars t, std::size_t from, std::size_t to) {
  if (!all_ascii(t, from, to)) return lower_text(encode(t, from, to));
  std::string s(to - from, '\0');
  for (std::size_t k = from; k < to; ++k) s[k - from] = ascii_lower(t[k]);
  return s;
}

// The characters t[from, to) as written (`raw`) and lower-cased (`text`).
void spell(Chars t, std::size_t from, std::size_t to, std::string& raw, std::string& text) {
  if (!all_ascii(t, from, to)) {
    raw = encode(t, from, to);
    text = lower_text(raw);
    return;
  }
  constexpr std::size_t kShort = 64;
  const std::size_t n = to - from;
  if (n > kShort) {
    raw = encode(t, from, to);
    text = raw;
    for (char& c : text) c = ascii_lower(static_cast<unsigned char>(c));
    return;
  }
  char as_written[kShort];
  char lower[kShort];
  for (std::size_t k = 0; k < n; ++k) {
    as_written[k] = static_cast<char>(t[from + k]);
    lower[k] = ascii_lower(t[from + k]);
  }
  raw.assign(as_written, n);
  text.assign(lower, n);
}

// "(" at `i`: a list of 2..2000 plain numbers up to the first ")" with no
// "(" before it. On success sets `end` past the ")" and `form` to the
// rewritten text.
bool paren_group(Chars t, std::size_t i, std::size_t& end, std::string& form) {
  std::size_t close = i + 1;
  while (close < t.size() && t[close] != U'(' && t[close] != U')') ++close;
  if (close >= t.size() || t[close] == U'(') return false;
  std::vector<std::string> pieces;
  std::size_t start = i + 1;
  for (std::size_t k = i + 1; k <= close; ++k) {
    if (k == close || t[k] == U',') {
      if (pieces.size() >= 2000) return false;
      std::size_t a = start, b = k;
      while (a < b && space_char(t[a])) ++a;
      while (b > a && space_char(t[b - 1])) --b;
      std::string piece;
      bool has_digit = false;
      for (std::size_t m = a; m < b; ++m) {
        char32_t c = t[m];
        if (is_ascii_digit(c)) {
          has_digit = true;
        } else if (!(c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E')) {
          return false;
        }
        piece.push_back(static_cast<char>(c));
      }
      if (piece.empty() || !has_digit || !is_plain_decimal(piece)) return false;
      pieces.push_back(std::move(piece));
      start = k + 1;
    }
  }
  if (pieces.size() < 2) return false;
  form.clear();
  form.push_back('(');
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k) form += ", ";
    form += pieces[k];
  }
  form += ")";
  end = close + 1;
  return true;
}

bool bracket_group(Chars t, std::size_t i, std::size_t& end) {
  std::size_t depth = 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] == U'[') {
      ++depth;
    } else if (t[k] == U']') {
      --depth;
      if (depth == 0) {
        end = k + 1;
        return true;
      }
    }
  }
  return false;
}

bool in_sign_position(Chars t, std::size_t i) {
  if (i == 0) return true;
  char32_t p = t[i - 1];
  if (space_char(p)) return true;
  switch (p) {
    case U'(': case U'[': case U'{': case U',': case U'=':
    case U':': case U';': case U'<': case U'>':
      return true;
    default:
      return false;
  }
}

// Length of the number starting at `i`, or 0 when none starts there.
std::size_t number_at(Chars t, std::size_t i) {
  const std::size_t n = t.size();
  auto digit_at = [&](std::size_t k) { return k < n && is_ascii_digit(t[k]); };
  char32_t c = t[i];
  std::size_t k = i;
  if (is_ascii_digit(c)) {
  } else if (c == U'.' && digit_at(i + 1)) {
  } else if ((c == U'+' || c == U'-') &&
             (digit_at(i + 1) || (i + 1 < n && t[i + 1] == U'.' && digit_at(i + 2))) &&
             in_sign_position(t, i)) {
    k = i + 1;
  } else {
    return 0;
  }
  while (digit_at(k)) ++k;
  if (k < n && t[k] == U'.' && digit_at(k + 1)) {
    k += 1;
    while (digit_at(k)) ++k;
  }
  if (k < n && (t[k] == U'e' || t[k] == U'E')) {
    std::size_t e = k + 1;
    if (e < n && (t[e] == U'+' || t[e] == U'-')) ++e;
    if (digit_at(e)) {
      while (digit_at(e)) ++e;
      if (!(e < n && letter_char(t[e]))) k = e;
    }
  }
  return k - i;
}

// ASCII letters, digits and "_": the characters that continue a word.
constexpr std::array<bool, 128> kWordAscii = [] {
  std::array<bool, 128> table{};
  for (char32_t c = 0; c < 128; ++c) table[c] = is_ascii_letter(c) || is_ascii_digit(c) || c == U'_';
  return table;
}();

// Length of the word starting at `i`, or 0 when none starts there (named
// apart from the token test word_at).
std::size_t word_length_at(Chars t, std::size_t i) {
  const std::size_t n = t.size();
  char32_t c = t[i];
  if (!(letter_char(c) || c == U'_')) return 0;
  std::size_t k = i + 1;
  while (k < n) {
    char32_t d = t[k];
    if (d < 128 ? kWordAscii[d] : (letter_char(d) || is_numeric_continuation(d))) {
      ++k;
    } else if ((d == U'-' || d == U'\'') && k + 1 < n && letter_char(t[k + 1])) {
      k += 2;
    } else {
      break;
    }
  }
  return k - i;
}

// A blank that may part the digit groups of a number: a space of one
// character's width, not a tab or a line break.
inline bool is_blank(char32_t c) {
  return c == U' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Token::spaced of a token starting at `i`. (Inline, and a letter or mark
// before the token answers at once: the tokenizer reads every text the
// reader looks at.)
inline std::uint8_t white_space_before(Chars t, std::size_t i) {
  if (i == 0) return 1;
  const char32_t before = t[i - 1];
  if (before > U' ' && before < 0x80) return 0;
  if (!space_char(before)) return 0;
  return is_blank(before) && (i == 1 || !space_char(t[i - 2])) ? 1 : 2;
}

// Cuts the folded text `t` into tokens and hands each to `sink`, in text
// order: sink.group(form, spaced) for a parenthesised list (its rewritten
// form), sink.token(kind, from, to, spaced) for every other token (the
// characters t[from, to); a mark "[" that opens no group is [i, i + 1)).
// Stops after kMaxTokens tokens.
template <class Sink>
void scan(Chars t, Sink& sink) {
  std::size_t count = 0;
  std::size_t i = 0;
  std::string form;
  while (i < t.size()) {
    if (count >= kMaxTokens) break;
    char32_t c = t[i];
    if (space_char(c)) {
      ++i;
      continue;
    }
    const std::uint8_t spaced = white_space_before(t, i);
    ++count;
    if (c == U'(') {
      std::size_t end = 0;
      if (paren_group(t, i, end, form)) {
        sink.group(std::move(form), spaced);
        form.clear();
        i = end;
        continue;
      }
    } else if (c == U'[') {
      std::size_t end = 0;
      if (bracket_group(t, i, end)) {
        sink.token(TokenKind::Group, i, end, spaced);
      } else {
        sink.token(TokenKind::Mark, i, i + 1, spaced);
        end = i + 1;
      }
      i = end;
      continue;
    }
    if (std::size_t len = number_at(t, i)) {
      sink.token(TokenKind::Number, i, i + len, spaced);
      i += len;
      continue;
    }
    if (std::size_t len = word_length_at(t, i)) {
      sink.token(TokenKind::Word, i, i + len, spaced);
      i += len;
      continue;
    }
    sink.token(TokenKind::Mark, i, i + 1, spaced);
    ++i;
  }
}

void make_group_token(std::string form, std::uint8_t spaced, Token& tok) {
  tok.text = form;
  tok.raw = std::move(form);
  tok.number = std::numeric_limits<double>::quiet_NaN();
  tok.spaced = spaced;
  tok.kind = TokenKind::Group;
}

void make_token(Chars t, TokenKind kind, std::size_t from, std::size_t to, std::uint8_t spaced, Token& tok) {
  spell(t, from, to, tok.raw, tok.text);
  tok.number = kind == TokenKind::Number ? read_decimal(tok.raw) : std::numeric_limits<double>::quiet_NaN();
  tok.spaced = spaced;
  tok.kind = kind;
}

// Builds the full tokens.
struct TokenSink {
  Chars t;
  std::vector<Token>& out;

  void group(std::string form, std::uint8_t spaced) { make_group_token(std::move(form), spaced, out.emplace_back()); }
  void token(TokenKind kind, std::size_t from, std::size_t to, std::uint8_t spaced) {
    make_token(t, kind, from, to, spaced, out.emplace_back());
  }
};

// Records where each token is.
struct CutSink {
  std::vector<TokenCut::Span>& spans;
  std::vector<std::string>& groups;

  void group(std::string form, std::uint8_t spaced) {
    spans.push_back({static_cast<std::uint32_t>(groups.size()), 0, TokenKind::Group, spaced, true});
    groups.push_back(std::move(form));
  }
  void token(TokenKind kind, std::size_t from, std::size_t to, std::uint8_t spaced) {
    spans.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), kind, spaced, false});
  }
};

// Hands the lower-cased text of each word token to `f`.
template <class F>
struct WordSink {
  Chars t;
  F& f;

  void group(std::string&&, std::uint8_t) {}
  void token(TokenKind kind, std::size_t from, std::size_t to, std::uint8_t) {
    if (kind == TokenKind::Word) f(lowered(t, from, to));
  }
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> out;
  const Folded folded(text);
  const Chars t = folded.chars();
  out.reserve(t.size() < kMaxTokens ? t.size() / 2 + 1 : kMaxTokens);
  TokenSink sink{t, out};
  scan(t, sink);
  return out;
}

TokenCut::TokenCut(std::string_view text) {
  chars_.resize(most_folded(text.size()));
  chars_.resize(fold(text, chars_.data()));
  spans_.reserve(chars_.size() < kMaxTokens ? chars_.size() / 2 + 1 : kMaxTokens);
  CutSink sink{spans_, groups_};
  scan(Chars(chars_), sink);
}

bool TokenCut::raw_is(std::size_t k, std::string_view s) const {
  const Span& span = spans_[k];
  if (span.rewritten) return groups_[span.from] == s;
  std::size_t at = 0;
  for (std::size_t c = span.from; c < span.to; ++c) {
    const char32_t ch = chars_[c];
    if (ch < 0x80) {
      if (at >= s.size() || static_cast<unsigned char>(s[at]) != ch) return false;
      ++at;
      continue;
    }
    std::string bytes;
    append_utf8(bytes, ch);
    if (s.substr(at, bytes.size()) != bytes) return false;
    at += bytes.size();
  }
  return at == s.size();
}

bool TokenCut::text_is(std::size_t k, std::string_view s) const {
  const Span& span = spans_[k];
  if (span.rewritten) return groups_[span.from] == s;
  if (!all_ascii(Chars(chars_), span.from, span.to)) return token(k).text == s;
  if (span.to - span.from != s.size()) return false;
  for (std::size_t c = span.from; c < span.to; ++c) {
    if (ascii_lower(chars_[c]) != s[c - span.from]) return false;
  }
  return true;
}

Token TokenCut::token(std::size_t k) const {
  const Span& span = spans_[k];
  Token tok;
  if (span.rewritten) {
    make_group_token(groups_[span.from], span.spaced, tok);
  } else {
    make_token(Chars(chars_), span.kind, span.from, span.to, span.spaced, tok);
  }
  return tok;
}

void for_each_word(std::string_view text, const std::function<void(std::string)>& f) {
  // A short text of ASCII letters and blanks is its runs of letters, lower
  // case: read here without folding and scanning it, as the scan would
  // (the text is far below the limits on characters and tokens).
  constexpr std::size_t kPlainTextBytes = 256;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.size() <= kPlainTextBytes && std::all_of(text.begin(), text.end(), [&](char c) { return c == ' ' || letter(c); })) {
    for (std::size_t from = 0; from < text.size();) {
      if (text[from] == ' ') {
        ++from;
        continue;
      }
      std::string word;
      for (; from < text.size() && text[from] != ' '; ++from)
        word.push_back(text[from] <= 'Z' ? static_cast<char>(text[from] - 'A' + 'a') : text[from]);
      f(std::move(word));
    }
    return;
  }
  const Folded folded(text);
  const Chars t = folded.chars();
  WordSink<const std::function<void(std::string)>> sink{t, f};
  scan(t, sink);
}

}  // namespace vo
