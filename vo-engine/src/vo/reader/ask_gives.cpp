#include "vo/reader/ask_gives.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "vo/core/text.hpp"
#include "vo/reader/ask_asked.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_names.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// AskedWords::words.
std::vector<std::string> asked_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  for (const std::string& w : asked_head_words(tokens)) append_hyphen_pieces(out, w);
  if (!out.empty()) return out;
  const RequestPosition rp = request_word_position(tokens);
  if (!at_request_word(tokens, rp)) return out;
  return request_sentence_pieces(tokens, rp);
}

// The word as typed of the first word token whose text is `lowered`.
std::string typed_word(std::span<const Token> tokens, std::string_view lowered) {
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word && t.text == lowered) return t.raw;
  return std::string(lowered);
}

// A symbol written alone as the asked quantity ("h", "ν", "Re_D"): an
// output gives it when its symbol is the one written, letter case kept
// ("q" is not "Q"), or its Greek letter's name.
bool gives_symbol(const Procedure& p, std::span<const Token> tokens, const std::string& written) {
  const std::string typed = typed_word(tokens, written);
  const WrittenSymbol symbol = written_symbol(typed);
  const std::string normalized = normalize_word(written);
  for (const ProcedureOutput& o : p.outputs)
    if (o.symbol == typed || o.symbol == symbol.spelled || o.symbol == symbol.base ||
        (lower_text(o.symbol) == normalized && normalized != written))
      return true;
  return false;
}

// An asked word that names another quantity or situation: a word of some
// phrase label or context phrase that the capability's texts do not have.
bool asks_unknown_name(const SearchIndex& index, const Procedure& p, const std::vector<std::string>& words) {
  const WordSet& own = index.names_of(p.key)->catalogue;
  const PhraseTables& phrases = index.phrases;
  for (const std::string& w : words) {
    const std::string n = normalize_word(w);
    if (!is_content_word(n) || char_count(n) < 3) continue;
    if (own.contains(n)) continue;
    if (is_naming_word(phrases, n)) return true;
  }
  return false;
}

}  // namespace

bool excluded_for_asked_kind(const Pack& pack, const PhraseTables& phrases, const AskedQuantity& asked) {
  if (!asked.label) return false;
  std::vector<const Relation*> giving;
  for (const Relation& r : pack.relations)
    if (std::any_of(r.symbols.begin(), r.symbols.end(), [&](const Symbol& s) { return s.kind == asked.label->kind; }))
      giving.push_back(&r);
  if (giving.empty()) return false;
  for (const std::string& first : asked.words) {
    const auto at = phrases.terms.context_by_first_word.find(first);
    if (at == phrases.terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = phrases.terms.context[k];
      if (!words_occur(c.words, asked.words)) continue;
      if (std::all_of(giving.begin(), giving.end(), [&](const Relation* r) {
            return std::find(r->excludes.begin(), r->excludes.end(), c.tag) != r->excludes.end();
          }))
        return true;
    }
  }
  return false;
}

namespace {

// The head noun of the asked words names an output, or the capability's
// own name; or, in words written without a request word ("natural
// convection Nu vertical plate ..."), any asked word names an output.
bool gives_head_noun(const Procedure& p, const std::vector<std::string>& content, bool requested) {
  const std::string head = normalize_word(content.back());
  for (const ProcedureOutput& o : p.outputs) {
    const WordSet words = output_words(o, true);
    if (words.contains(head)) return true;
    if (!requested)
      for (const std::string& w : content)
        if (words.contains(normalize_word(w))) return true;
  }
  // `head` is never empty: a name without a head noun does not match it.
  if (head_noun(p.name) == head) return true;
  // A statement that names the capability itself ("Gnielinski with f = ...").
  if (requested) return false;
  const WordSet name = word_set(index_words(p.name));
  return std::all_of(content.begin(), content.end(), [&](const std::string& w) { return name.contains(normalize_word(w)); });
}

}  // namespace

AskedWords read_asked_words(const PhraseTables& phrases, std::span<const Token> tokens) {
  AskedWords out;
  out.words = asked_words(tokens);
  for (const std::string& w : out.words) {
    std::string n = normalize_word(w);
    if (!is_content_word(n)) continue;
    out.content.push_back(w);
    out.content_set.insert(std::move(n));
  }
  out.label = longest_label(phrases, out.words);
  out.requested = at_request_word(tokens, request_word_position(tokens));
  return out;
}

bool procedure_gives_asked(const SearchIndex& index, const Procedure& p, std::span<const Token> tokens,
                           const AskedWords& question) {
  const std::vector<std::string>& words = question.words;
  const std::vector<std::string>& content = question.content;
  if (content.empty()) return true;

  if (content.size() == 1) {
    const std::string& w = content.front();
    if (char_count(normalize_word(w)) < 3 || w.find('_') != std::string::npos) return gives_symbol(p, tokens, w);
  }
  if (asks_unknown_name(index, p, words)) return false;

  const LongestLabel& asked = question.label;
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
      WordSet capability = output_words(o, true);
      add_index_words(capability, p.name);
      add_index_words(capability, p.topic);
      for (const std::string& k : p.keywords) add_index_words(capability, k);
      bool named = true;
      for (const std::string& w : asked.label->words) {
        const std::string n = normalize_word(w);
        if (is_content_word(n) && !capability.contains(n)) named = false;
      }
      if (named) return true;
    }
    if (any_label) return false;
  }
  return gives_head_noun(p, content, question.requested);
}

std::size_t asked_word_coverage(const SearchIndex& index, const Procedure& p, const AskedWords& question) {
  return shared_word_count(question.content_set, index.names_of(p.key)->catalogue);
}

bool formula_head_fits(const AskedQuantity& asked, const WordSet& target_words) {
  std::optional<std::string> head;
  for (const std::string& w : asked.words) {
    const std::string n = normalize_word(w);
    if (is_content_word(n) && n != "how") head = n;
  }
  if (!head) return true;
  if (asked.label)
    for (const std::string& w : asked.label->words)
      if (normalize_word(w) == *head) return true;
  return target_words.contains(*head);
}

}  // namespace vo
