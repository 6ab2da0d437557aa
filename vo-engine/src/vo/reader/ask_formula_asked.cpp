// The asked quantity of the formula reader: the asked words, the longest
// phrase label they contain, and the asked words that label leaves over.
#include <algorithm>
#include <optional>
#include <tuple>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

bool ends_with(const std::vector<std::string>& words, const std::vector<std::string>& tail) {
  return tail.size() <= words.size() && words_occur_at(tail, words, words.size() - tail.size());
}

// Whether the last asked word stands right before a number token, with no
// request word in the question: the asked phrase ran into a stated value.
bool names_stated_number(std::span<const Token> tokens, const std::vector<std::string>& words) {
  if (words.empty()) return false;
  const RequestPosition rp = request_word_position(tokens);
  if (at_request_word(tokens, rp)) return false;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && tokens[i + 1].kind == TokenKind::Number) {
      std::vector<std::string> pieces;
      append_hyphen_pieces(pieces, without_apostrophes(tokens[i].text));
      return !pieces.empty() && pieces.back() == words.back();
    }
  return false;
}

// The role of the labels of the asked kind that say the quantity goes to
// the thing the asking sentence says takes it in ("What power does the
// water receive?": "water" before "receive", and the labels "power
// delivered to the water", "power added to the water" name the hydraulic
// power), when one role is so named; else nothing.
std::optional<std::string> receiver_role(const PhraseTables& phrases, std::span<const Token> tokens,
                                         const AskedLabel& asked) {
  const RequestPosition rp = request_word_position(tokens);
  if (!at_request_word(tokens, rp)) return std::nullopt;
  const std::vector<std::string> pieces = request_sentence_pieces(tokens, rp);
  std::optional<std::string> role;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    if (!is_receiving_verb(pieces[i + 1])) continue;
    const std::string& receiver = pieces[i];
    for (const LabelPhrase& l : phrases.labels) {
      if (l.kind != asked.kind || l.role == "plain") continue;
      const auto& w = l.words;
      for (std::size_t k = 0; k + 1 < w.size(); ++k) {
        if (w[k] != "to") continue;
        const std::size_t noun = k + 1 < w.size() && w[k + 1] == "the" ? k + 2 : k + 1;
        if (noun >= w.size() || w[noun] != receiver) continue;
        if (role && *role != l.role) return std::nullopt;
        role = l.role;
      }
    }
  }
  return role;
}

}  // namespace

void without_stated_value_name(const PhraseTables& phrases, std::span<const Token> tokens,
                               std::vector<std::string>& words) {
  if (!names_stated_number(tokens, words)) return;
  const LongestLabel last = longest_label(phrases, words);
  if (last.label && !last.tied && ends_with(words, last.label->words) && words.size() > last.label->words.size()) {
    std::vector<std::string> before(words.begin(), words.end() - static_cast<std::ptrdiff_t>(last.label->words.size()));
    if (longest_label(phrases, before).label) words = std::move(before);
  }
}


AskedQuantity read_asked_quantity(const Pack& pack, std::span<const Token> tokens) {
  return read_asked_quantity(prepare_phrases(pack), tokens);
}

AskedQuantity read_asked_quantity(const PhraseTables& phrases, std::span<const Token> tokens) {
  AskedQuantity q;
  const RequestPosition rp = request_word_position(tokens);
  if (rp.position < tokens.size() && tokens[rp.position].text == "how") q.words.emplace_back("how");
  q.phrase = asked_phrase_of(tokens);
  for (const auto& w : q.phrase.head) append_hyphen_pieces(q.words, w);
  // A request word whose phrase opens with a mark ("Find the total
  // (stagnation) pressure") asks for the label its sentence's words hold.
  if (q.words.empty() && at_request_word(tokens, rp)) {
    const LongestLabel named = longest_label(phrases, request_sentence_pieces(tokens, rp));
    if (named.label && !named.tied) q.words = named.label->words;
  }
  without_stated_value_name(phrases, tokens, q.words);

  for (const auto& w : q.words) {
    std::string n = normalize_word(w);
    if (!is_stop_word(n)) q.set.insert(std::move(n));
  }

  const LongestLabel longest = longest_label(phrases, q.words);
  const LabelPhrase* best = longest.label;
  WordSet label_words;
  if (best)
    for (const auto& w : best->words) label_words.insert(normalize_word(w));
  if (!longest.tied && best) q.label = AskedLabel{best->kind, best->role, best->words};
  if (q.label && q.label->role == "plain")
    if (std::optional<std::string> role = receiver_role(phrases, tokens, *q.label)) q.label->role = std::move(*role);
  for (const auto& w : q.set)
    if (!label_words.count(w) && w != "how") q.extra.push_back(w);
  std::sort(q.extra.begin(), q.extra.end());
  return q;
}

}  // namespace vo
