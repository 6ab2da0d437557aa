#include "vo/search/ask_words.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>

#include "vo/search/ask_kept.hpp"
#include "vo/search/ask_word_classes.hpp"

namespace vo {

const std::array<std::string_view, 110> STOP_WORDS = {
    "a",       "an",     "the",      "of",     "in",        "on",      "at",      "to",      "for",
    "and",     "or",     "is",       "are",    "was",       "were",    "be",      "been",    "by",
    "with",    "from",   "as",       "that",   "this",      "these",   "those",   "it",      "its",
    "what",    "which",  "who",      "whom",   "find",      "compute", "calculate", "determine", "given",
    "give",    "using",  "use",      "how",    "does",      "do",      "if",      "when",    "where",
    "there",   "then",   "than",     "into",   "per",       "has",     "have",    "had",     "will",
    "would",   "can",    "could",    "should", "must",      "we",      "you",     "your",    "our",
    "i",       "me",     "my",       "they",   "their",     "he",      "she",     "his",     "her",
    "them",    "so",     "such",     "each",   "any",       "all",     "some",    "about",   "after",
    "before",  "over",   "under",    "between", "through",  "during",  "out",     "up",      "down",
    "off",     "not",    "no",       "only",   "also",      "very",    "just",    "please",  "evaluate",
    "obtain",  "get",    "whats",    "what's", "let",       "suppose", "assume",  "consider", "value",
    "result",  "answer",
};

namespace {

// STOP_WORDS as an open-addressed hash table, built at compile time: a
// lookup hashes the word once and compares it with one or two candidates.
constexpr std::size_t kStopSlots = 512;  // a power of two, well over 110

constexpr std::uint32_t stop_hash(std::string_view w) {
  std::uint32_t h = 2166136261u;
  for (char c : w) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

static_assert(STOP_WORDS.size() < 256, "table slots hold positions in one byte");

struct StopTable {
  std::array<std::uint8_t, kStopSlots> slot{};  // 1 + position in STOP_WORDS, 0 when empty
  std::size_t longest = 0;                       // bytes of the longest stop word
};

// Filled by the first lookup (STOP_WORDS is defined in this file, so it is
// ready before any lookup can run).
const StopTable& stop_table() {
  static const StopTable table = [] {
    StopTable t;
    for (std::size_t k = 0; k < STOP_WORDS.size(); ++k) {
      std::size_t at = stop_hash(STOP_WORDS[k]) & (kStopSlots - 1);
      while (t.slot[at] != 0) at = (at + 1) & (kStopSlots - 1);
      t.slot[at] = static_cast<std::uint8_t>(k + 1);
      if (STOP_WORDS[k].size() > t.longest) t.longest = STOP_WORDS[k].size();
    }
    return t;
  }();
  return table;
}

}  // namespace

bool is_stop_word(std::string_view w) {
  const StopTable& t = stop_table();
  if (w.empty() || w.size() > t.longest) return false;
  for (std::size_t at = stop_hash(w) & (kStopSlots - 1);; at = (at + 1) & (kStopSlots - 1)) {
    const std::uint8_t k = t.slot[at];
    if (k == 0) return false;
    if (STOP_WORDS[k - 1] == w) return true;
  }
}

namespace {

struct GreekName {
  std::string_view letter;
  std::string_view name;
};

constexpr GreekName GREEK[] = {
    {"\u03C3", "sigma"}, {"\u03BC", "mu"},    {"\u00B5", "mu"},    {"\u03BB", "lambda"},
    {"\u03B1", "alpha"}, {"\u03B2", "beta"},  {"\u03C1", "rho"},   {"\u03B8", "theta"},
    {"\u03C9", "omega"}, {"\u03B4", "delta"}, {"\u0394", "delta"}, {"\u03C0", "pi"},
};

// Byte by byte: the suffixes are a few bytes long, and normalize_word asks
// for them of nearly every word read.
bool ends_with(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  const std::size_t at = s.size() - suffix.size();
  for (std::size_t k = 0; k < suffix.size(); ++k)
    if (s[at + k] != suffix[k]) return false;
  return true;
}

}  // namespace

std::string normalize_word(std::string_view w) {
  if (w == "times"sv) return std::string(w);
  // (A Greek letter's first byte is not ASCII.)
  if (!w.empty() && static_cast<unsigned char>(w[0]) >= 0x80)
    for (const GreekName& g : GREEK) {
      if (w == g.letter) return std::string(g.name);
    }
  // A plural by its ending, then long enough in characters (counted once,
  // and only for a word that ends so).
  const bool ies = ends_with(w, "ies");
  const bool plural = ends_with(w, "s") && !ends_with(w, "ss") && !ends_with(w, "us") && !ends_with(w, "is");
  if (!plural) return std::string(w);
  const std::size_t chars = char_count(w);
  if (ies && chars >= 5) {
    std::string out(w.substr(0, w.size() - 3));
    out += 'y';
    return out;
  }
  if (chars >= 4) return std::string(w.substr(0, w.size() - 1));
  return std::string(w);
}

// Texts whose index words each thread keeps, and the longest kept.
constexpr std::size_t kKeptTexts = 4096;
constexpr std::size_t kKeptTextBytes = 256;

std::vector<std::string> index_words(std::string_view text) {
  thread_local KeptByText<std::vector<std::string>> kept(kKeptTexts, kKeptTextBytes);
  return kept.get(text, [](std::string_view t) {
    std::vector<std::string> out;
    append_index_words(t, out);
    return out;
  });
}

bool is_telling_word(std::string_view w) { return char_count(w) >= kTellingWordLength && !is_stop_word(w); }

void add_index_words(WordSet& set, std::string_view text) {
  for (std::string& w : index_words(text)) set.insert(std::move(w));
}

std::vector<std::string> split_pieces(std::string_view text, char sep) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t cut = text.find(sep, start);
    if (cut == std::string_view::npos) cut = text.size();
    if (cut > start) pieces.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  return pieces;
}

void append_index_words(std::string_view text, std::vector<std::string>& out) {
  for_each_word(text, [&out](std::string word) {
    std::string w = std::move(word);
    if (w.find('\'') != std::string::npos) w = without_apostrophes(w);
    std::string n = normalize_word(w);
    if (!is_stop_word(w) && !is_stop_word(n)) out.push_back(std::move(n));
    if (w.find('-') != std::string::npos) {
      std::size_t start = 0;
      while (start <= w.size()) {
        std::size_t dash = w.find('-', start);
        if (dash == std::string::npos) dash = w.size();
        std::string_view piece(w.data() + start, dash - start);
        if (!piece.empty() && !is_stop_word(piece)) out.push_back(normalize_word(piece));
        start = dash + 1;
      }
    }
  });
}

std::vector<char32_t> word_chars(std::string_view text, std::size_t n) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < n) out.push_back(utf8_next(text, i));
  return out;
}

bool is_case_sensitive_word(const Token& token) {
  if (token.kind != TokenKind::Word) return false;
  if (is_stop_word(token.text)) return false;
  // Read in place: fewer than three characters, or an upper-case one after
  // the first.
  const std::string_view raw = token.raw;
  std::size_t count = 0;
  bool upper_after_first = false;
  for (std::size_t i = 0; i < raw.size(); ++count) {
    const char32_t c = utf8_next(raw, i);
    if (count > 0 && !upper_after_first)
      upper_after_first =
          (c >= 'A' && c <= 'Z') || (c >= 0x80 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE));
  }
  return count < 3 || upper_after_first;
}

std::string without_apostrophes(std::string_view w) {
  // Most words have none: copied whole.
  const std::size_t first = w.find('\'');
  if (first == std::string_view::npos) return std::string(w);
  std::string out(w.substr(0, first));
  for (char c : w.substr(first + 1))
    if (c != '\'') out.push_back(c);
  return out;
}

namespace {

// Appends the pieces of a word token's text cut at "-", without their
// apostrophes, leaving out empty ones.
void add_word_pieces(std::string_view s, std::vector<std::string>& out) {
  std::size_t from = 0;
  while (from <= s.size()) {
    std::size_t dash = s.find('-', from);
    if (dash == std::string_view::npos) dash = s.size();
    if (dash > from) {
      const std::string_view piece = s.substr(from, dash - from);
      if (piece.find('\'') == std::string_view::npos) {
        out.emplace_back(piece);
      } else if (piece.size() > 3 && piece.ends_with("'s") && piece.find('\'') == piece.size() - 2) {
        // A possessive is the word it is of ("Bernoulli's equation" says
        // "bernoulli", as the model's phrases do).
        out.emplace_back(piece.substr(0, piece.size() - 2));
      } else if (std::string bare = without_apostrophes(piece); !bare.empty()) {
        out.push_back(std::move(bare));
      }
    }
    from = dash + 1;
  }
}

}  // namespace

std::vector<std::string> question_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  out.reserve(tokens.size());
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Word) add_word_pieces(t.text, out);
  }
  return out;
}

void append_question_words(const Token& token, std::vector<std::string>& out) {
  if (token.kind == TokenKind::Word) add_word_pieces(token.text, out);
}

std::size_t question_word_count(const Token& token) {
  if (token.kind != TokenKind::Word) return 0;
  // As add_word_pieces: the pieces between "-" that hold more than
  // apostrophes.
  const std::string_view s = token.text;
  std::size_t count = 0;
  for (std::size_t from = 0; from <= s.size();) {
    std::size_t dash = s.find('-', from);
    if (dash == std::string_view::npos) dash = s.size();
    if (s.substr(from, dash - from).find_first_not_of('\'') != std::string_view::npos) ++count;
    from = dash + 1;
  }
  return count;
}

std::vector<std::string> text_words(std::string_view text) {
  std::vector<std::string> out;
  append_text_words(text, out);
  return out;
}

void append_text_words(std::string_view text, std::vector<std::string>& out) {
  // A short text of lower-case ASCII letters, blanks, "-" and "_" is its
  // runs of letters: read here without the tokenizer, as it would read them
  // (the text is far below the tokenizer's limits on characters and tokens).
  constexpr std::size_t kPlainTextBytes = 256;
  if (text.size() <= kPlainTextBytes &&
      std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '_'; })) {
    for (std::size_t from = 0; from < text.size();) {
      if (text[from] < 'a') {
        ++from;
        continue;
      }
      std::size_t to = from;
      while (to < text.size() && text[to] >= 'a') ++to;
      out.emplace_back(text.substr(from, to - from));
      from = to;
    }
    return;
  }
  std::string lowered = lower_text(text);
  for (char& c : lowered)
    if (c == '-' || c == '_') c = ' ';
  for_each_word(lowered, [&out](std::string word) { add_word_pieces(word, out); });
}

}  // namespace vo
