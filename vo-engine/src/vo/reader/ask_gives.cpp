#include "vo/reader/ask_gives.hpp"

#include <optional>
#include <string>
#include <vector>

#include "vo/core/text.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

bool is_content(std::string_view normalized) { return !is_stop_word(normalized) && !is_collection_word(normalized); }

std::vector<std::string> dash_pieces(std::string_view w) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= w.size()) {
    std::size_t cut = w.find('-', from);
    if (cut == std::string_view::npos) cut = w.size();
    if (cut > from) out.emplace_back(w.substr(from, cut - from));
    from = cut + 1;
  }
  return out;
}

// The asked words as written (hyphen pieces): the asked head, or, when a
// request word leads to no head ("Find the total (stagnation) pressure"),
// every word from it to the end of its sentence. Nothing when the question
// does not say what it asks for.
std::vector<std::string> asked_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  for (const std::string& w : asked_head_words(tokens))
    for (std::string& p : dash_pieces(w)) out.push_back(std::move(p));
  if (!out.empty()) return out;
  const RequestPosition rp = request_word_position(tokens);
  if (rp.position >= tokens.size() || tokens[rp.position].kind != TokenKind::Word ||
      !is_request_word(tokens[rp.position].text))
    return out;
  for (std::size_t i = rp.position + 1; i < rp.end && i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word)
      for (std::string& p : dash_pieces(without_apostrophes(tokens[i].text))) out.push_back(std::move(p));
  return out;
}

void add_index_words(WordSet& set, std::string_view text) {
  for (std::string& w : index_words(text)) set.insert(std::move(w));
}

// The index words of the meaning and the normalised "_" pieces and whole
// lower-cased symbol of an output.
WordSet output_words(const ProcedureOutput& o) {
  WordSet set;
  add_index_words(set, o.meaning);
  const std::string symbol = lower_text(o.symbol);
  for (const std::string& piece : dash_pieces(std::string_view(symbol)))
    for (std::size_t from = 0; from <= piece.size();) {
      std::size_t cut = piece.find('_', from);
      if (cut == std::string::npos) cut = piece.size();
      if (cut > from) set.insert(normalize_word(piece.substr(from, cut - from)));
      from = cut + 1;
    }
  set.insert(normalize_word(symbol));
  return set;
}

// A symbol written alone as the asked quantity ("h", "ν", "Re_D"): an
// output gives it when its symbol is the one written.
bool gives_symbol(const SearchIndex& index, const Procedure& p, const std::string& written) {
  const WrittenSymbol w = written_symbol(written);
  const std::string normalized = normalize_word(written);
  for (const ProcedureOutput& o : p.outputs) {
    const std::string symbol = lower_text(o.symbol);
    const auto hit = named_symbol(w, index.symbol_names, [&](std::string_view s) -> std::optional<bool> {
      if (s == symbol) return true;
      return std::nullopt;
    });
    if (hit || normalized == symbol) return true;
  }
  return false;
}

// The last word of the head of a text's asked phrase ("average Nusselt
// number based on the diameter" -> number), normalised.
std::optional<std::string> name_head_noun(std::string_view name) {
  const std::vector<Token> tokens = tokenize(name);
  const AskedPhrase phrase = asked_phrase(tokens, 0, tokens.size());
  if (phrase.head.empty()) return std::nullopt;
  return normalize_word(phrase.head.back());
}

bool gives_head_noun(const Procedure& p, const std::string& head) {
  for (const ProcedureOutput& o : p.outputs)
    if (output_words(o).contains(head)) return true;
  const auto noun = name_head_noun(p.name);
  return noun && *noun == head;
}

}  // namespace

bool procedure_gives_asked(const SearchIndex& index, const Procedure& p, std::span<const Token> tokens) {
  const std::vector<std::string> words = asked_words(tokens);
  std::vector<std::string> content;
  for (const std::string& w : words)
    if (is_content(normalize_word(w))) content.push_back(w);
  if (content.empty()) return true;

  if (content.size() == 1) {
    const std::string& w = content.front();
    if (char_count(normalize_word(w)) < 3 || w.find('_') != std::string::npos) return gives_symbol(index, p, w);
  }

  const LongestLabel asked = longest_label(index.phrases, words);
  if (asked.label && !asked.tied) {
    bool any_label = false;
    for (const ProcedureOutput& o : p.outputs) {
      const LongestLabel own = longest_label(index.phrases, question_words(tokenize(o.meaning)));
      if (!own.label || own.tied) continue;
      any_label = true;
      if (own.label->kind != asked.label->kind) continue;
      if (own.label->role == asked.label->role || asked.label->role == "plain") return true;
      if (own.label->role != "plain") continue;
      // An output of the kind without a role gives a qualified quantity
      // only when the capability names the qualifier.
      WordSet capability = output_words(o);
      add_index_words(capability, p.name);
      add_index_words(capability, p.topic);
      for (const std::string& k : p.keywords) add_index_words(capability, k);
      bool named = true;
      for (const std::string& w : asked.label->words) {
        const std::string n = normalize_word(w);
        if (is_content(n) && !capability.contains(n)) named = false;
      }
      if (named) return true;
    }
    if (any_label) return false;
  }
  return gives_head_noun(p, normalize_word(content.back()));
}

bool formula_head_fits(const AskedQuantity& asked, const WordSet& target_words) {
  std::optional<std::string> head;
  for (const std::string& w : asked.words) {
    const std::string n = normalize_word(w);
    if (is_content(n) && n != "how") head = n;
  }
  if (!head) return true;
  if (asked.label)
    for (const std::string& w : asked.label->words)
      if (normalize_word(w) == *head) return true;
  return target_words.contains(*head);
}

}  // namespace vo
