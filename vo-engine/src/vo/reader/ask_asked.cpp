/*
 * Picks which declared output of a procedure a question asks for. read_procedure_target gathers
 * the asked content words and takes the last one longer than one character as the head word. If
 * there is one, head_noun_path scores the outputs that contain it by how many asked words they
 * share and accepts only a unique best. Otherwise fallback_path counts the content words shared
 * between the request span and each output, and accepts only a strict leader. output_words and
 * head_noun supply the word sets and head words that both paths compare.
 */
#include "vo/reader/ask_asked.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "vo/search/ask_kept.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/reader/ask_wordtests.hpp"

namespace vo {

namespace {

// Asked content words: each asked word normalised, followed by its
// normalised hyphen pieces when it has any; stop and collection words out.
std::vector<std::string> asked_content_words(std::span<const Token> tokens) {
  std::vector<std::string> words;
  // A hyphenated word counts both whole and as its pieces, so an output can match either form.
  for (const std::string& w : is_yes_no_question(tokens)) {
    words.push_back(normalize_word(w));
    if (w.find('-') != std::string::npos)
      for (const std::string& piece : split_pieces(w, '-')) words.push_back(normalize_word(piece));
  }
  std::erase_if(words, [](const std::string& w) { return !is_content_word(w); });
  return words;
}

bool names_head_noun(const ProcedureOutput& out, std::string_view h) {
  return head_noun(out.meaning) == h;
}

std::optional<std::string> head_noun_path(const Procedure& p, const std::vector<std::string>& asked,
                                          const std::string& h) {
  std::vector<const ProcedureOutput*> candidates;
  for (const ProcedureOutput& out : p.outputs)
    if (names_head_noun(out, h)) candidates.push_back(&out);
  // When no output's meaning has the head word as its head noun, every output is scored instead.
  if (candidates.empty())
    for (const ProcedureOutput& out : p.outputs) candidates.push_back(&out);

  const ProcedureOutput* best = nullptr;
  std::size_t best_score = 0;
  std::size_t best_count = 0;
  for (const ProcedureOutput* out : candidates) {
    const WordSet words = output_words(*out, true);
    // An output that lacks the head word among its words never competes, whatever its score.
    if (!words.contains(h)) continue;
    std::size_t score = 0;
    for (const std::string& w : asked)
      if (words.contains(w)) ++score;
    // best_count tracks how many outputs share the top score. Two outputs each scoring 2 leave
    // best_count at 2, so no output is chosen.
    if (best == nullptr || score > best_score) {
      best = out;
      best_score = score;
      best_count = 1;
    } else if (score == best_score) {
      ++best_count;
    }
  }
  if (best != nullptr) {
    if (best_count == 1) return best->symbol;
    return std::nullopt;
  }

  // No output names the asked word: the procedure's own name may.
  if (p.outputs.empty() || head_noun(p.name) != h) return std::nullopt;
  for (const ProcedureOutput& out : p.outputs)
    if (out.symbol == p.primary) return p.primary;
  if (p.outputs.size() == 1) return p.outputs.front().symbol;
  return std::nullopt;
}

std::optional<std::string> fallback_path(const Procedure& p, std::span<const Token> tokens) {
  const RequestPosition at = request_word_position(tokens);
  WordSet asked;
  // Only words from the request position up to its end are read, and the loop is also bounded by
  // the token count.
  for (std::size_t i = at.position; i < at.end && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = normalize_word(without_apostrophes(tokens[i].text));
    if (is_content_word(w)) asked.insert(std::move(w));
  }
  std::vector<std::size_t> scores;
  for (const ProcedureOutput& out : p.outputs) {
    const WordSet words = output_words(out, false);
    scores.push_back(shared_word_count(asked, words));
  }
  if (scores.size() == 1) {
    if (scores[0] > 0) return p.outputs[0].symbol;
    return std::nullopt;
  }
  std::vector<std::size_t> order(scores.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
  // Scores here has at least two entries, since the caller returns early when there are no outputs
  // and a single output is handled above. With scores {2,2,1} the top two tie, so nothing is
  // chosen.
  if (scores[order[0]] > 0 && scores[order[0]] > scores[order[1]]) return p.outputs[order[0]].symbol;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> read_procedure_target(const Procedure& procedure, std::span<const Token> tokens) {
  if (procedure.outputs.empty()) return std::nullopt;
  const std::vector<std::string> asked = asked_content_words(tokens);
  const std::string* h = nullptr;
  for (const std::string& w : asked)
    if (char_count(w) > 1) h = &w;
  if (h != nullptr) return head_noun_path(procedure, asked, *h);
  return fallback_path(procedure, tokens);
}

WordSet output_words(const ProcedureOutput& out, bool with_pieces) {
  WordSet set;
  for (std::string& w : index_words(out.meaning)) set.insert(std::move(w));
  const std::string symbol = lower_text(out.symbol);
  if (with_pieces)
    for (const std::string& piece : split_pieces(symbol, '_')) set.insert(normalize_word(piece));
  // The whole symbol is always added, even when with_pieces is false.
  set.insert(normalize_word(symbol));
  return set;
}

std::string head_noun(std::string_view text) {
  // Asked of the same procedure names and output meanings for every
  // question: each thread keeps those it has read, as index_words does.
  constexpr std::size_t kKeptTexts = 4096;
  constexpr std::size_t kKeptTextBytes = 256;
  // thread_local gives each thread its own cache, so repeated procedure names and meanings are
  // tokenized once per thread rather than on every question.
  thread_local KeptByText<std::string> kept(kKeptTexts, kKeptTextBytes);
  return kept.get(text, [](std::string_view t) {
    const std::vector<Token> tokens = tokenize(t);
    const AskedPhrase phrase = asked_phrase(tokens, 0, tokens.size());
    // A text with no asked head word yields an empty string, which the cache keeps like any other
    // result.
    if (phrase.head.empty()) return std::string();
    return normalize_word(phrase.head.back());
  });
}

}  // namespace vo
