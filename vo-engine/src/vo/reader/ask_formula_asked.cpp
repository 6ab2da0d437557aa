// The asked quantity of the formula reader: the asked words, the longest
// phrase label they contain, and the asked words that label leaves over.
#include <algorithm>
#include <optional>
#include <tuple>

#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_power_destination.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

bool ends_with(const std::vector<std::string>& words, const std::vector<std::string>& tail) {
  return tail.size() <= words.size() && words_occur_at(tail, words, words.size() - tail.size());
}

// Whether the last asked word stands right before a number token, with no
// request word in the question: the asked phrase ran into a stated value.
bool names_stated_number(std::span<const Token> tokens, const std::vector<std::string>& words,
                         const RequestPosition* read) {
  if (words.empty()) return false;
  if (at_request_word(tokens, read ? *read : request_word_position(tokens))) return false;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && tokens[i + 1].kind == TokenKind::Number) {
      std::vector<std::string> pieces;
      append_hyphen_pieces(pieces, without_apostrophes(tokens[i].text));
      return !pieces.empty() && pieces.back() == words.back();
    }
  return false;
}

// Where a verb of arrival at `i` names the thing reached: the index of the
// word right before it (the verb of reaching itself, "reaches the water";
// the "in", "into" or "at" after a verb of arriving, "arrives at the fluid",
// "ends up in the water"); `words.size()` when it names none there.
std::size_t arrival_place(const std::vector<std::string>& words, std::size_t i) {
  const std::string_view next = i + 1 < words.size() ? std::string_view(words[i + 1]) : std::string_view();
  if (!is_arrival_verb(words[i], next)) return words.size();
  if (in_word_class(REACHING_VERBS, words[i])) return i;
  const std::size_t at = i + 1 + (in_word_class(ENDING_VERBS, words[i]) ? 1 : 0);
  return at < words.size() && in_word_class(ARRIVAL_PREPOSITIONS, words[at]) ? at : words.size();
}

// A verb of giving or receiving after the asked noun opens a clause that
// says where the quantity goes ("the power transferred to the oil", "the
// power the oil receives"): it is no word of the quantity's name, unless a
// phrase label of the model holds it there ("heat delivered", "heat
// absorbed from the hot reservoir"). The asked words end before it.
void cut_at_transfer_verb(const PhraseTables& phrases, std::vector<std::string>& words) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!is_transfer_verb(words[i]) && !is_receiving_verb(words[i])) continue;
    for (std::size_t start = 0; start <= i; ++start) {
      const auto first = phrases.labels_by_first_word.find(words[start]);
      if (first == phrases.labels_by_first_word.end()) continue;
      for (std::size_t k : first->second) {
        const PhraseWords& l = phrases.labels[k].words;
        if (start + l.size() > i && words_occur_at(l, words, start)) return;
      }
    }
    words.resize(i);
    return;
  }
}

// "What buoyant force acts on it?", "What heat flows through the wall?":
// a last asked word that no label of the model holds, after words that end
// in a label, before a preposition, a pronoun or the end of the sentence, is
// the verb of the asking clause, no word of the quantity's name.
void cut_trailing_verb(const PhraseTables& phrases, std::span<const Token> tokens, const AskedPhrase& phrase,
                       std::vector<std::string>& words) {
  if (words.size() < 2 || phrase.head.empty() || phrase.head_end == 0) return;
  const std::string& last = words.back();
  // A verb in the present or the past ("acts", "flows", "acted", and a verb
  // of using, "drawn"), not a symbol ("h") or a noun the model names.
  if (last.size() < 4 ||
      !(last.ends_with("s") || last.ends_with("ed") || in_word_class(CONSUMING_VERBS, last)) || last.ends_with("ss") ||
      !is_content_word(normalize_word(last)))
    return;
  if (phrases.label_words.contains(last) || phrases.label_words.contains(normalize_word(last))) return;
  // ("How much power is wasted?": a share the asked quantity is said to be.)
  if (in_word_class(SHARE_PARTICIPLES, last)) return;
  if (phrase.head.back() != last) return;
  if (phrase.head_end < tokens.size()) {
    const Token& next = tokens[phrase.head_end];
    if (!is_mark_in(next, "?.;,!") &&
        !(next.kind == TokenKind::Word && (is_connector_word(next.text) || next.text == "upon"sv)))
      return;
  }
  const std::vector<std::string> before(words.begin(), words.end() - 1);
  const LongestLabel held = longest_label(phrases, before);
  if (!held.label || held.tied || !ends_with(before, held.label->words)) return;
  words.pop_back();
}

// Where the asking sentence says the asked quantity goes (see
// AskedQuantity::destination), and the verb that says so: after the asked
// words, the thing after "to" or "into" right after a verb of giving (past
// the agent it may name, "delivered by the pump to the water") or right
// after the asked words ("power to the water"), the thing a verb of arrival
// reaches ("reaches the water", "ends up in the water", `arrival_place`),
// the first of two objects of a verb of giving ("does the pump give the
// water"), or the noun right before a verb of receiving or "end up with",
// or after its participle and "by" ("taken up by the water"); before them, the subject of a verb of
// receiving that the asked words are the object of ("The water receives how
// much power ...?"). The thing is read as thing_named_at reads it: "to the
// cold water" and "into 0.01 m^3/s of milk" go to the water and the milk,
// "to the oil (density 850 kg/m^3)" to the oil.
struct AskedDestination {
  std::string thing;
  std::string verb;  // as written; empty where no verb says it ("power to the water")
  bool given_off = false;  // AskedQuantity::given_off
  bool side_said = false;  // AskedQuantity::power_side_said, where no thing is read
};

// The machine that moves a stream named in the asked noun phrase, as the
// owner of the asked quantity ("the pump power", "the pump's power", "the
// power of the fan"); empty where none is.
std::string machine_owning_power(const AskedPhrase& phrase) {
  for (const auto* words : {&phrase.head, &phrase.qualifiers})
    for (const std::string& w : *words)
      if (is_moving_machine(w)) return w;
  return {};
}

AskedDestination destination_of(const PhraseTables& phrases, std::span<const Token> tokens,
                                const UnitsAfterNumbers& units, const AskedPhrase& phrase,
                                const std::vector<std::string>& asked_words) {
  if (phrase.head.empty() || phrase.head_end == 0 || phrase.head_end > tokens.size()) return {};
  // The words of the sentence that asks, from its first word, each with
  // the token it was written in.
  const auto ends_sentence = [](const Token& t) { return is_mark_in(t, ".?!;:"); };
  std::size_t from = phrase.head_end - 1;
  while (from > 0 && !ends_sentence(tokens[from - 1])) --from;
  std::size_t end = from;
  while (end < tokens.size() && !ends_sentence(tokens[end])) ++end;
  std::vector<std::string> pieces;
  std::vector<std::size_t> token_of;
  for (std::size_t i = from; i < end; ++i)
    if (tokens[i].kind == TokenKind::Word) {
      append_hyphen_pieces(pieces, without_apostrophes(tokens[i].text));
      token_of.resize(pieces.size(), i);
    }
  // The thing named after the token of the piece at `k`.
  auto thing_after = [&](std::size_t k) { return thing_named_at(tokens, units, token_of[k] + 1, end, phrases); };
  std::size_t asked_start = pieces.size();
  for (std::size_t i = 0; i + asked_words.size() <= pieces.size() && !asked_words.empty(); ++i)
    if (words_occur_at(asked_words, pieces, i)) {
      asked_start = i;
      break;
    }
  const std::size_t asked_end = asked_start == pieces.size() ? 0 : asked_start + asked_words.size();
  // Whether the words before `i` end in a verb of giving, after the agent
  // it may name ("delivered by the pump to the water"), or are the asked
  // words themselves ("power to the water"): the index of that verb, or
  // `pieces.size()` where the asked words stand there; nothing otherwise.
  auto transfer_verb_before = [&](std::size_t i) -> std::optional<std::size_t> {
    if (i == asked_end) return pieces.size();
    if (is_transfer_verb(pieces[i - 1])) return i - 1;
    for (std::size_t k = i; k-- > asked_end;) {
      if (pieces[k] == "by"sv) {
        if (k == asked_end) return pieces.size();
        if (k > 0 && is_transfer_verb(pieces[k - 1])) return k - 1;
        return std::nullopt;
      }
      if (is_connector_word(pieces[k])) return std::nullopt;
    }
    return std::nullopt;
  };
  // The machine that moves the stream, as the subject of the verb at `i`
  // after a question's auxiliary past the asked words ("does the pump
  // deliver"), or the one the question names for a pronoun there, where it
  // names no machine that drives another ("does it deliver"); empty where
  // the subject is none of these, or where a connector stands between ("does
  // a pump with efficiency 0.7 need to deliver": its verb is "need").
  auto machine_subject = [&](std::size_t i) -> std::string {
    std::size_t k = i;
    while (k > asked_end && !in_word_class(QUESTION_AUXILIARIES, pieces[k - 1])) --k;
    if (k == asked_end || k + 1 > i) return {};
    std::string machine;
    for (std::size_t n = k; n < i; ++n) {
      if (in_word_class(DRIVING_MACHINES, pieces[n]) || is_connector_word(pieces[n])) return {};
      if (machine.empty() && is_machine_word(pieces[n])) machine = pieces[n];
    }
    if (!machine.empty() || i != k + 1 || !in_word_class(SUBJECT_PRONOUNS, pieces[k])) return machine;
    for (const Token& t : tokens)
      if (t.kind == TokenKind::Word && is_machine_word(t.text)) {
        if (in_word_class(DRIVING_MACHINES, t.text)) return {};
        if (machine.empty()) machine = t.text;
      }
    return machine;
  };
  // Whether a word after the verb at `i` is its object, a thing it names.
  auto has_object = [&](std::size_t i) {
    return token_of[i] + 1 < end && tokens[token_of[i] + 1].kind == TokenKind::Word &&
           !is_connector_word(tokens[token_of[i] + 1].text) && tokens[token_of[i] + 1].text != "out"sv &&
           !thing_after(i).empty();
  };
  bool side_said = false;
  for (std::size_t i = asked_end; i < pieces.size(); ++i) {
    const std::string& w = pieces[i];
    side_said = side_said || says_power_side(w, i + 1 < pieces.size() ? std::string_view(pieces[i + 1]) : "");
    if ((w == "to"sv || w == "into"sv) && i > 0)
      if (const std::optional<std::size_t> verb = transfer_verb_before(i))
        if (std::string noun = thing_after(i); !noun.empty())
          return {std::move(noun), *verb < pieces.size() ? pieces[*verb] : std::string()};
    // "reaches the water", "ends up in the water": the thing reached.
    if (const std::size_t at = arrival_place(pieces, i); at < pieces.size())
      if (std::string noun = thing_after(at); !noun.empty()) return {std::move(noun), w};
    const bool active = !w.ends_with("ed") && !w.ends_with("en");
    // "does the pump give the water": the first of two objects of a verb of
    // giving in the asking clause gets the asked quantity, where it names a
    // fluid or a machine.
    if (i > asked_end && active && is_transfer_verb(w) && token_of[i] + 1 < end &&
        tokens[token_of[i] + 1].kind == TokenKind::Word && !is_connector_word(tokens[token_of[i] + 1].text))
      if (std::string noun = thing_after(i); is_fluid_word(noun) || is_machine_word(noun)) return {std::move(noun), w};
    // "What power does the pump deliver?", "... does it put out?": the
    // machine that moves the stream, as the subject of a verb of giving or
    // producing with no thing after it, gives the asked quantity off; as
    // the subject of a verb of using ("does the pump draw"), it takes it in
    // (not "need to deliver ...", a purpose).
    if (i > asked_end && active && (is_transfer_verb(w) || in_word_class(PRODUCING_VERBS, w)) && !has_object(i) &&
        !machine_subject(i).empty())
      return {std::string(), w, true};
    if (i > asked_end && in_word_class(CONSUMING_VERBS, w) && (i + 1 == pieces.size() || pieces[i + 1] != "to"sv))
      if (std::string machine = machine_subject(i); !machine.empty()) return {std::move(machine), w};
    // The same in the passive, said of the agent after "by": "the power
    // consumed by the pump" goes into it; "the power delivered by the pump"
    // (a machine that moves the stream, and no thing after "to") is given
    // off to the stream.
    if (i >= asked_end && i + 1 < pieces.size() && pieces[i + 1] == "by"sv) {
      std::string agent = thing_after(i + 1);
      if (in_word_class(CONSUMING_VERBS, w) && is_machine_word(agent)) return {std::move(agent), w};
      const bool to_after = std::find(pieces.begin() + static_cast<std::ptrdiff_t>(i), pieces.end(), "to") != pieces.end();
      if ((is_transfer_verb(w) || in_word_class(PRODUCING_VERBS, w)) && !to_after && is_moving_machine(agent))
        return {std::string(), w, true};
    }
    // "does the water end up with": its subject gets it, as with a verb of
    // receiving.
    const bool ends_up_with = in_word_class(ENDING_VERBS, w) && i + 2 < pieces.size() && pieces[i + 1] == "up"sv &&
                              pieces[i + 2] == "with"sv;
    if (!is_receiving_verb(w) && !ends_up_with) continue;
    // "taken up by the water", "picked up by the air".
    std::size_t by = i + 1;
    if (by < pieces.size() && pieces[by] == "up"sv) ++by;
    if (by < pieces.size() && pieces[by] == "by"sv)
      if (std::string noun = thing_after(by); !noun.empty()) return {std::move(noun), w};
    // "does the oil receive": after a question's auxiliary, the verb's
    // subject is the noun phrase it opens, after the asked words: its first
    // word of a fluid or a machine ("does the oil then gain", "does the
    // water actually receive"), else its last word before a connector
    // ("does the water in the pipe receive"); a participle ("taken",
    // "received") has no subject of its own.
    if (i <= asked_end || !active) continue;
    const std::size_t last = i;
    for (std::size_t k = last; k-- > asked_end;) {
      if (!in_word_class(QUESTION_AUXILIARIES, pieces[k])) continue;
      std::size_t n = k + 1;
      while (n < last && is_determiner(pieces[n])) ++n;
      std::string noun;
      for (; n < last && !is_connector_word(pieces[n]); ++n) {
        if (is_fluid_word(pieces[n]) || is_machine_word(pieces[n])) return {pieces[n], w};
        noun = pieces[n];
      }
      if (!noun.empty()) return {std::move(noun), w};
      break;
    }
  }
  // "The water receives how much power": the asked words, after the words
  // that ask ("how much", "what"), are the object of a verb of receiving
  // whose subject comes first.
  std::size_t k = asked_start == pieces.size() ? 0 : asked_start;
  while (k > 0 && in_word_class(OBJECT_ASKING_WORDS, pieces[k - 1])) --k;
  if (k > 0 && k < asked_start && is_receiving_verb(pieces[k - 1]) && !pieces[k - 1].ends_with("ed") &&
      !pieces[k - 1].ends_with("en"))
    for (std::size_t i = 0; i + 1 < k; ++i)
      if (names_fluid_or_machine(tokens, token_of[i], phrases)) return {tokens[token_of[i]].text, pieces[k - 1]};
  return {std::string(), std::string(), false, side_said};
}

// "How much heat is conducted through the wall?": a participle after "is"
// that the model's name of a quantity holds with the asked words ("heat
// conducted") is a word of that name, as "the heat conducted" says.
void participle_as_name(const PhraseTables& phrases, std::span<const Token> tokens, const AskedPhrase& phrase,
                        std::vector<std::string>& words) {
  const std::size_t i = phrase.head_end;
  if (words.empty() || i + 1 >= tokens.size() || tokens[i].kind != TokenKind::Word ||
      tokens[i + 1].kind != TokenKind::Word || !in_word_class(LINK_WORDS, tokens[i].text) || tokens[i].text == "of"sv)
    return;
  const std::string& participle = tokens[i + 1].text;
  if (std::find(words.begin(), words.end(), participle) != words.end()) return;
  std::vector<std::string> named = words;
  named.push_back(participle);
  const LongestLabel label = longest_label(phrases, named);
  if (label.label && !label.tied && label.label->words.size() > 1 && label.label->words.back() == participle)
    words = std::move(named);
}

// "How much pressure is lost to friction?": a quantity said to be lost is
// the loss of it where the model names that loss ("pressure loss"). Elsewhere, and where a
// machine loses it, it stays a share lost ("power lost", "the pressure
// lost in the pump"), which no capability gives.
void lost_as_loss(const PhraseTables& phrases, std::span<const Token> tokens, const AskedPhrase& phrase,
                  std::vector<std::string>& words) {
  const auto lost = std::find(words.begin(), words.end(), "lost");
  if (lost == words.end()) return;
  // What a machine loses ("lost in the pump", "does a pump lose") is a share
  // of what it takes in, whatever quantity it is of.
  for (std::size_t i = phrase.head_end; i < tokens.size() && !is_mark_in(tokens[i], ".?!;,"); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    if (in_word_class(CLAUSE_OPENING_WORDS, tokens[i].text)) break;
    if (is_machine_word(tokens[i].text)) return;
  }
  auto holds_loss = [](const LongestLabel& l, std::string_view w) {
    return l.label && !l.tied && std::find(l.label->words.begin(), l.label->words.end(), w) != l.label->words.end();
  };
  std::vector<std::string> loss = words;
  loss[static_cast<std::size_t>(lost - words.begin())] = "loss";
  if (holds_loss(longest_label(phrases, loss), "loss")) words = std::move(loss);
}

// The asked words go on as a phrase label of the model past the connector
// that ended the asked phrase: "the coefficient of performance", "the change
// in entropy", "the rate of heat loss", "the speed of sound" name one
// quantity each, though "of" and "in" end an asked phrase. The label's
// words from the first head word it holds become the asked words' end.
// Nothing changes when no label goes on from the head words, or when two
// labels of the longest such length name different quantities.
void continue_by_label(const PhraseTables& phrases, std::span<const Token> tokens, const AskedPhrase& phrase,
                       std::vector<std::string>& words) {
  const std::size_t head = words.size();
  if (head == 0 || phrase.head_end >= tokens.size() || tokens[phrase.head_end].kind != TokenKind::Word ||
      !is_connector_word(tokens[phrase.head_end].text))
    return;
  std::vector<std::string> pieces = words;
  // A label's "the" stands for any determiner there ("the depth of its
  // centroid" goes on as "depth of the centroid").
  for (std::size_t i = phrase.head_end; i < tokens.size() && tokens[i].kind == TokenKind::Word; ++i)
    if (is_determiner(tokens[i].text))
      pieces.emplace_back("the");
    else
      append_hyphen_pieces(pieces, without_apostrophes(tokens[i].text));
  const LabelPhrase* best = nullptr;
  std::size_t best_start = 0;
  bool tied = false;
  for (std::size_t i = 0; i < head; ++i) {
    const auto first = phrases.labels_by_first_word.find(pieces[i]);
    if (first == phrases.labels_by_first_word.end()) continue;
    for (std::size_t k : first->second) {
      const LabelPhrase& l = phrases.labels[k];
      if (i + l.words.size() <= head || !words_occur_at(l.words, pieces, i)) continue;
      const std::size_t end = i + l.words.size();
      const std::size_t best_end = best ? best_start + best->words.size() : 0;
      if (!best || l.words.size() > best->words.size() || (l.words.size() == best->words.size() && end > best_end)) {
        best = &l;
        best_start = i;
        tied = false;
      } else if (l.words.size() == best->words.size() && end == best_end && (l.kind != best->kind || l.role != best->role)) {
        tied = true;
      }
    }
  }
  if (!best || tied) return;
  pieces.resize(best_start + best->words.size());
  words = std::move(pieces);
}

}  // namespace

void without_stated_value_name(const PhraseTables& phrases, std::span<const Token> tokens,
                               std::vector<std::string>& words, const RequestPosition* rp) {
  if (!names_stated_number(tokens, words, rp)) return;
  const LongestLabel last = longest_label(phrases, words);
  if (last.label && !last.tied && ends_with(words, last.label->words) && words.size() > last.label->words.size()) {
    std::vector<std::string> before(words.begin(), words.end() - static_cast<std::ptrdiff_t>(last.label->words.size()));
    if (longest_label(phrases, before).label) words = std::move(before);
  }
}


namespace {

// The most words of the thing whose length "how long" asks that are read
// for its head noun ("the copper pipe").
constexpr std::size_t kHowLongThingWords = 4;

// The words that ask for a length when "how long" at `how` asks for one,
// else none. It asks for a length when a form of "be" follows at once ("How
// long is the pipe?") or after an auxiliary and its subject ("How long must
// the tube be?"), its subject is not "it" ("How long is it ...") and no
// word of its sentence asks for a time ("How long does the pump take ...",
// "How long can the heater stay on ..."); an "it" later in the sentence is
// some other thing's ("water flowing in it"). The words are the
// thing's head noun with "length" after it ("pipe length" of "the copper
// pipe", "a 100 mm diameter pipe"), so that the label of that thing's
// length reads them; the words before the head only say which thing it is,
// and "length" alone names none.
std::vector<std::string> how_long_length_words(std::span<const Token> tokens, std::size_t how) {
  if (!word_at(tokens, how + 1, "long") || how + 2 >= tokens.size() || tokens[how + 2].kind != TokenKind::Word) return {};
  const std::string& next = tokens[how + 2].text;
  const bool be_now = in_word_class(BE_FORMS, next);
  if (!be_now && !in_word_class(HOW_LONG_AUXILIARIES, next)) return {};
  if (word_at(tokens, how + 3, "it")) return {};
  bool be_later = false;
  std::vector<std::string> thing;
  bool thing_done = false;
  for (std::size_t i = how + 3; i < tokens.size() && !is_mark_in(tokens[i], ".?!;"); ++i) {
    const Token& t = tokens[i];
    // A size before the thing ("a 40 mm pipe") is no word of it.
    if (thing.empty() && t.kind == TokenKind::Number) {
      if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word && !is_stop_word(tokens[i + 1].text)) ++i;
      continue;
    }
    if (t.kind != TokenKind::Word) {
      thing_done = true;
      continue;
    }
    if (in_word_class(HOW_LONG_TIME_WORDS, t.text)) return {};
    be_later = be_later || t.text == "be"sv;
    if (thing.empty() && (t.text == "the"sv || is_article(t) || t.text == "this"sv || t.text == "that"sv)) continue;
    if (thing_done || t.text == "be"sv || is_stop_word(t.text) || is_connector_word(t.text) ||
        thing.size() == kHowLongThingWords) {
      thing_done = true;
      continue;
    }
    append_hyphen_pieces(thing, t.text);
  }
  if (!be_now && !be_later) return {};
  if (thing.size() > 1) thing.erase(thing.begin(), thing.end() - 1);
  // Whatever a conduit is called ("line", "duct", "hose"), its length is a
  // pipe's.
  if (!thing.empty() && in_word_class(CONDUIT_WORDS, thing.back())) thing.back() = "pipe";
  thing.emplace_back("length");
  return thing;
}

// The labels of `length` words that stand in `words`, when they all name one
// kind and each shares a word with the one before ("static pressure" and
// "pressure downstream" in "static pressure downstream"): that kind, of any
// role, named by the words they all share ("pressure"); else nothing. The
// words each adds are asked words beside it, which the target's own words
// must hold.
std::optional<AskedLabel> overlapping_labels(const PhraseTables& phrases, const std::vector<std::string>& words,
                                             std::size_t length) {
  std::vector<std::pair<std::size_t, const LabelPhrase*>> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = phrases.labels_by_first_word.find(words[i]);
    if (at == phrases.labels_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const LabelPhrase& label = phrases.labels[k];
      if (label.words.size() == length && words_occur_at(label.words, words, i)) found.emplace_back(i, &label);
    }
  }
  if (found.size() < 2) return std::nullopt;
  for (std::size_t k = 1; k < found.size(); ++k)
    if (found[k].second->kind != found[0].second->kind || found[k].first >= found[k - 1].first + length)
      return std::nullopt;
  const std::size_t from = found.back().first;
  const std::size_t to = found.front().first + length;
  if (from >= to) return std::nullopt;
  return AskedLabel{found[0].second->kind, "plain",
                    std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(from),
                                             words.begin() + static_cast<std::ptrdiff_t>(to))};
}

// Whether the normalised word `n` is a word of a label of `kind`.
bool names_label_of_kind(const PhraseTables& phrases, const std::string& n, std::string_view kind) {
  const auto uses = phrases.label_uses.find(n);
  return uses != phrases.label_uses.end() &&
         std::any_of(uses->second.begin(), uses->second.end(),
                     [&](const PhraseTables::LabelUse& u) { return u.kind == kind; });
}

// Whether a word token before `end` is `normalized` once normalised.
bool said_before(std::span<const Token> tokens, std::size_t end, std::string_view normalized) {
  for (std::size_t i = 0; i < end && i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && normalize_word(without_apostrophes(tokens[i].text)) == normalized)
      return true;
  return false;
}

}  // namespace

// Whether the asking sentence says, from `i` on, "per" a unit of area:
// "per square metre" (or meter), "per unit area", "per m^2" ("What power
// does it emit per square metre?").
bool per_unit_area_at(std::span<const Token> tokens, std::size_t i) {
  while (i < tokens.size() && !word_at(tokens, i, "per") && !is_mark_in(tokens[i], ".?!;")) ++i;
  if (!word_at(tokens, i, "per")) return false;
  if (word_at(tokens, i + 1, "square"))
    return word_at(tokens, i + 2, "metre") || word_at(tokens, i + 2, "meter") || word_at(tokens, i + 2, "m");
  if (word_at(tokens, i + 1, "unit")) return word_at(tokens, i + 2, "area") || word_at(tokens, i + 2, "surface");
  // (The unit as written, its tokens joined: "m^2", "m²", "m2".)
  std::string unit;
  for (std::size_t k = i + 1; k < std::min(tokens.size(), i + 4) && unit.size() < 4; ++k) unit += tokens[k].raw;
  return unit.starts_with("m^2") || unit.starts_with("m²") || unit.starts_with("m2");
}

AskedQuantity read_asked_quantity(const Pack& pack, std::span<const Token> tokens) {
  return read_asked_quantity(prepare_phrases(pack), tokens, read_units_after_numbers(tokens));
}

AskedQuantity read_asked_quantity(const PhraseTables& phrases, std::span<const Token> tokens,
                                  const UnitsAfterNumbers& units) {
  AskedQuantity q;
  const RequestPosition rp = request_word_position(tokens);
  if (rp.position < tokens.size() && tokens[rp.position].text == "how"sv) q.words.emplace_back("how");
  q.phrase = asked_phrase_of(tokens, rp);
  for (const auto& w : q.phrase.head) append_hyphen_pieces(q.words, w);
  continue_by_label(phrases, tokens, q.phrase, q.words);
  cut_at_transfer_verb(phrases, q.words);
  cut_trailing_verb(phrases, tokens, q.phrase, q.words);
  // A request word whose phrase opens with a mark ("Find the total
  // (stagnation) pressure") asks for the label its sentence's words hold.
  if (q.words.empty() && at_request_word(tokens, rp)) {
    const LongestLabel named = longest_label(phrases, request_sentence_pieces(tokens, rp));
    if (named.label && !named.tied) q.words = named.label->words;
  }
  without_stated_value_name(phrases, tokens, q.words, &rp);
  participle_as_name(phrases, tokens, q.phrase, q.words);
  lost_as_loss(phrases, tokens, q.phrase, q.words);
  // "How deep is the water?": the depth is asked; "How long is the pipe?"
  // its length.
  if (q.words.size() >= 2 && q.words[0] == "how"sv) {
    for (const auto& [adjective, noun] : HOW_ADJECTIVE_NOUNS)
      if (q.words[1] == adjective) {
        q.words.erase(q.words.begin());
        q.words[0] = std::string(noun);
        break;
      }
    if (q.words[1] == "long"sv)
      if (std::vector<std::string> length = how_long_length_words(tokens, rp.position); !length.empty())
        q.words = std::move(length);
    // "How far below the surface ...?" asks a depth, "how far above" a
    // height.
    if (const std::string_view noun = how_far_noun(tokens, rp); !noun.empty()) q.words = {std::string(noun)};
  }

  if (asks_rate_of_heat(tokens, rp)) {
    const LongestLabel named = longest_label(phrases, q.words);
    if (!named.label || named.label->kind != "power"sv) q.words = {"heat", "rate"};
  }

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
  // "How much power per square metre does a black surface emit?": a power
  // asked per unit of area is a heat flux, of any role.
  if (q.label && q.label->kind == "power"sv && per_unit_area_at(tokens, q.phrase.head_end))
    q.label = AskedLabel{"heat_flux", "plain", q.label->words};
  q.label_tied = longest.tied && best;
  // "the static pressure downstream of a normal shock": two labels of one
  // kind that share the asked words' head ("static pressure", "pressure
  // downstream") qualify one quantity from both sides: that kind, of
  // whichever role the target's own words and senses tell, and the
  // qualifiers are asked words its words must hold.
  if (q.label_tied)
    if (std::optional<AskedLabel> joined = overlapping_labels(phrases, q.words, best->words.size())) {
      label_words.clear();
      for (const auto& w : joined->words) label_words.insert(normalize_word(w));
      q.label = std::move(joined);
      q.label_tied = false;
    }
  // "the jet speed", "the water speed": a noun right before the label's
  // words that names the substance or the stream of it the quantity is of
  // is no word of the asked quantity, as "the speed of the jet" says.
  // "the plate surface area", "the panel's surface temperature": a noun
  // there that the question spoke of before it asks says whose quantity is
  // asked, not which, unless the model knows it in a name of a quantity of
  // the asked kind ("the inlet temperature", "the plate temperature").
  std::string thing;
  std::string owner;
  if (q.label && !q.label->words.empty())
    for (std::size_t i = 1; i < q.words.size(); ++i)
      if (q.words[i] == q.label->words.front() && words_occur_at(q.label->words, q.words, i)) {
        const std::string n = normalize_word(q.words[i - 1]);
        if (is_fluid_word(n) || in_word_class(STREAM_WORDS, n)) thing = n;
        else if (said_before(tokens, rp.position, n) && !names_label_of_kind(phrases, n, q.label->kind))
          owner = n;
        break;
      }
  // Where the asked quantity goes tells it apart only for a kind whose
  // labels say so.
  if (q.label && q.label->role == "plain"sv && phrases.kinds_to_fluid.contains(q.label->kind)) {
    AskedDestination to = destination_of(
        phrases, tokens, units, q.phrase,
        std::vector<std::string>(q.words.begin() + (!q.words.empty() && q.words[0] == "how"sv), q.words.end()));
    q.destination = std::move(to.thing);
    q.destination_verb = std::move(to.verb);
    q.given_off = to.given_off;
    q.power_side_said = to.side_said;
    // "What power must the motor supply?": a power asked in a sentence
    // that names the motor driving the machine goes into that machine.
    if (q.destination.empty()) q.destination = motor_driven_machine(tokens, q.phrase.head_end - 1);
    // "the air power": the fluid the power is of gets it.
    if (q.destination.empty() && !q.given_off && is_fluid_word(thing)) q.destination = thing;
    // "What is the pump power?", "the power of the pump": a machine's own
    // power is its rating, by convention the power it takes in, as a
    // stated one is (value_receiver); not where the words name its output.
    if (q.destination.empty() && !q.given_off &&
        std::none_of(q.words.begin(), q.words.end(),
                     [](const std::string& w) { return in_word_class(OUTPUT_NAME_WORDS, w); }))
      q.destination = machine_owning_power(q.phrase);
  }
  // "What power is given to it?": the thing the pronoun stands for.
  if (in_word_class(OBJECT_PRONOUNS, q.destination)) {
    std::string receiver = motor_driven_machine(tokens, q.phrase.head_end - 1);
    if (receiver.empty()) receiver = pronoun_receiver(tokens, q.phrase.head_end - 1, phrases);
    q.destination_unsettled = receiver.empty();
    if (!receiver.empty()) q.destination = std::move(receiver);
  }
  // ("A pump moves ..." makes no fluid of the pump.)
  q.destination_fluid =
      !q.destination.empty() && !is_machine_word(q.destination) && question_names_fluid(tokens, q.destination);
  for (const auto& w : q.set)
    if (!label_words.count(w) && w != "how"sv && w != thing && w != owner) q.extra.push_back(w);
  std::sort(q.extra.begin(), q.extra.end());
  return q;
}

bool goes_to_fluid(const AskedQuantity& asked) { return asked.destination_fluid || asked.given_off; }
bool goes_to_machine(const AskedQuantity& asked) { return is_machine_word(asked.destination); }

}  // namespace vo
