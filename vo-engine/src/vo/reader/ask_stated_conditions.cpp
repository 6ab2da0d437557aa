#include "vo/reader/ask_stated_conditions.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// Which way a predicate word says a condition holds: significant, or
// negligible; nothing when the word is no predicate of either. A word with
// "non" in front ("non-negligible") says the opposite. A participle of
// counting in ("included", "accounted (for)", and "account" or
// "consideration" after "taken into") says it counts, unless an adjective
// after it says how much ("considered negligible").
std::optional<bool> significance_of(std::span<const Token> tokens, std::size_t j) {
  std::string_view w = tokens[j].text;
  if ((w == "account"sv || w == "consideration"sv) && j >= 2 && word_at(tokens, j - 1, "into") &&
      word_at(tokens, j - 2, "taken"))
    return true;
  if (in_word_class(COUNTED_IN_PARTICIPLES, w)) {
    const std::size_t next = j + 1;
    if (next < tokens.size() && tokens[next].kind == TokenKind::Word &&
        (in_word_class(SIGNIFICANCE_WORDS, tokens[next].text) || in_word_class(NEGLIGIBILITY_WORDS, tokens[next].text) ||
         tokens[next].text == "as"sv || tokens[next].text == "to"sv))
      return std::nullopt;
    return true;
  }
  bool opposite = false;
  if (w.starts_with("non")) {
    w.remove_prefix(3);
    if (w.starts_with("-")) w.remove_prefix(1);
    opposite = true;
  }
  if (in_word_class(SIGNIFICANCE_WORDS, w)) return !opposite;
  if (in_word_class(NEGLIGIBILITY_WORDS, w) || in_word_class(NEGLECT_PARTICIPLES, w)) return opposite;
  return std::nullopt;
}

// The tag of the context phrase whose words are exactly `words`, or none.
const std::string* context_tag(const QuestionTerms& terms, const PhraseWords& words) {
  const auto at = terms.context_by_first_word.find(words.front());
  if (at == terms.context_by_first_word.end()) return nullptr;
  for (std::size_t k : at->second)
    if (terms.context[k].words == words) return &terms.context[k].tag;
  return nullptr;
}

bool opens_clause(const Token& t) {
  return is_mark_in(t, ".;:?!,") ||
         (t.kind == TokenKind::Word && (t.text == "and"sv || t.text == "but"sv || in_word_class(CLAUSE_OPENING_WORDS, t.text)));
}


// The tag of the condition `significant` (or its opposite) of the loss
// named by the noun at `n` ("significant friction"). Nothing for the noun
// of a quantity's name ("friction factor").
const std::string* loss_condition_tag(std::span<const Token> tokens, std::size_t n, bool significant,
                                      const QuestionTerms& terms, const TextMap<Label>& labels,
                                      std::string_view head) {
  const std::string adjective = significant ? "significant" : "negligible";
  if (n + 1 < tokens.size() && tokens[n + 1].kind == TokenKind::Word &&
      labels.contains(tokens[n].text + " " + tokens[n + 1].text))
    return nullptr;
  return context_tag(terms, PhraseWords{adjective, std::string(head)});
}

// The first noun of a loss at or after `from` and before `to`, with the
// noun the context phrases write it with; nothing when there is none.
std::optional<std::pair<std::size_t, std::string_view>> loss_noun_in(std::span<const Token> tokens, std::size_t from,
                                                                    std::size_t to) {
  for (std::size_t n = from; n < to; ++n) {
    if (tokens[n].kind != TokenKind::Word) continue;
    if (const std::string_view noun = loss_subject_noun(tokens[n].text); !noun.empty()) return std::pair{n, noun};
  }
  return std::nullopt;
}

// "Accounting for friction at the opening, ...", "allowing for losses in
// the nozzle", "including entrance losses", "factoring in friction",
// "taking the losses into account": a participle of counting in before a
// loss, its object, says the loss counts ("not accounting for friction",
// "without including losses": it does not). The tag of that condition, or
// nothing.
const std::string* counted_in_object_tag(std::span<const Token> tokens, std::size_t j, const QuestionTerms& terms,
                                         const TextMap<Label>& labels) {
  const auto verb = std::find_if(COUNTING_IN_VERBS.begin(), COUNTING_IN_VERBS.end(),
                                 [&](const auto& entry) { return entry.first == tokens[j].text; });
  if (verb == COUNTING_IN_VERBS.end()) return nullptr;
  std::size_t from = j + 1;
  if (!verb->second.empty()) {
    if (!word_at(tokens, from, verb->second)) return nullptr;
    ++from;
  }
  // The object: up to a mark, a clause of its own or a number, at most a
  // few words; "taking ... into account" ends it at "into".
  constexpr std::size_t kObjectWords = 8;
  std::size_t to = from;
  while (to < tokens.size() && to - from < kObjectWords && tokens[to].kind == TokenKind::Word &&
         !in_word_class(CLAUSE_OPENING_WORDS, tokens[to].text) && tokens[to].text != "that"sv &&
         tokens[to].text != "into"sv)
    ++to;
  if (verb->first == "taking"sv &&
      !(word_at(tokens, to, "into") && (word_at(tokens, to + 1, "account") || word_at(tokens, to + 1, "consideration"))))
    return nullptr;
  const auto noun = loss_noun_in(tokens, from, to);
  if (!noun) return nullptr;
  const bool negated = j > 0 && tokens[j - 1].kind == TokenKind::Word &&
                       (tokens[j - 1].text == "without"sv || in_word_class(PREDICATE_NEGATIONS, tokens[j - 1].text));
  return loss_condition_tag(tokens, noun->first, !negated, terms, labels, noun->second);
}

}  // namespace

StatedConditions stated_conditions(std::span<const Token> tokens, const QuestionTerms& terms,
                                   const TextMap<Label>& labels, const WordSet& said) {
  StatedConditions out;
  std::vector<std::string>& tags = out.tags;
  static const std::array<std::string, LOSS_SUBJECT_NOUNS.size()> nouns = [] {
    std::array<std::string, LOSS_SUBJECT_NOUNS.size()> out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = normalize_word(LOSS_SUBJECT_NOUNS[k].first);
    return out;
  }();
  static const std::array<std::string, LOSSLESS_ADJECTIVES.size()> lossless = [] {
    std::array<std::string, LOSSLESS_ADJECTIVES.size()> out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = normalize_word(LOSSLESS_ADJECTIVES[k]);
    return out;
  }();
  const auto any_said = [&](const auto& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& n) { return said.contains(n); });
  };
  // (Read wherever an adjective of no losses is said: the losses it sets
  // apart may be named by words no predicate reads, "a lossy pipe", "a
  // normal shock upstream".)
  out.asked_lossless = any_said(lossless) && asked_thing_lossless(tokens);
  if (out.asked_lossless || !any_said(nouns)) return out;
  for (std::size_t j = 0; j < tokens.size(); ++j) {
    if (tokens[j].kind != TokenKind::Word) continue;
    const std::string& word = tokens[j].text;
    if (const std::string* tag = counted_in_object_tag(tokens, j, terms, labels)) {
      tags.push_back(*tag);
      continue;
    }
    std::optional<bool> significant = significance_of(tokens, j);
    if (!significant) continue;
    // Back over the verbs that link the subject to it, the negations and
    // the adverbs of degree: "cannot be neglected", "is not very small";
    // "must be taken into account" from "taken".
    const bool into_account = word == "account"sv || word == "consideration"sv;
    const bool participle =
        in_word_class(NEGLECT_PARTICIPLES, word) || in_word_class(COUNTED_IN_PARTICIPLES, word) || into_account;
    const std::size_t verb_at = into_account ? j - 2 : j;
    bool linked = false;
    std::size_t k = verb_at;
    for (; k > 0 && tokens[k - 1].kind == TokenKind::Word; --k) {
      const std::string w = without_apostrophes(tokens[k - 1].text);
      if (in_word_class(PREDICATE_NEGATIONS, w)) {
        significant = !*significant;
        linked = linked || w == "cannot"sv || w == "cant"sv || w.ends_with("nt");
      } else if (in_word_class(PREDICATE_LINKS, w)) {
        linked = true;
      } else if (!in_word_class(DEGREE_ADVERBS, w)) {
        break;
      }
    }
    // A participle is said in the passive ("can be neglected", "is taken
    // into account"); "significant friction" stands before its noun and is
    // a context phrase of its own.
    const bool passive = verb_at > 0 && tokens[verb_at - 1].kind == TokenKind::Word &&
                         in_word_class(PREDICATE_LINKS, tokens[verb_at - 1].text);
    if (!linked || (participle && !passive)) continue;
    std::size_t start = k;
    while (start > 0 && !opens_clause(tokens[start - 1])) --start;
    // The subject: the first noun of a loss in its clause.
    if (const auto noun = loss_noun_in(tokens, start, k))
      if (const std::string* tag =
              loss_condition_tag(tokens, noun->first, *significant, terms, labels, noun->second))
        tags.push_back(*tag);
  }
  return out;
}

std::vector<std::string> asked_liquid_tags(std::span<const Token> tokens, std::size_t asking_from,
                                           const QuestionTerms& terms) {
  std::vector<std::string> tags;
  if (asking_from >= tokens.size()) return tags;
  for (std::size_t i = asking_from; i < tokens.size() && !is_mark_in(tokens[i], ".?!;"); ++i) {
    if (!word_at(tokens, i, "in") && !word_at(tokens, i, "of") && !word_at(tokens, i, "for") &&
        !word_at(tokens, i, "through"))
      continue;
    // The phrase's words up to a connector, a mark or a number; its head
    // noun is the last.
    // ("liquid nitrogen" is a liquid, no gas.)
    bool gas = false, after_liquid = false;
    std::string_view head;
    for (std::size_t k = i + 1; k < tokens.size() && tokens[k].kind == TokenKind::Word && !is_connector_word(tokens[k].text); ++k) {
      after_liquid = k > i + 1 && tokens[k - 1].text == "liquid"sv;
      gas = gas || (in_word_class(GAS_WORDS, tokens[k].text) && !after_liquid);
      head = tokens[k].text;
    }
    // The first phrase that names a gas asks of that gas: "the speed of
    // sound in the air above a pool of water", "in water vapour".
    if (gas) return tags;
    if (head.empty() || !(after_liquid || in_word_class(LIQUID_WORDS, head))) continue;
    const auto at = terms.context_by_first_word.find("liquid");
    if (at == terms.context_by_first_word.end()) return tags;
    for (std::size_t k : at->second)
      if (terms.context[k].words.size() == 1) tags.push_back(terms.context[k].tag);
    return tags;
  }
  return tags;
}

// The most words of the object between a verb of regarding and "as"
// ("treat the small outlet orifice as frictionless").
constexpr std::size_t kRegardedObjectWords = 5;

bool asked_thing_lossless(std::span<const Token> tokens) {
  // The asking sentence: the one the last question mark ends, else the
  // last sentence.
  std::size_t asking = 0, asking_end = tokens.size();
  for (std::size_t k = tokens.size(); k-- > 0;)
    if (is_mark_in(tokens[k], "?")) {
      asking_end = k;
      break;
    }
  for (std::size_t k = 0; k + 1 < asking_end; ++k)
    if (is_mark_in(tokens[k], ".!?")) asking = k + 1;
  // Whether the asking sentence names `thing` at or after `from`, or the
  // stream that leaves it where it is an opening ("the velocity of the
  // issuing jet" beside "the orifice itself is ideal").
  const auto asked_again = [&](std::size_t from, const std::string& thing) {
    const bool outlet = in_word_class(OUTLET_NOUNS, thing);
    for (std::size_t k = std::max(asking, from); k < asking_end; ++k)
      if (tokens[k].kind == TokenKind::Word &&
          (normalize_word(tokens[k].text) == thing || (outlet && in_word_class(STREAM_WORDS, tokens[k].text))))
        return true;
    return false;
  };
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !in_word_class(LOSSLESS_ADJECTIVES, tokens[i].text)) continue;
    // Before its noun, an opening said to be ideal ("an ideal orifice
    // located 1.25 m below", "a small frictionless nozzle", "a frictionless
    // discharge nozzle"); another thing so said ("the surface of an ideal
    // tank") is not the one the flow leaves through.
    if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word && !is_connector_word(tokens[i + 1].text) &&
        !opens_clause(tokens[i + 1])) {
      for (std::size_t n = i + 1;
           n < std::min(i + 3, tokens.size()) && tokens[n].kind == TokenKind::Word && !is_connector_word(tokens[n].text);
           ++n)
        if (const std::string noun = normalize_word(tokens[n].text);
            in_word_class(OUTLET_NOUNS, noun) && asked_again(i + 1, noun))
          return true;
      continue;
    }
    if (tokens[i - 1].kind != TokenKind::Word || !(i + 1 == tokens.size() || opens_clause(tokens[i + 1]))) continue;
    // The link: a verb that links the subject ("is"), or one of regarding
    // before "as" ("the orifice may be treated as ideal"), whose object is
    // the thing where it has one ("treat the outlet orifice as
    // frictionless").
    std::size_t link = i - 1;
    if (tokens[link].text == "as"sv) {
      std::size_t verb = link;
      while (verb > 0 && link - verb <= kRegardedObjectWords && tokens[verb - 1].kind == TokenKind::Word &&
             !in_word_class(REGARDING_VERBS, tokens[verb - 1].text))
        --verb;
      if (verb == 0 || !word_in(tokens, verb - 1, REGARDING_VERBS)) continue;
      for (std::size_t k = verb; k < link; ++k)
        if (const std::string object = normalize_word(tokens[k].text);
            (in_word_class(OUTLET_NOUNS, object) || k + 1 == link) && asked_again(i + 1, object))
          return true;
      if (verb < link) continue;
      link = verb - 1;
      while (link > 0 && in_word_class(PREDICATE_LINKS, tokens[link - 1].text)) --link;
    } else if (!in_word_class(PREDICATE_LINKS, tokens[link].text)) {
      continue;
    }
    // The subject's noun, before the link and an "itself", an aside set off
    // by commas ("the hole, however, is lossless") or a relative pronoun
    // ("an orifice that is ideal"), or before the first connector of its
    // phrase ("the small orifice in the side of the tank is ideal"); an
    // opening there is the subject too, before a place it is said to be at
    // ("the hole near the base of the reservoir").
    std::size_t noun = link;
    if (noun > 0) --noun;
    if (noun > 0 && tokens[noun].text == "itself"sv) --noun;
    if (noun > 2 && is_mark_in(tokens[noun], ",") && is_mark_in(tokens[noun - 2], ",")) noun -= 3;
    if (noun > 0 && (tokens[noun].text == "that"sv || tokens[noun].text == "which"sv)) {
      --noun;
    } else {
      std::size_t subject = noun;
      while (subject > 0 && !opens_clause(tokens[subject - 1])) --subject;
      for (std::size_t k = subject + 1; k < noun; ++k) {
        if (tokens[k].kind != TokenKind::Word) continue;
        if (is_connector_word(tokens[k].text)) {
          noun = k - 1;
          break;
        }
        if (const std::string opening = normalize_word(tokens[k].text);
            in_word_class(OUTLET_NOUNS, opening) && asked_again(i + 1, opening))
          return true;
      }
    }
    if (asked_again(i + 1, normalize_word(tokens[noun].text))) return true;
  }
  return false;
}

// Prepositions of place that are no connector elsewhere ("Friction inside
// the machine and heat loss ... are neglected", "Friction near the walls
// and losses behind the valve are ignored").
constexpr std::array<std::string_view, 9> PLACE_PREPOSITIONS = {"inside", "outside", "near",  "beside", "behind",
                                                                "beyond", "above",   "below", "beneath"};

std::optional<std::string> stated_loss(std::span<const Token> tokens, const TextMap<Label>& labels) {
  std::optional<std::string> stated;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    // A word that names a loss or friction ("losses", "friction", "lossy"),
    // or a shock, across which a flow loses stagnation pressure.
    const bool loss_word =
        loss_noun_in(tokens, i, i + 1) || tokens[i].text == "lossy"sv || in_word_class(SHOCK_NOUNS, tokens[i].text);
    // The first loss word stated, but none a label names with the word
    // beside it ("heat loss").
    if (stated || !loss_word) continue;
    auto named_with = [&](std::size_t k) {
      if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
      const std::string w = normalize_word(tokens[i].text), other = normalize_word(tokens[k].text);
      return labels.contains(k < i ? other + " " + w : w + " " + other);
    };
    if ((i > 0 && named_with(i - 1)) || named_with(i + 1)) continue;
    std::size_t from = i, to = i + 1;
    while (from > 0 && !opens_clause(tokens[from - 1])) --from;
    // The clause goes on to the next mark or word that opens one, and past
    // an "and" within the loss's noun phrase (the loss word followed by
    // "and" or by a preposition, before any verb), which joins the nouns of
    // its subject: "Losses in the compressor and turbine are ignored",
    // "Friction and heat loss are neglected".
    for (bool subject = true; to < tokens.size(); ++to) {
      const bool ends_subject =
          tokens[to].kind != TokenKind::Word || in_word_class(PREDICATE_LINKS, tokens[to].text) ||
          (to == i + 1 && !is_connector_word(tokens[to].text) && !in_word_class(PLACE_PREPOSITIONS, tokens[to].text));
      const bool opens = opens_clause(tokens[to]);
      if (opens && !(subject && tokens[to].text == "and"sv)) break;
      subject = subject && !opens && !ends_subject;
    }
    // The clause right after answers it with a denial ("Friction: no.",
    // "Are there losses? No.", "Losses: negligible"); else a word of its
    // own clause denies it, or two deny each other ("friction cannot be
    // neglected", "losses are not negligible").
    bool denied = to + 1 < tokens.size() && is_mark_in(tokens[to], ":?") && tokens[to + 1].kind == TokenKind::Word &&
                  (to + 2 == tokens.size() || opens_clause(tokens[to + 2])) &&
                  in_word_class(LOSS_DENIAL_WORDS, tokens[to + 1].text);
    if (!denied)
      for (std::size_t k = from; k < to; ++k)
        if (tokens[k].kind == TokenKind::Word && in_word_class(LOSS_DENIAL_WORDS, without_apostrophes(tokens[k].text)))
          denied = !denied;
    if (denied) continue;
    // Its noun phrase: the words right before it that are no determiner,
    // preposition or verb of the clause.
    std::size_t start = i;
    while (start > from && tokens[start - 1].kind == TokenKind::Word && !is_stop_word(tokens[start - 1].text) &&
           !is_connector_word(tokens[start - 1].text))
      --start;
    // ("lossy" is said with the noun it qualifies: "lossy nozzle".)
    const std::size_t last = tokens[i].text == "lossy"sv && i + 1 < to && tokens[i + 1].kind == TokenKind::Word ? i + 1 : i;
    std::string words;
    for (std::size_t k = start; k <= last; ++k) words += (k > start ? " " : "") + tokens[k].raw;
    stated = std::move(words);
  }
  return stated;
}

bool assumes_no_losses(const Relation& relation, const QuestionTerms& terms) {
  for (const ContextTerm& c : terms.context) {
    if (std::find(relation.excludes.begin(), relation.excludes.end(), c.tag) == relation.excludes.end()) continue;
    if (std::find(c.words.begin(), c.words.end(), "losses") != c.words.end()) return true;
  }
  return false;
}

}  // namespace vo
