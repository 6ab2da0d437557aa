#include "vo/search/ask_words.hpp"

#include <unicode/uchar.h>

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

bool is_stop_word(std::string_view w) {
  if (w.empty()) return false;
  for (std::string_view s : STOP_WORDS) {
    if (s.size() == w.size() && s[0] == w[0] && s == w) return true;
  }
  return false;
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

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::string normalize_word(std::string_view w) {
  if (w == "times") return std::string(w);
  for (const GreekName& g : GREEK) {
    if (w == g.letter) return std::string(g.name);
  }
  const std::size_t len = char_count(w);
  if (len >= 5 && ends_with(w, "ies")) {
    std::string out(w.substr(0, w.size() - 3));
    out += 'y';
    return out;
  }
  if (len >= 4 && ends_with(w, "s") && !ends_with(w, "ss") && !ends_with(w, "us") && !ends_with(w, "is")) {
    return std::string(w.substr(0, w.size() - 1));
  }
  return std::string(w);
}

std::vector<std::string> index_words(std::string_view text) {
  std::vector<std::string> out;
  for (const Token& tok : tokenize(text)) {
    if (tok.kind != TokenKind::Word) continue;
    std::string w;
    w.reserve(tok.text.size());
    for (char ch : tok.text) {
      if (ch != '\'') w.push_back(ch);
    }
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
  }
  return out;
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
  std::vector<char32_t> chars = word_chars(token.raw, token.raw.size());
  if (chars.size() < 3) return true;
  for (std::size_t k = 1; k < chars.size(); ++k) {
    char32_t c = chars[k];
    if ((c >= 'A' && c <= 'Z') || (c >= 0x80 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE))) {
      return true;
    }
  }
  return false;
}

std::string without_apostrophes(std::string_view w) {
  std::string out;
  out.reserve(w.size());
  for (char c : w)
    if (c != '\'') out.push_back(c);
  return out;
}

std::vector<std::string> question_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    std::string_view s = t.text;
    std::size_t from = 0;
    while (from <= s.size()) {
      std::size_t dash = s.find('-', from);
      if (dash == std::string_view::npos) dash = s.size();
      if (dash > from) {
        std::string piece = without_apostrophes(s.substr(from, dash - from));
        if (!piece.empty()) out.push_back(std::move(piece));
      }
      from = dash + 1;
    }
  }
  return out;
}

std::vector<std::string> text_words(std::string_view text) {
  std::string lowered = lower_text(text);
  for (char& c : lowered)
    if (c == '-' || c == '_') c = ' ';
  return question_words(tokenize(lowered));
}

}  // namespace vo
