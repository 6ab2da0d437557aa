#include "vo/reader/ask_value_names.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The content words a naming phrase reads before its value, and the
// quantity words after it ("8 cm thick", "4 m below the surface").
constexpr std::size_t kNamingWordsBefore = 4;
constexpr std::size_t kNamingWordsAfter = 3;

// The position of the word that names the measure written right before
// `next`: an adjective of size there ("3 m deep"), or a one-word phrase
// label after "in" ("2 cm in diameter").
std::optional<std::size_t> measure_after(std::span<const Token> tokens, std::size_t next, const TokenRange& asking,
                                         const PhraseTables& phrases) {
  if (next >= tokens.size() || asking.contains(next)) return std::nullopt;
  if (tokens[next].kind == TokenKind::Word && is_quantity_adjective(tokens[next].text)) return next;
  if (tokens[next].kind != TokenKind::Word || tokens[next].text != "in" || next + 1 >= tokens.size() ||
      asking.contains(next + 1) || tokens[next + 1].kind != TokenKind::Word)
    return std::nullopt;
  const auto at = phrases.labels_by_first_word.find(tokens[next + 1].text);
  if (at == phrases.labels_by_first_word.end()) return std::nullopt;
  for (std::size_t k : at->second)
    if (phrases.labels[k].words.size() == 1) return next + 1;
  return std::nullopt;
}

// The letters a verb and its other forms share ("deliver" of "delivers",
// "delivered").
constexpr std::size_t kVerbStem = 5;

// The phrase label that says a quantity goes to `noun` ("water" of "power
// delivered to the water"): of those, the one that holds `verb` (the verb
// of the question, "delivers" for "delivered"), else the first.
const LabelPhrase* label_going_to(const PhraseTables& phrases, std::string_view noun, std::string_view verb) {
  const LabelPhrase* first = nullptr;
  for (const auto& [to, k] : phrases.labels_to) {
    if (to != noun) continue;
    const LabelPhrase& l = phrases.labels[k];
    if (!first) first = &l;
    const bool says_verb = std::any_of(l.words.begin(), l.words.end(), [&](const std::string& w) {
      return verb.size() >= kVerbStem && w.size() >= kVerbStem && verb.substr(0, kVerbStem) == w.substr(0, kVerbStem);
    });
    if (says_verb) return &l;
  }
  return first;
}

// The label for a quantity that goes to the thing `noun` names: the noun's
// own ("water"), or for any other fluid the question names
// (question_names_fluid: "glycol", "the crude") the label of a fluid.
const LabelPhrase* label_going_to_thing(std::span<const Token> tokens, const PhraseTables& phrases,
                                        std::string_view noun, std::string_view verb) {
  if (phrases.label_words.contains(std::string(noun)))
    if (const LabelPhrase* own = label_going_to(phrases, noun, verb)) return own;
  if (question_names_fluid(tokens, noun)) return label_going_to(phrases, "fluid", verb);
  return nullptr;
}

// Words that link a stated value to the participle after it ("15 kW is
// delivered to the oil").
bool is_passive_link(std::string_view w) { return w == "is" || w == "are" || w == "was" || w == "were" || w == "being"; }

// Where a stated value goes, by the words after it: "delivers 6 kW to the
// water", "15 kW is transferred to the glycol", "8 kW is taken up by the
// air". `from` is the token after the value and its unit; `verb` the word
// right before the value.
const LabelPhrase* destination(std::span<const Token> tokens, std::size_t from, std::string_view verb,
                               const TokenRange& asking, const PhraseTables& phrases) {
  auto word = [&](std::size_t i) -> const std::string* {
    return i < tokens.size() && !asking.contains(i) && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  std::size_t at = from;
  bool received = false;
  if (const std::string* link = word(at); link && is_passive_link(*link))
    if (const std::string* participle = word(at + 1);
        participle && (is_transfer_verb(*participle) || is_receiving_verb(*participle))) {
      received = is_receiving_verb(*participle);
      verb = *participle;
      at += 2;
      if (const std::string* up = word(at); up && *up == "up") ++at;
    }
  const std::string* to = word(at);
  if (!to || *to != (received ? "by" : "to")) return nullptr;
  ++at;
  if (const std::string* the = word(at); the && *the == "the") ++at;
  const std::string* noun = word(at);
  if (!noun) return nullptr;
  return label_going_to_thing(tokens, phrases, *noun, verb);
}

// "The water passing through the pump receives 15 kW", "the oil gains 5
// kW": a value right after a verb of receiving goes to the subject of that
// verb, the first fluid or machine the clause names before it.
const LabelPhrase* receiver(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                            const PhraseTables& phrases) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word || asking.contains(position - 1)) return nullptr;
  const std::string& verb = tokens[position - 1].text;
  if (!is_receiving_verb(verb) || verb.ends_with("ed") || verb.ends_with("en")) return nullptr;
  std::size_t start = position - 1;
  while (start > 0 && tokens[start - 1].kind != TokenKind::Mark && tokens[start - 1].kind != TokenKind::Number &&
         !asking.contains(start - 1))
    --start;
  for (std::size_t i = start; i + 1 < position; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].text;
    if (is_machine_word(w)) return nullptr;
    if (question_names_fluid(tokens, w)) return label_going_to_thing(tokens, phrases, w, verb);
  }
  return nullptr;
}

// Whether a slot's own words hold the verb with which a label says where
// its quantity goes ("added" of "power added to the water" in "heat added
// to the stream").
bool says_how_it_goes(const SlotNames& slot, const LabelPhrase& label) {
  for (std::size_t k = 0; k + 1 < label.words.size(); ++k)
    if (label.words[k + 1] == "to") return k > 0 && slot.words.contains(normalize_word(label.words[k]));
  return false;
}

// The most words a bracket that qualifies a name holds ("friction factor
// (Fanning) of 0.006").
constexpr std::size_t kBracketWords = 3;

// The position of the "(" that opens a bracket of at most kBracketWords
// words closed at `close`, if the bracket holds only words.
std::optional<std::size_t> bracket_start(std::span<const Token> tokens, std::size_t close) {
  for (std::size_t i = close, words = 0; i-- > 0 && words <= kBracketWords;) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw == "(") return words > 0 ? std::optional<std::size_t>(i) : std::nullopt;
    if (t.kind != TokenKind::Word) return std::nullopt;
    ++words;
  }
  return std::nullopt;
}

// Articles: a value right after one names the thing after it ("a 5 cm
// hole").
bool is_article(const Token& t) { return t.kind == TokenKind::Word && (t.text == "a" || t.text == "an"); }

bool ends_phrase(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  if (t.kind == TokenKind::Mark)
    return t.raw.size() == 1 && std::string_view(".?!;,():").find(t.raw[0]) != std::string_view::npos;
  return t.text == "and";
}

// The words before the value, nearest first, with their token positions,
// and the owner the phrase names apart.
struct Walked {
  std::vector<std::string> words;
  std::vector<std::size_t> at;
  std::string owner;
  bool linked = false;  // a verb such as "is" links the phrase to the value
};

// The owner of values joined by "and" ("a block of volume 0.01 m^3 and
// density 7850 kg/m^3"): the word before the "of" that opens the first of
// them, within the reach of one naming phrase before the "and" at `at`.
std::string shared_owner(std::span<const Token> tokens, std::size_t at) {
  constexpr std::size_t kReach = 2 * kNamingWordsBefore;
  for (std::size_t i = at, seen = 0; i-- > 1 && seen < kReach; ++seen) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".?!;(").find(t.raw[0]) != std::string_view::npos)
      break;
    if (t.kind == TokenKind::Word && t.text == "of")
      return tokens[i - 1].kind == TokenKind::Word ? without_apostrophes(tokens[i - 1].text) : std::string();
  }
  return {};
}

// The subject of "<subject> <verb> at <value> and ..." before the "and" at
// `at`, where the verb says which end of a flow the value is at ("enters",
// "leaves"): its words nearest first, back to a determiner, a connector, a
// mark or a number; empty when the words before the "and" are not so.
std::vector<std::string> shared_subject(std::span<const Token> tokens, std::size_t at) {
  std::size_t i = at;
  // The value and its unit before the "and".
  while (i > 0 && tokens[i - 1].kind != TokenKind::Number) {
    --i;
    if (at - i > kMaxUnitTokens || (tokens[i].kind == TokenKind::Word && is_connector_word(tokens[i].text))) return {};
  }
  if (i < 3 || tokens[i - 2].kind != TokenKind::Word || tokens[i - 2].text != "at" ||
      tokens[i - 3].kind != TokenKind::Word || !is_qualifier_word(normalize_word(tokens[i - 3].text)))
    return {};
  std::vector<std::string> subject;
  for (std::size_t k = i - 3; k-- > 0;) {
    const Token& w = tokens[k];
    if (w.kind != TokenKind::Word || is_determiner(w.text) || is_connector_word(w.text) ||
        subject.size() == kNamingWordsBefore)
      break;
    subject.push_back(without_apostrophes(w.text));
  }
  return subject;
}

}  // namespace

std::optional<std::string_view> reservoir_taking(std::span<const Token> tokens, bool intake) {
  bool raising = false, engine = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].text;
    raising = raising || in_word_class(HEAT_RAISING_DEVICES, w) ||
              ((w == "pump" || w == "pumps") && i > 0 && tokens[i - 1].text == "heat");
    engine = engine || in_word_class(HEAT_ENGINE_WORDS, w);
  }
  if (raising == engine) return std::nullopt;
  return intake != raising ? std::string_view("hot") : std::string_view("cold");
}

std::optional<std::string_view> reservoir_named(std::span<const Token> tokens, std::string_view word) {
  if (in_word_class(HEAT_INTAKE_WORDS, word)) return reservoir_taking(tokens, true);
  if (in_word_class(HEAT_REJECTION_WORDS, word)) return reservoir_taking(tokens, false);
  return std::nullopt;
}

namespace {

// Which reservoir a temperature stated after "at" belongs to by the way heat
// goes there ("rejects heat to a river at 10 °C", "a heat source at 900
// K"): "hot" or "cold", or nothing when the words do not say, or the
// question names no device whose direction fixes it. An engine takes heat
// in at its hot reservoir and gives it off at its cold one; a refrigerator
// or heat pump the other way round.
std::optional<std::string_view> reservoir_by_heat_flow(std::span<const Token> tokens, std::size_t position) {
  if (position < 2 || tokens[position - 1].kind != TokenKind::Word || tokens[position - 1].text != "at") return std::nullopt;
  std::optional<bool> intake;
  for (std::size_t i = position - 1, words = 0; i-- > 0 && words < kNamingWordsBefore + 2; ++words) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) break;
    if (in_word_class(HEAT_INTAKE_WORDS, t.text)) {
      intake = true;
      break;
    }
    if (in_word_class(HEAT_REJECTION_WORDS, t.text)) {
      intake = false;
      break;
    }
    if (t.text == "and" || (is_connector_word(t.text) && t.text != "to" && t.text != "from" && t.text != "in" &&
                            t.text != "off" && t.text != "of"))
      break;
  }
  if (!intake) return std::nullopt;
  return reservoir_taking(tokens, *intake);
}

// The position of the number that opens a measured place ending in one
// word right before the determiner at `determiner` ("2 m below" of "2 m
// below the surface"), if the words there are one: that word is a word of
// place ("below", "from", "under", "at"), never one that opens a clause
// ("and", "where", "when"), and the measure stands right after the
// subject's last word, with no word linking them ("the pressure 2 m ...",
// not "is 150 °C and the ...").
std::optional<std::size_t> measured_place_start(std::span<const Token> tokens, std::size_t determiner) {
  if (determiner < 4 || tokens[determiner - 1].kind != TokenKind::Word) return std::nullopt;
  const std::size_t relation_word = determiner - 1;
  const std::string& relation = tokens[relation_word].text;
  if (!is_measured_from_word(relation) && !is_place_word(relation)) return std::nullopt;
  for (std::size_t units = 1; units <= kMaxUnitTokens && units + 2 <= relation_word; ++units) {
    const std::size_t number = relation_word - units - 1;
    if (tokens[number].kind != TokenKind::Number) continue;
    const Token& subject_end = tokens[number - 1];
    if (subject_end.kind != TokenKind::Word || !is_content_word(normalize_word(subject_end.text)) ||
        is_connector_word(subject_end.text))
      return std::nullopt;
    const std::optional<UnitReading> unit = read_unit_tokens(tokens, number);
    if (unit && unit->token_count == units) return number;
  }
  return std::nullopt;
}

// Whether a phrase label stands in `nearest_first` (words nearest first,
// as words_before gives them) across the word at `k`, with words of it on
// both sides.
bool label_spans_word(const PhraseTables& phrases, const std::vector<std::string>& nearest_first, std::size_t k) {
  std::vector<std::string> order;
  for (auto w = nearest_first.rbegin(); w != nearest_first.rend(); ++w) append_hyphen_pieces(order, *w);
  // The word's place in reading order, counted in pieces.
  std::size_t at = 0;
  for (std::size_t i = nearest_first.size(); i-- > k + 1;) {
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, nearest_first[i]);
    at += pieces.size();
  }
  for (std::size_t start = 0; start < at; ++start) {
    const auto first = phrases.labels_by_first_word.find(order[start]);
    if (first == phrases.labels_by_first_word.end()) continue;
    for (std::size_t l : first->second) {
      const PhraseWords& w = phrases.labels[l].words;
      if (start + w.size() > at + 1 && words_occur_at(w, order, start)) return true;
    }
  }
  return false;
}

// Whether a word names a quantity on its own: it is a one-word phrase label
// ("lift"), or with `plural` its plural is ("lengths").
bool names_quantity_alone(const PhraseTables& phrases, const std::string& w, bool plural = true) {
  if (plural && (w.size() < 2 || w.back() != 's')) return false;
  const auto at = phrases.labels_by_first_word.find(plural ? normalize_word(w) : w);
  return at != phrases.labels_by_first_word.end() &&
         std::any_of(at->second.begin(), at->second.end(), [&](std::size_t k) { return phrases.labels[k].words.size() == 1; });
}

// The words of the longest phrase label that the words from `at` begin with
// ("lift" of "of lift at 70 m/s", "hydrostatic force" of "of hydrostatic
// force"), else none.
std::vector<std::string> label_at(std::span<const Token> tokens, std::size_t at, const PhraseTables& phrases) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Word) return {};
  const auto first = phrases.labels_by_first_word.find(tokens[at].text);
  if (first == phrases.labels_by_first_word.end()) return {};
  std::vector<std::string> ahead;
  for (std::size_t i = at; i < tokens.size() && tokens[i].kind == TokenKind::Word && ahead.size() < 6; ++i)
    ahead.push_back(tokens[i].text);
  const PhraseWords* best = nullptr;
  for (std::size_t k : first->second) {
    const PhraseWords& w = phrases.labels[k].words;
    if (words_occur_at(w, ahead, 0) && (!best || w.size() > best->size())) best = &w;
  }
  return best ? *best : std::vector<std::string>();
}

// Whether the token at `i` is a word of the model's quantity names that no
// connector is ("pipe", "diameter"; not "carries", not "of").
bool noun_of_names_at(std::span<const Token> tokens, std::size_t i, const PhraseTables& phrases) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && !is_connector_word(tokens[i].text) &&
         phrases.label_words.contains(tokens[i].text);
}

// Whether the words before the "at" at `at` are a thing that a value after
// it is of ("A pipe surface at 80 °C", "into water at 90 °C"): one to three
// words ending in a word of the model's names, opening the sentence or
// after a determiner, "and" or a word of place, never the owner after "of" of
// another quantity ("the saturation pressure of water at 80 °C").
bool thing_before_at(std::span<const Token> tokens, std::size_t at, const PhraseTables& phrases) {
  if (at == 0 || tokens[at - 1].kind != TokenKind::Word || !phrases.label_words.contains(tokens[at - 1].text)) return false;
  std::size_t k = at - 1;
  for (std::size_t words = 1; k > 0 && words <= 3; ++words) {
    const Token& t = tokens[k - 1];
    if (t.kind != TokenKind::Word) return !(t.kind == TokenKind::Number);  // a mark opens it
    if (t.text == "of") return false;
    if (t.text == "and") return true;
    if (is_determiner(t.text)) return k < 2 || tokens[k - 2].text != "of";
    if (is_connector_word(t.text)) return true;
    --k;
  }
  return k == 0;
}

// Whether the words right before the "at" at `at` end in the name of a
// quantity of another dimension than the value at `position` ("blackbody
// emissive power at 1200 K", "the gauge pressure at 3 m"): that quantity is
// taken at the value, which it does not name.
bool quantity_taken_at(std::span<const Token> tokens, std::size_t at, std::size_t position,
                       const PhraseTables& phrases) {
  std::size_t k = at;
  while (k > 0 && at - k < kNamingWordsBefore && tokens[k - 1].kind == TokenKind::Word) --k;
  if (k == at) return false;
  const std::optional<UnitReading> unit = read_unit_tokens(tokens, position);
  if (!unit) return false;
  std::vector<std::string> words;
  for (std::size_t j = k; j < at; ++j) words.push_back(without_apostrophes(tokens[j].text));
  // The longest label that ends right before "at".
  for (std::size_t start = 0; start < words.size(); ++start) {
    const auto it = phrases.labels_by_first_word.find(words[start]);
    if (it == phrases.labels_by_first_word.end()) continue;
    for (std::size_t l : it->second) {
      const LabelPhrase& label = phrases.labels[l];
      if (label.words.size() == words.size() - start && words_occur_at(label.words, words, start))
        return label.dimension && !(*label.dimension == unit->unit.dimension);
    }
  }
  return false;
}

// `article_opens` says whether an article right before the value opens a
// noun phrase: a word follows the value ("a 5 cm hole"). With none after it
// ("speed of sound a 340 m/s, ..."), that "a" is a letter written before
// the value: it is passed over and names nothing, and the words before it
// still name the value.
Walked words_before(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                    const SearchIndex& index, bool article_opens, bool word_follows_value) {
  Walked back;
  std::size_t content = 0;
  bool& linked = back.linked;
  for (std::size_t i = position; i-- > 0 && content < kNamingWordsBefore;) {
    const Token& t = tokens[i];
    if (asking.contains(i)) break;
    // "a friction factor (Fanning) of 0.006": a bracket of words right
    // before the value qualifies the name before it.
    if (t.kind == TokenKind::Mark && t.raw == ")" && back.words.empty()) {
      if (const std::optional<std::size_t> open = bracket_start(tokens, i)) {
        for (std::size_t k = i; k-- > *open + 1;) {
          std::string w = without_apostrophes(tokens[k].text);
          if (is_content_word(normalize_word(w))) ++content;
          back.words.push_back(std::move(w));
          back.at.push_back(k);
        }
        i = *open;
        continue;
      }
    }
    if (ends_phrase(t)) {
      // "a sphere (density 2700 kg/m^3)": the word before the bracket owns
      // the value.
      if (t.kind == TokenKind::Mark && t.raw == "(" && i > 0 && tokens[i - 1].kind == TokenKind::Word)
        back.owner = without_apostrophes(tokens[i - 1].text);
      if (t.text == "and" && !back.words.empty()) back.owner = shared_owner(tokens, i);
      // "the cold stream enters at 20 °C and leaves at 70 °C": a verb of one
      // end of a flow after "and", with no subject of its own, shares the
      // subject of the verb before the value before the "and".
      if (t.text == "and" && linked && back.words.size() == 1 && is_qualifier_word(normalize_word(back.words[0])))
        for (std::string& w : shared_subject(tokens, i)) {
          back.words.push_back(std::move(w));
          back.at.push_back(i);
        }
      // "A pump with 75 % efficiency moves 0.03 m^3/s": the words right
      // after a percentage name it, as words_after reads them, not this
      // value.
      if (t.kind == TokenKind::Number && i + 1 < position && tokens[i + 1].kind == TokenKind::Mark &&
          tokens[i + 1].raw == "%") {
        std::size_t end = i + 2;
        for (std::size_t named = 0; end < position && tokens[end].kind == TokenKind::Word && named < kNamingWordsAfter;
             ++end) {
          const std::string w = without_apostrophes(tokens[end].text);
          if (is_connector_word(w)) break;
          if (is_content_word(normalize_word(w))) ++named;
        }
        while (!back.at.empty() && back.at.back() < end) {
          back.at.pop_back();
          back.words.pop_back();
        }
      }
      // The unit of the number before ("25 C 60 % RH") names no value.
      if (t.kind == TokenKind::Number)
        if (const std::optional<UnitReading> unit = read_unit_tokens(tokens, i))
          while (!back.at.empty() && back.at.back() <= i + unit->token_count) {
            back.at.pop_back();
            back.words.pop_back();
          }
      break;
    }
    if (t.kind != TokenKind::Word) continue;
    std::string w = without_apostrophes(t.text);
    if (i + 1 == position && !article_opens && is_article(t)) continue;
    // A determiner opens the noun phrase: what stands before it ("Mix the
    // cold inlet 20 °C") is no part of the name.
    if (is_determiner(w)) {
      // "the outer diameter of the pipe is 60 mm": a determiner after an
      // inner "of" opens the owner, not the phrase.
      if (i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].text == "of") continue;
      // "the dynamic pressure in a wind tunnel is 1500 Pa": the phrase so
      // far is the place of the subject, which stands before it. Of the
      // place only the words of the model's own texts stay ("the pressure
      // at the inlet is 2 bar"); the subject is read on.
      if (linked && i > 0 && tokens[i - 1].kind == TokenKind::Word && is_place_word(tokens[i - 1].text) &&
          !back.words.empty()) {
        Walked subject;
        subject.linked = true;
        subject.owner = std::move(back.owner);
        for (std::size_t k = 0; k < back.words.size(); ++k)
          if (index.model_words.contains(normalize_word(back.words[k]))) {
            subject.words.push_back(std::move(back.words[k]));
            subject.at.push_back(back.at[k]);
          }
        back = std::move(subject);
        content = 0;
        --i;  // past the place word
        continue;
      }
      // "the absolute pressure 2 m below the surface is 121 kPa": a place
      // measured from something ("2 m below the surface") is where the
      // subject is, not what it is; none of its words names the value, and
      // the subject before its measure is read on.
      if (linked) {
        if (const std::optional<std::size_t> measure = measured_place_start(tokens, i)) {
          Walked subject;
          subject.linked = true;
          subject.owner = std::move(back.owner);
          back = std::move(subject);
          content = 0;
          i = *measure;  // the loop steps on to the word before the measure
          continue;
        }
      }
      // "Air ... leaves a duct heater at 45 °C": the verb of one end of a
      // flow before the thing says which end the value is at.
      if (linked && i > 0 && tokens[i - 1].kind == TokenKind::Word &&
          is_qualifier_word(normalize_word(without_apostrophes(tokens[i - 1].text)))) {
        back.words.push_back(without_apostrophes(tokens[i - 1].text));
        back.at.push_back(i - 1);
      }
      break;
    }
    // "lengths of 10 cm pipe", "a 100 m length of 0.1 m pipe": a value
    // right after "of" and right before a noun, where a piece of that thing
    // stands before "of", qualifies the noun; the words before "of" name
    // what it is part of, not the value. ("an HHV of 55.5 MJ/kg fuel" is
    // named before "of".)
    if (back.words.empty() && w == "of" && word_follows_value && i > 0 && tokens[i - 1].kind == TokenKind::Word &&
        in_word_class(PIECE_WORDS, tokens[i - 1].text))
      break;
    if (back.words.empty() && is_link_word(w)) {
      linked = linked || w != "of";
      continue;
    }
    if (back.words.empty() && i + 1 == position && is_approximation_word(w)) continue;
    // "the hot water is discharged at 60 °C", "the cold stream leaves at
    // 70 °C": "at" after a verb that says which end of a flow the value is
    // at links the verb and its subject to the value, as "is" would; so
    // does "at" after a noun of the model's names ("a pipe surface at 80
    // °C", "air at 25 °C").
    if (back.words.empty() && w == "at" && quantity_taken_at(tokens, i, position, index.phrases)) break;
    if (back.words.empty() && w == "at" && i > 0 && tokens[i - 1].kind == TokenKind::Word &&
        (is_qualifier_word(normalize_word(without_apostrophes(tokens[i - 1].text))) ||
         thing_before_at(tokens, i, index.phrases))) {
      linked = true;
      continue;
    }
    // The subject of "is" may hold a place: "the local Reynolds number at
    // mid-plate is 3e5".
    if (w != "of" && is_connector_word(w) && !(linked && is_place_word(w))) break;
    if (is_content_word(normalize_word(w))) ++content;
    back.words.push_back(std::move(w));
    back.at.push_back(i);
  }
  // "A pump delivers 0.05 m^3/s": a word that names no quantity or
  // situation of the model, right before the value with nothing linking
  // them, after a word that does, is the verb of the sentence whose
  // subject that word names. A verb is no part of the name; the subject
  // still is ("the top edge sits 3 m under the surface").
  if (!linked && back.words.size() >= 2 && back.at[0] + 1 == position) {
    const std::string nearest = normalize_word(back.words[0]);
    if (is_content_word(nearest) && !index.quantity_words.contains(nearest) &&
        index.quantity_words.contains(normalize_word(back.words[1]))) {
      back.words.erase(back.words.begin());
      back.at.erase(back.at.begin());
    }
  }
  // An "of" that opens the phrase links it to something before ("the
  // density of 998"): it is no part of the name.
  while (!back.words.empty() && back.words.back() == "of") {
    back.words.pop_back();
    back.at.pop_back();
  }
  return back;
}

// The words right after the value and its unit that name it: the quantity
// words there ("8 cm thick", "4 m below the surface"), after the first
// `attribute_words` words whatever they are (the noun a measure qualifies,
// "a 5 cm hole"; the words a percentage is of, "150% theoretical air").
// Quantity words followed by a number name that number instead ("20 °C
// density 998 kg/m^3").
std::vector<std::string> words_after(std::span<const Token> tokens, std::size_t from, std::size_t attribute_words,
                                     const TokenRange& asking, const PhraseTables& phrases) {
  std::vector<std::string> after;
  std::size_t i = from;
  std::size_t attributes = 0;
  for (std::size_t content = 0; i < tokens.size() && content < kNamingWordsAfter; ++i) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind != TokenKind::Word) break;
    std::string w = without_apostrophes(t.text);
    const bool attribute = i - from < attribute_words;
    // A label word, or the plural of a quantity's one-word name ("80 m
    // lengths").
    if (is_connector_word(w) || !(attribute || phrases.label_words.contains(w) || names_quantity_alone(phrases, w)))
      break;
    if (attribute) ++attributes;
    if (is_content_word(normalize_word(w))) ++content;
    after.push_back(std::move(w));
  }
  while (i < tokens.size() && tokens[i].kind == TokenKind::Mark && (tokens[i].raw == "=" || tokens[i].raw == ":")) ++i;
  // "... to 0.1 L starting at 300 K": words that "at" links to the next
  // number name that number too.
  if (i + 1 < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == "at" &&
      tokens[i + 1].kind == TokenKind::Number)
    ++i;
  if (i < tokens.size() && tokens[i].kind == TokenKind::Number) after.resize(attributes);
  return after;
}

// Whether `words` holds `b` right before `a`.
bool stands_before(const PhraseWords& words, std::string_view b, std::string_view a) {
  for (std::size_t k = 0; k + 1 < words.size(); ++k)
    if (words[k] == b && words[k + 1] == a) return true;
  return false;
}

// Whether a phrase of the slot holds the words of `label` with a content
// word around them that the question never says ("half thickness" beside
// "thickness").
bool slot_adds_to(const SlotNames& slot, const LabelPhrase& label, const WordSet& said) {
  const std::size_t n = label.words.size();
  return slot.any_phrase([&](const PhraseWords& p) {
    for (std::size_t k = 0; n > 0 && k + n <= p.size(); ++k) {
      if (!words_occur_at(label.words, p, k)) continue;
      for (std::size_t j = 0; j < p.size(); ++j) {
        if (j >= k && j < k + n) continue;
        const std::string w = normalize_word(p[j]);
        if (is_content_word(w) && !said.contains(w)) return true;
      }
    }
    return false;
  });
}

// Whether a label of the slot's kind holds `word` beside a head noun that
// names the slot and that the phrase holds too, for a role the slot lacks:
// the phrase names the slot's quantity of another thing or in another way
// ("block" of "density of the block" beside the fluid's density, "local"
// beside a Reynolds number over the plate length).
bool names_other_role(const PhraseTables& phrases, const std::string& word, const NamingPhrase& named,
                      const SlotNames& slot) {
  const auto uses = phrases.label_uses.find(word);
  if (uses == phrases.label_uses.end()) return false;
  return std::any_of(uses->second.begin(), uses->second.end(), [&](const PhraseTables::LabelUse& u) {
    if (u.head || u.kind != slot.kind || slot.roles.contains(u.role) || !slot.words.contains(u.head_word))
      return false;
    // The label's head must be the slot's own head noun ("density" of
    // "density of the block"), not a thing the slot is of ("pipe" of "long
    // pipe" beside a pipe diameter).
    if (!slot.heads.empty() && !slot.heads.contains(u.head_word)) return false;
    // "density of the body" beside "density of the sphere": a slot whose
    // description names its own owner is told only from the roles the
    // model sets beside it.
    if (!slot.owner_words.empty() && !slot.rivals.contains(u.role)) return false;
    return std::any_of(named.pieces.begin(), named.pieces.end(),
                       [&](const std::string& p) { return normalize_word(p) == u.head_word; });
  });
}

// The word at `k` of a name's written words with the word before or after
// it, when another quantity of the slot's dimension names the two together
// ("relative roughness" of a relative roughness 0.002 beside a friction
// factor).
std::optional<std::string> described_run(const std::vector<std::string>& written, std::size_t k,
                                         const SlotNames& slot, const OtherQuantityNames& others) {
  if (k > 0 && k < written.size())
    if (std::string run = written[k - 1] + " " + written[k]; others.names_other_pair(slot, run)) return run;
  if (k + 1 < written.size())
    if (std::string run = written[k] + " " + written[k + 1]; others.names_other_pair(slot, run)) return run;
  return std::nullopt;
}

// The noun of the thing a value right after its unit is measured from
// ("surface" of "1 m below the free surface"); nothing when no word of
// place follows the unit, and an empty word when no noun does.
std::optional<std::string> measured_from(std::span<const Token> tokens, std::size_t from, const TokenRange& asking) {
  if (from >= tokens.size() || asking.contains(from) || tokens[from].kind != TokenKind::Word ||
      !is_measured_from_word(tokens[from].text))
    return std::nullopt;
  std::string noun;
  for (std::size_t i = from + 1, content = 0; i < tokens.size() && content < kNamingWordsAfter; ++i) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind != TokenKind::Word) break;
    std::string w = without_apostrophes(t.text);
    if (is_determiner(w)) {
      if (noun.empty()) continue;
      break;
    }
    if (is_connector_word(w)) break;
    if (is_content_word(normalize_word(w))) ++content;
    noun = std::move(w);
  }
  return noun;
}

// Whether a token ends a sentence (".", "?", "!" or ";").
bool ends_sentence(const Token& t) { return is_mark_in(t, ".?!;"); }

// Whether `word` stands at `i` right before a number ("from 300 K").
bool word_opens_number(std::span<const Token> tokens, std::size_t i, std::string_view word) {
  return word_at(tokens, i, word) && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number;
}

// Which end of a pair "between X and Y" the value at `position` is: 1 for X,
// 2 for Y, 0 when it is neither (the other end stands in the same sentence,
// right after "and" or right after "between").
int between_end(std::span<const Token> tokens, std::size_t position) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word) return 0;
  const std::string& before = tokens[position - 1].text;
  // "between" right before the value, or before a few words that name the
  // pair ("between radii of 0.1 m and 0.15 m").
  auto after_between = [&](std::size_t p) {
    for (std::size_t i = p, words = 0; i-- > 0 && words <= 3; ++words) {
      if (tokens[i].kind != TokenKind::Word) return false;
      if (tokens[i].text == "between") return true;
      if (tokens[i].text != "of" && is_connector_word(tokens[i].text)) return false;
    }
    return false;
  };
  if (before != "and" && after_between(position)) {
    for (std::size_t i = position + 1; i < tokens.size() && !ends_sentence(tokens[i]) && i <= position + kMaxUnitTokens + 2; ++i)
      if (word_opens_number(tokens, i, "and")) return 1;
  } else if (before == "and") {
    for (std::size_t i = position - 1; i-- > 0 && !ends_sentence(tokens[i]) && i + kMaxUnitTokens + 3 >= position;)
      if (tokens[i].kind == TokenKind::Number) return after_between(i) ? 2 : 0;
  }
  return 0;
}

bool is_range_end(std::span<const Token> tokens, std::size_t position);

// The words written from token `from` to `to` (exclusive), as typed, a
// blank between tokens where the text has one.
std::string written_between(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
    if (!out.empty() && tokens[i].spaced) out += ' ';
    out += tokens[i].raw;
  }
  return out;
}

// Whether the token at `i` is a word of `table`.
template <std::size_t N>
bool word_in(std::span<const Token> tokens, std::size_t i, const std::array<std::string_view, N>& table) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && in_word_class(table, tokens[i].text);
}

// Whether the verb of change at `i` goes on to say how much: "by" or "to"
// after it, or a word that multiplies ("increases fivefold", "doubles").
// Particles of a phrasal verb of change ("goes down by", "went up to").
bool is_change_particle(const Token& t) { return t.kind == TokenKind::Word && (t.text == "down" || t.text == "up"); }

std::size_t change_end(std::span<const Token> tokens, std::size_t i) {
  std::size_t k = i + 1;
  if (k < tokens.size() && is_change_particle(tokens[k])) ++k;
  const bool multiplies = tokens[i].text == "doubles" || tokens[i].text == "halves" || tokens[i].text == "triples";
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && (tokens[k].text == "by" || tokens[k].text == "to")) {
    // The amount: a number with its unit or percent sign, or a few words.
    ++k;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Number)
      if (const std::optional<UnitReading> unit = read_unit_tokens(tokens, k)) return k + 1 + unit->token_count;
    for (std::size_t words = 0; k < tokens.size() && words < 3; ++words, ++k) {
      const Token& t = tokens[k];
      if (t.kind == TokenKind::Mark && t.raw != "%") break;
      if (t.kind == TokenKind::Word && is_connector_word(t.text) && words > 0) break;
    }
    return k;
  }
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && is_multiplier_word(tokens[k].text)) return k + 1;
  return multiplies ? k : i;
}

// The words of the change whose amount the value at `position` (its unit
// `span` tokens long) is: "rises by 40 K" after a verb of change and "by",
// "15 % less than" before a comparative and "than"; else empty.
std::string change_amount_of(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  // "30 % above 40 W/m^2/K": the share of a comparison.
  if (span == 1 && tokens[position + 1].raw == "%" && after + 1 < tokens.size() && tokens[after].kind == TokenKind::Word &&
      is_measured_from_word(tokens[after].text) && tokens[after].text != "from" && tokens[after + 1].kind == TokenKind::Number)
    return written_between(tokens, position, after + 1);
  // "a cold one 300 K colder": the amount of a comparison ("4 m below the
  // surface" is a place, not one).
  if (word_in(tokens, after, COMPARATIVE_WORDS) && !is_measured_from_word(tokens[after].text) &&
      !word_at(tokens, after + 1, "than"))
    return written_between(tokens, position, after + 1);
  if (position >= 2 && word_at(tokens, position - 1, "by")) {
    std::size_t verb = position - 2;
    if (verb > 0 && is_change_particle(tokens[verb])) --verb;
    if (tokens[verb].kind == TokenKind::Word &&
        (is_change_verb(tokens[verb].text) || in_word_class(HEATING_VERBS, tokens[verb].text)))
      return written_between(tokens, verb, after);
    // "cuts its viscosity by 20 %", "reduces the flow rate by 15 %": the
    // verb before its object.
    for (std::size_t k = position - 1, words = 0; k-- > 0 && words < kNamingWordsBefore; ++words) {
      if (tokens[k].kind != TokenKind::Word || is_connector_word(tokens[k].text)) break;
      if (is_change_verb(tokens[k].text)) return written_between(tokens, k, after);
    }
  }
  if (word_in(tokens, after, COMPARATIVE_WORDS) && word_at(tokens, after + 1, "than"))
    return written_between(tokens, position, after + 2);
  return {};
}

// The end of the noun phrase that starts at `k`: a determiner, up to three
// words, and a value with its unit among them ("its volume", "a 20 m^2
// facade", "the 0.08 m^3/s").
std::size_t noun_phrase_end(std::span<const Token> tokens, std::size_t k) {
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) ++k;
  for (std::size_t words = 0; k < tokens.size() && words < 3; ++words) {
    if (tokens[k].kind == TokenKind::Word && (is_determiner(tokens[k].text) || is_measured_from_word(tokens[k].text)))
      break;
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number) {
      const std::optional<UnitReading> unit = read_unit_tokens(tokens, k);
      k += 1 + (unit ? unit->token_count : 0);
      continue;
    }
    if (t.kind != TokenKind::Word || is_connector_word(t.text)) break;
    ++k;
  }
  return k;
}

// The words that make the percentage at `position` a share of something
// ("60 % of its volume", "30 % of a 20 m^2 facade"), else empty.
std::string share_words(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  if (span != 1 || tokens[position + 1].raw != "%" || !word_at(tokens, after, "of"))
    return {};
  const std::size_t end = noun_phrase_end(tokens, after + 1);
  return end > after + 1 ? written_between(tokens, position, end) : std::string();
}

// The unit the grammar does not read written from `at` on, right after a
// number ("knots" of "480 knots", "°F" of "68 °F"), else empty.
std::string unread_unit_at(std::span<const Token> tokens, std::size_t at) {
  std::size_t k = at;
  const bool degree = k < tokens.size() && tokens[k].kind == TokenKind::Mark && tokens[k].raw == "°";
  if (degree) ++k;
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word || !in_word_class(UNREAD_UNIT_WORDS, tokens[k].text))
    return {};
  if (tokens[k].text == "f" && !degree) return {};
  return written_between(tokens, at, k + 1);
}

// The prepositions of a way along a length ("of the way along a 2 m
// plate") and the words of a point part of the way ("halfway up a 10 m
// column").
constexpr std::array<std::string_view, 7> kWayWords = {"along", "across", "up", "down", "through", "into", "from"};
constexpr std::array<std::string_view, 6> kPartWayWords = {"halfway", "midway", "partway", "half-way", "mid-way",
                                                           "part-way"};

// The words that take only a part of the value at `position` (its unit
// `span` tokens long): a share written before it ("30 % of a 20 m^2
// facade", "75 % of the 0.08 m^3/s"), or later in the sentence it opens
// ("Of the 0.08 m^3/s drawn from a well, only 75 % passes"); else empty.
std::string part_taken(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  // "40 % of the way along a 2 m plate", "halfway up a 10 m column": a
  // point part of the way along a stated length takes only a part of it.
  {
    std::size_t k = position;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && is_determiner(tokens[k - 1].text)) --k;
    if (k >= 2 && word_in(tokens, k - 1, kWayWords)) {
      if (word_in(tokens, k - 2, kPartWayWords)) return written_between(tokens, k - 2, noun_phrase_end(tokens, k));
      if (k >= 4 && word_at(tokens, k - 2, "way") && word_at(tokens, k - 3, "the") && word_at(tokens, k - 4, "of")) {
        std::size_t from = k - 4;
        if (from >= 2 && tokens[from - 1].raw == "%" && tokens[from - 2].kind == TokenKind::Number) from -= 2;
        else if (from >= 1 && tokens[from - 1].kind == TokenKind::Word &&
                 (is_multiplier_word(tokens[from - 1].text) || is_number_word(tokens[from - 1].text)))
          from -= from >= 2 && is_article(tokens[from - 2]) ? 2 : 1;
        return written_between(tokens, from, noun_phrase_end(tokens, k));
      }
    }
  }
  for (std::size_t k = position; k-- > 0 && position - k <= 2;) {
    if (!word_at(tokens, k, "of")) {
      if (tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) continue;
      break;
    }
    if (k >= 2 && tokens[k - 1].raw == "%" && tokens[k - 2].kind == TokenKind::Number)
      return written_between(tokens, k - 2, noun_phrase_end(tokens, k + 1));
    // "Half of a 2 m^2 plate", "two-thirds of the 3 m^3 tank", "a third of
    // 45 m".
    if (k >= 1 && tokens[k - 1].kind == TokenKind::Word &&
        (is_multiplier_word(tokens[k - 1].text) || is_number_word(tokens[k - 1].text))) {
      const std::size_t from = k >= 2 && is_article(tokens[k - 2]) ? k - 2 : k - 1;
      return written_between(tokens, from, noun_phrase_end(tokens, k + 1));
    }
    if (k == 0 || is_mark_in(tokens[k - 1], ".;:"))
      for (std::size_t i = after; i + 1 < tokens.size(); ++i) {
        if (ends_sentence(tokens[i])) break;
        if (tokens[i].kind == TokenKind::Number && tokens[i + 1].raw == "%")
          return written_between(tokens, k, after) + " ... " + written_between(tokens, i, i + 2);
      }
    break;
  }
  return {};
}

// The words that say the value at `position` (its unit `span` tokens long)
// is the quantity before a change the question states (see
// NamingPhrase::changed_by), else empty.
std::string changed_by(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  // "drops from 500 kPa to 400 kPa": a change from one value to another
  // states both, and neither is to be worked out.
  if (is_range_end(tokens, position)) return {};
  const std::size_t after = position + span + 1;
  // "15 % less than 0.04 m^3/s", "20 % less than its rated 50 L/s": the
  // amount and the comparative before "than".
  std::size_t than = position;
  while (than > 0 && position - than < 3 && tokens[than - 1].kind == TokenKind::Word &&
         tokens[than - 1].text != "than" && !is_connector_word(tokens[than - 1].text))
    --than;
  if (than >= 2 && word_at(tokens, than - 1, "than") && word_in(tokens, than - 2, COMPARATIVE_WORDS)) {
    std::size_t from = than - 2;
    while (from > 0 && from + 4 > than - 2 &&
           (tokens[from - 1].kind == TokenKind::Number || (tokens[from - 1].kind == TokenKind::Mark && tokens[from - 1].raw == "%") ||
            (tokens[from - 1].kind == TokenKind::Word &&
             (is_multiplier_word(tokens[from - 1].text) || tokens[from - 1].text == "times"))))
      --from;
    return written_between(tokens, from, position);
  }
  // "triples from 10 W/(m^2*K)", "is halved from 8 cm", "drops by 5 K from
  // 300 K": the value a change in its clause starts from.
  // ("rises from 300 K to 350 K" states two states, not a change of one.)
  if (position >= 2 && word_at(tokens, position - 1, "from") &&
      !is_range_end(tokens, position))
    for (std::size_t k = position - 1; k-- > 0 && position - k <= 2 + 2 + kMaxUnitTokens;) {
      const Token& t = tokens[k];
      if (is_mark_in(t, ".,;?!")) break;
      if (t.kind == TokenKind::Word && (is_change_verb(t.text) || is_multiplier_word(t.text)))
        return written_between(tokens, k, position);
      // ("increases by a factor of 1.5 from 20 m/s": the amount stands
      // between; a clause of its own does not.)
      if (t.kind == TokenKind::Word && (t.text == "and" || t.text == "which" || t.text == "where" || t.text == "while"))
        break;
    }
  // "30 % above 40 W/m^2/K", "10 % below 2 bar": a share above or below
  // the value.
  if (position >= 3 && tokens[position - 1].kind == TokenKind::Word && is_measured_from_word(tokens[position - 1].text) &&
      tokens[position - 1].text != "from" && tokens[position - 2].raw == "%" && tokens[position - 3].kind == TokenKind::Number)
    return written_between(tokens, position - 3, position);
  // "30 m +20 %": a signed percentage right after the value.
  if (after + 1 < tokens.size() && tokens[after].kind == TokenKind::Number && !tokens[after].raw.empty() &&
      (tokens[after].raw[0] == '+' || tokens[after].raw[0] == '-') && tokens[after + 1].raw == "%")
    return written_between(tokens, after, after + 2);
  // "a head of 30 m is cut by 20 %", "a pressure of 200 kPa, which then
  // drops by 15 %": the verb after the value, past linking words.
  for (std::size_t i = after, links = 0; i < tokens.size() && links <= 4; ++i, ++links) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw == ",") continue;
    if (t.kind != TokenKind::Word) break;
    if (in_word_class(CHANGE_LINK_WORDS, t.text)) continue;
    if (is_change_verb(t.text))
      if (const std::size_t end = change_end(tokens, i); end > i) return written_between(tokens, i, end);
    break;
  }
  // "Heating reduces its viscosity, 0.002 Pa*s, to one quarter": the verb
  // whose object the value's name is, and "to" or "by" after the value.
  std::size_t next = after;
  if (next < tokens.size() && tokens[next].kind == TokenKind::Mark && tokens[next].raw == ",") ++next;
  if (next < tokens.size() && tokens[next].kind == TokenKind::Word && (tokens[next].text == "to" || tokens[next].text == "by")) {
    std::size_t i = position;
    if (i > 0 && tokens[i - 1].kind == TokenKind::Mark && tokens[i - 1].raw == ",") --i;
    for (std::size_t words = 0; i-- > 0 && words < kNamingWordsBefore; ++words) {
      if (tokens[i].kind != TokenKind::Word) break;
      if (is_change_verb(tokens[i].text)) {
        const std::size_t end = change_end(tokens, next - 1);
        return tokens[i].raw + " ... " + written_between(tokens, next, std::max(end, next + 1));
      }
    }
  }
  return {};
}

// Whether the value at `position` is an end of a "from X ... to Y" range
// within its sentence.
bool is_range_end(std::span<const Token> tokens, std::size_t position) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word) return false;
  const std::string& before = tokens[position - 1].text;
  if (before == "from") {
    for (std::size_t i = position + 1; i < tokens.size() && !ends_sentence(tokens[i]); ++i)
      if (word_opens_number(tokens, i, "to")) return true;
  } else if (before == "to") {
    for (std::size_t i = position - 1; i-- > 0 && !ends_sentence(tokens[i]);)
      if (word_opens_number(tokens, i, "from")) return true;
  }
  return false;
}

// The word after "at" or "at the" at `from` when it is a word of a sense of
// QUALIFIER_SENSES ("inlet" of "180 kPa at the inlet"), else nothing.
std::optional<std::string> place_after(std::span<const Token> tokens, std::size_t from, const TokenRange& asking) {
  auto word = [&](std::size_t i) -> const std::string* {
    return i < tokens.size() && !asking.contains(i) && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  const std::string* at = word(from);
  if (!at || *at != "at") return std::nullopt;
  std::size_t k = from + 1;
  if (const std::string* the = word(k); the && *the == "the") ++k;
  const std::string* place = word(k);
  if (!place || !is_qualifier_word(normalize_word(*place))) return std::nullopt;
  return *place;
}

// "At the inlet the pressure is 200 kPa and the speed 2 m/s": the place of
// QUALIFIER_SENSES that opens the clause holding `position` ("at the
// inlet", "in the exit"), when no other such word stands between it and
// the value; every value of the clause is at that place.
std::optional<std::string> clause_place(std::span<const Token> tokens, std::size_t position, const TokenRange& asking) {
  std::size_t start = position;
  while (start > 0) {
    const Token& t = tokens[start - 1];
    if (asking.contains(start - 1)) return std::nullopt;
    if (is_mark_in(t, ".?!;:")) break;
    --start;
  }
  if (start >= position || tokens[start].kind != TokenKind::Word) return std::nullopt;
  const std::string& opener = tokens[start].text;
  if (opener != "at" && opener != "in") return std::nullopt;
  std::size_t k = start + 1;
  if (k < position && tokens[k].kind == TokenKind::Word && tokens[k].text == "the") ++k;
  if (k >= position || tokens[k].kind != TokenKind::Word) return std::nullopt;
  const std::string place = normalize_word(without_apostrophes(tokens[k].text));
  if (!is_qualifier_word(place)) return std::nullopt;
  for (std::size_t i = k + 1; i < position; ++i)
    if (tokens[i].kind == TokenKind::Word && is_qualifier_word(normalize_word(without_apostrophes(tokens[i].text))))
      return std::nullopt;
  return tokens[k].text;
}

}  // namespace

std::vector<PhraseWord> NamingPhrase::weighted() const {
  std::vector<PhraseWord> out;
  out.reserve(content.size());
  for (const std::string& w : content) out.push_back({w, 1.0f});
  return out;
}

namespace {

// naming_phrase without its longest label.
NamingPhrase read_naming_phrase(std::span<const Token> tokens, std::size_t position, std::size_t span,
                                const TokenRange& asking, const SearchIndex& index) {
  const PhraseTables& phrases = index.phrases;
  NamingPhrase out;
  const std::size_t next = position + span + 1;
  const bool word_follows = next < tokens.size() && !asking.contains(next) && tokens[next].kind == TokenKind::Word;
  // A noun of the model's names right after the value and its unit ("10 cm
  // pipe", "5 cm diameter"), not a verb ("50 mm carries"); a pure number
  // after "of" is what the words before it are of ("a ratio of 1.33").
  const bool noun_follows = span > 0 && word_follows && noun_of_names_at(tokens, next, phrases);
  Walked back = words_before(tokens, position, asking, index, word_follows, noun_follows);
  for (std::size_t k = back.words.size(); k-- > 0;) {
    const std::size_t first = out.pieces.size();
    append_hyphen_pieces(out.pieces, back.words[k]);
    for (std::size_t p = first; p + 1 < out.pieces.size(); ++p) out.compounds.emplace_back(out.pieces[p], out.pieces[p + 1]);
    // "fuel/air": the slash between two words of the phrase.
    if (k > 0 && back.at[k - 1] == back.at[k] + 2 && slash_joins_words(tokens, back.at[k] + 1, false) &&
        out.pieces.size() > first)
      out.compounds.emplace_back(out.pieces.back(), without_apostrophes(tokens[back.at[k - 1]].text));
  }
  // An inner "of" parts the name from what the value belongs to: the words
  // after it name the value ("a tube of diameter 25 mm", "water of density
  // 1000 kg/m^3"), unless a verb links the phrase to the value, which then
  // names it before the "of" ("the outer diameter of the pipe is 60 mm").
  // A phrase label that holds the "of" ("angle of attack", "speed of
  // sound", "coefficient of performance") names the value whole.
  auto of = std::find(back.words.begin(), back.words.end(), "of");
  if (of != back.words.end() && label_spans_word(phrases, back.words, static_cast<std::size_t>(of - back.words.begin())))
    of = back.words.end();
  const auto near_end = of;
  const auto far_begin = of == back.words.end() ? of : of + 1;
  std::vector<std::string> near, far;
  for (auto w = std::make_reverse_iterator(near_end); w != back.words.rend(); ++w) append_hyphen_pieces(near, *w);
  for (auto w = back.words.end(); w != far_begin;) append_hyphen_pieces(far, *--w);
  std::vector<std::string>& name = back.linked && of != back.words.end() ? far : near;
  std::vector<std::string>& owner = back.linked && of != back.words.end() ? near : far;
  append_hyphen_pieces(owner, back.owner);
  const bool percentage = span == 1 && position + 1 < tokens.size() && tokens[position + 1].raw == "%";
  out.percentage = percentage;
  out.range_end = is_range_end(tokens, position);
  out.range_from = out.range_end && tokens[position - 1].text == "from";
  out.between = between_end(tokens, position);
  out.change = change_amount_of(tokens, position, span);
  out.share = share_words(tokens, position, span);
  out.changed_by = changed_by(tokens, position, span);
  out.part_of = part_taken(tokens, position, span);
  // ("68 °F" reads "°" as a degree of angle, with an "F" left over.)
  if (span == 0 || (span == 1 && tokens[position + 1].raw == "°"))
    out.unread_unit = unread_unit_at(tokens, position + 1);
  // "A swimming pool is 3 m deep", "a channel 2 m wide": an adjective of
  // size right after the value and its unit names it, whatever the subject
  // or the words before; they name the thing it belongs to.
  if (const std::optional<std::size_t> measure = measure_after(tokens, position + span + 1, asking, phrases);
      measure && !percentage) {
    owner.insert(owner.end(), name.begin(), name.end());
    name.assign(1, tokens[*measure].text);
    out.pieces.push_back(tokens[*measure].text);
    for (const std::string& p : name) {
      out.content.push_back(normalize_word(p));
      out.written.push_back(p);
    }
    for (const std::string& p : owner) {
      std::string n = normalize_word(p);
      if (is_content_word(n)) out.owner.push_back(std::move(n));
    }
    return out;
  }
  const std::size_t attribute_words =
      percentage ? kNamingWordsAfter : (position > 0 && is_article(tokens[position - 1]) ? 1 : 0);
  // "its top edge 1 m below the surface": a value measured from a thing,
  // written right after what it is measured of, is a distance of that
  // owner from the thing; the words of the thing stand in the name.
  if (attribute_words == 0 && !back.linked && !name.empty()) {
    if (const std::optional<std::string> reference = measured_from(tokens, position + span + 1, asking)) {
      for (const std::string& p : name) {
        std::string n = normalize_word(p);
        if (is_content_word(n)) out.measured_of.push_back(std::move(n));
      }
      out.measured_from = normalize_word(*reference);
      owner.insert(owner.end(), name.begin(), name.end());
      name.clear();
      append_hyphen_pieces(out.pieces, *reference);
      append_hyphen_pieces(name, *reference);
    }
  }
  std::vector<std::string> after =
      !out.measured_of.empty() ? std::vector<std::string>()
                               : words_after(tokens, position + span + 1, attribute_words, asking, phrases);
  // "produces 60 kN of lift", "1.5 kW of power": "of" and a word that names
  // a quantity on its own name the value.
  if (after.empty() && attribute_words == 0 && out.measured_of.empty())
    if (const std::size_t of = position + span + 1;
        of + 1 < tokens.size() && !asking.contains(of + 1) && tokens[of].kind == TokenKind::Word &&
        tokens[of].text == "of")
      for (std::string& w : label_at(tokens, of + 1, phrases)) after.push_back(std::move(w));
  // "a brick wall 0.2 m thick": quantity words after a value that no verb
  // links to the words before it name the value, and the words before
  // name the thing it belongs to.
  // ("an HHV of 55.5 MJ/kg fuel": a thing after the value, no quantity
  // word, leaves the name before it.)
  if (attribute_words == 0 && !after.empty() && !back.linked &&
      (name.empty() || std::any_of(after.begin(), after.end(), [&](const std::string& w) {
         return names_quantity_alone(phrases, w, false) || names_quantity_alone(phrases, w);
       }))) {
    owner.insert(owner.end(), name.begin(), name.end());
    name.clear();
  }
  for (std::size_t k = 0; k < after.size(); ++k) {
    const std::string& w = after[k];
    // "a 0.05 m^3 vessel": the noun a measure qualifies names the value
    // only when the model knows it in names ("a 4 cm hole"); otherwise it
    // is the thing the value belongs to.
    if (k == 0 && !percentage && attribute_words == 1 && !index.quantity_words.contains(normalize_word(w))) {
      append_hyphen_pieces(owner, w);
      continue;
    }
    append_hyphen_pieces(out.pieces, w);
    append_hyphen_pieces(name, w);
  }
  // "falls from 180 kPa at the inlet": a place of QUALIFIER_SENSES
  // after "at" right after the value says which of two it is.
  if (after.empty() && attribute_words == 0)
    if (const std::optional<std::string> place = place_after(tokens, position + span + 1, asking)) {
      out.pieces.push_back(*place);
      name.push_back(*place);
    }
  // A value that its own words place nowhere is at the place that opens
  // its clause ("At the inlet the pressure is 200 kPa and the speed 2 m/s").
  if (const std::optional<std::string> place = clause_place(tokens, position, asking);
      place && std::none_of(name.begin(), name.end(),
                            [](const std::string& w) { return is_qualifier_word(normalize_word(w)); })) {
    out.pieces.push_back(*place);
    name.push_back(*place);
  }
  // "delivers 6 kW to the water": where a label of the model says a
  // quantity goes ("power delivered to the water") names it too.
  if (after.empty() && attribute_words == 0)
    out.destination =
        destination(tokens, position + span + 1,
                    position > 0 && tokens[position - 1].kind == TokenKind::Word ? std::string_view(tokens[position - 1].text)
                                                                                 : std::string_view(),
                    asking, phrases);
  if (!out.destination) out.destination = receiver(tokens, position, asking, phrases);
  // The verb that says where the value goes ("transfers 12 kW to glycol")
  // is no word of its name.
  if (out.destination && position > 0 && !name.empty() && name.back() == tokens[position - 1].text &&
      (is_transfer_verb(name.back()) || is_receiving_verb(name.back()))) {
    name.pop_back();
    if (!out.pieces.empty() && out.pieces.back() == tokens[position - 1].text) out.pieces.pop_back();
  }
  for (const std::string& p : name) {
    std::string n = normalize_word(p);
    if (!is_content_word(n)) continue;
    out.content.push_back(std::move(n));
    out.written.push_back(p);
  }
  for (const std::string& w : after)
    if (is_content_word(normalize_word(w))) ++out.content_after;
  // Symbols of the model among the words ("Rex" beside Re).
  out.symbols.resize(out.content.size());
  for (std::size_t k = 0; k < out.content.size(); ++k) {
    const std::string& n = out.content[k];
    if (char_count(n) >= kTellingWordLength && is_naming_word(phrases, n)) continue;
    const WrittenSymbol symbol = written_symbol(out.written[k]);
    if (names_known_symbol(symbol, index.symbol_names)) out.symbols[k] = symbol.spelled;
  }
  out.content_after = std::min(out.content_after, out.content.size());
  for (const std::string& p : owner) {
    std::string n = normalize_word(p);
    if (is_content_word(n)) out.owner.push_back(std::move(n));
  }
  // "rejects heat to a river at 10 °C": the reservoir the way heat goes
  // there names, unless the words name one already.
  // The thing there ("a river", "the surroundings") is whose temperature
  // it is; the reservoir names it.
  if (const std::optional<std::string_view> reservoir = reservoir_by_heat_flow(tokens, position);
      reservoir &&
      std::none_of(out.content.begin(), out.content.end(), [](const std::string& w) { return is_qualifier_word(w); })) {
    out.owner.insert(out.owner.end(), out.content.begin(), out.content.end());
    out.content.assign(1, std::string(*reservoir));
    out.written.assign(1, std::string(*reservoir));
    out.symbols.assign(1, std::string());
    out.content_after = 0;
  }
  // The verb right before the value is read too: it is no part of the name.
  out.lost = std::any_of(out.pieces.begin(), out.pieces.end(), is_loss_word) ||
             (position > 0 && tokens[position - 1].kind == TokenKind::Word && is_loss_word(tokens[position - 1].text));
  return out;
}

}  // namespace

NamingPhrase naming_phrase(std::span<const Token> tokens, std::size_t position, std::size_t span,
                           const TokenRange& asking, const SearchIndex& index) {
  NamingPhrase out = read_naming_phrase(tokens, position, span, asking, index);
  out.senses.reserve(out.content.size());
  for (const std::string& w : out.content) out.senses.push_back(sense_bits(w));
  const LongestLabel label = longest_label(index.phrases, out.pieces);
  out.label = label.label;
  out.label_tied = label.tied;
  return out;
}

NamingPhrase naming_phrase(const std::vector<ValueNaming>* read, std::span<const Token> tokens, std::size_t position,
                           std::size_t span, const TokenRange& asking, const SearchIndex& index) {
  if (read != nullptr)
    for (const ValueNaming& v : *read)
      if (v.position == position && v.span == span) return v.naming;
  return naming_phrase(tokens, position, span, asking, index);
}

bool qualifies_next_noun(std::span<const Token> tokens, std::size_t position, std::size_t span,
                         const PhraseTables& phrases) {
  return span > 0 && position > 0 && tokens[position - 1].kind == TokenKind::Word && tokens[position - 1].text == "of" &&
         noun_of_names_at(tokens, position + span + 1, phrases);
}

bool is_naming_word(const PhraseTables& phrases, std::string_view normalized) {
  return phrases.naming_words.contains(std::string(normalized));
}

namespace {

// A substance that flows ("water", "oil", "air") is the fluid or stream a
// slot's own words name ("hot stream outlet temperature", "density of the
// fluid"): the name of the thing, said in other words.
bool names_slot_substance(const SlotNames& slot, const std::string& w) {
  return slot.names_fluid && w != "flow" && is_fluid_word(w);
}

// A word of the slot, or its symbol written as such ("Re_x"). `senses`: the
// word's senses of QUALIFIER_SENSES (sense_bits); a word of a sense the
// slot's own words name in other words is the slot's too
// ("furnace" beside the hot reservoir, "exit" beside an outlet
// temperature).
bool is_slot_word(const SlotNames& slot, const std::string& w, std::uint32_t senses) {
  return slot.words.contains(w) || slot.words.contains(written_symbol(w).spelled) || names_slot_substance(slot, w) ||
         (senses & slot.senses) != 0;
}

bool is_slot_word(const SlotNames& slot, const std::string& w) { return is_slot_word(slot, w, sense_bits(w)); }

// Whether a word of the senses `senses` is of a sense whose opposite the
// slot's own words hold, while they hold no word of that sense ("gross"
// beside a lower heating value; "leave" beside an inlet temperature).
bool names_opposite_sense(std::uint32_t senses, const SlotNames& slot) {
  if (slot.senses == 0) return false;
  for (std::uint32_t bits = senses; bits != 0; bits &= bits - 1) {
    const QualifierSense& s = QUALIFIER_SENSES[static_cast<std::size_t>(std::countr_zero(bits))];
    const QualifierSense* opposite = sense_named(s.opposite);
    if (opposite && slot.holds_sense(*opposite) && !slot.holds_sense(s)) return true;
  }
  return false;
}

// Whether the capability has an input slot other than `slot` and the
// target of the slot's dimension.
bool has_rival_of_dimension(const CapabilityNames& names, const SlotNames& slot, std::string_view target) {
  return std::any_of(names.slots.begin(), names.slots.end(), [&](const SlotNames& other) {
    return &other != &slot && other.symbol != target && other.dimension == slot.dimension;
  });
}

// Whether a normalised word is the head noun of some phrase label.
bool heads_a_label(const PhraseTables& phrases, const std::string& w) {
  const auto it = phrases.label_uses.find(w);
  return it != phrases.label_uses.end() &&
         std::any_of(it->second.begin(), it->second.end(), [](const PhraseTables::LabelUse& u) { return u.head; });
}

// Whether a name names only the substance a value is of ("Air", "outdoor
// air in Denver", "the room air"): each content word is a fluid, a word
// that qualifies the fluid after it and heads no quantity's name
// ("outdoor", "room"), or no word of the model's quantities ("Denver").
bool names_only_substance(const NamingPhrase& named, const SearchIndex& index) {
  bool fluid = false;
  for (std::size_t k = 0; k < named.content.size(); ++k) {
    const std::string& w = named.content[k];
    if (is_fluid_word(w)) {
      fluid = true;
      continue;
    }
    if (k + 1 < named.content.size() && is_fluid_word(named.content[k + 1]) && !heads_a_label(index.phrases, w)) continue;
    if (index.quantity_words.contains(w)) return false;
  }
  return fluid;
}

// Whether `w` is the head noun of the slot's description or of one of its
// labels ("ratio" of "air-fuel ratio").
bool names_slot_head(const SlotNames& slot, const std::string& w) { return slot.heads.contains(w); }

}  // namespace

// The senses of the k-th content word of a name.
std::uint32_t senses_of(const NamingPhrase& named, std::size_t k) {
  return k < named.senses.size() ? named.senses[k] : sense_bits(named.content[k]);
}

bool names_slot(const NamingPhrase& named, const SlotNames& slot) {
  for (std::size_t k = 0; k < named.content.size(); ++k)
    if (is_slot_word(slot, named.content[k], senses_of(named, k))) return true;
  return false;
}

bool names_opposite_end(const NamingPhrase& named, const SlotNames& slot) {
  for (std::size_t k = 0; k < named.content.size(); ++k) {
    const std::uint32_t senses = senses_of(named, k);
    if (!is_slot_word(slot, named.content[k], senses) && names_opposite_sense(senses, slot)) return true;
  }
  return false;
}

std::optional<std::string> excluded_qualifier(const NamingPhrase& named, const SlotNames& slot) {
  for (const std::string& w : named.content)
    if (slot.excluded_words.contains(w) && !is_slot_word(slot, w)) return w;
  return std::nullopt;
}

std::optional<std::string> changed_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.changed_by.empty()) return std::nullopt;
  return std::string(label) + " is changed by '" + named.changed_by + "', which this reader does not work out";
}

std::optional<std::string> share_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.share.empty()) return std::nullopt;
  return std::string(label) + " is a share of another value ('" + named.share + "'), which this reader does not work out";
}

std::optional<std::string> part_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.part_of.empty()) return std::nullopt;
  return std::string(label) + " is taken only in part ('" + named.part_of + "'), which this reader does not work out";
}

std::optional<std::string> unread_unit_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.unread_unit.empty()) return std::nullopt;
  // "68 °F": the number alone, not the "°" read as its unit.
  std::string_view number = label;
  if (named.unread_unit.starts_with("°") && number.ends_with(" °")) number.remove_suffix(std::string_view(" °").size());
  return std::string(number) + " is written in '" + named.unread_unit + "', a unit this reader does not read";
}

std::optional<std::string> stated_as_no_quantity(const NamingPhrase& named, const SlotNames& slot) {
  if (named.change.empty() && !named.range_end) return std::nullopt;
  const bool difference = std::any_of(DIFFERENCE_WORDS.begin(), DIFFERENCE_WORDS.end(),
                                      [&](std::string_view w) { return slot.words.contains(std::string(w)); });
  if (!named.change.empty() && (named.percentage || !difference))
    return "the amount of a change ('" + named.change + "')";
  if (named.range_end && difference) return "an end of a range from one state to another";
  return std::nullopt;
}

std::optional<std::string> naming_conflict(const NamingPhrase& named, const CapabilityNames& names,
                                           const SlotNames& slot,
                                           std::string_view target, const SearchIndex& index, const WordSet& said) {
  const PhraseTables& phrases = index.phrases;
  // The label of the phrase, quoted for a word of it; else the word with its
  // neighbour when another quantity's label or description holds the two
  // ("relative roughness"); else the word.
  const LongestLabel label{named.label, named.label_tied};
  auto quoted = [&](const std::string& w) -> std::string {
    if (label.label && !label.tied)
      for (const std::string& p : label.label->words)
        if (normalize_word(p) == w) return label.label->phrase;
    const auto at = std::find(named.content.begin(), named.content.end(), w);
    if (at != named.content.end())
      if (std::optional<std::string> run =
              described_run(named.written, static_cast<std::size_t>(at - named.content.begin()), slot,
                            index.other_names))
        return *run;
    return w;
  };
  auto label_names_unused_kind = [&](const std::string& w) {
    if (!label.label || label.tied || label.label->kind == slot.kind || label.label->words.size() != 2) return false;
    if (std::none_of(label.label->words.begin(), label.label->words.end(),
                     [&](const std::string& p) { return normalize_word(p) == w; }))
      return false;
    if (std::any_of(names.slots.begin(), names.slots.end(),
                    [&](const SlotNames& s) { return s.kind == label.label->kind; }))
      return false;
    return index.other_names.names_other_pair(slot, label.label->words[0] + " " + label.label->words[1]);
  };
  // The substance a value is of tells which fluid's quantity it is only
  // where the capability has another slot of the dimension to tell apart.
  // A share of a substance ("50% excess air") is read below.
  if (!named.percentage && !slot.dimension.is_dimensionless() && !has_rival_of_dimension(names, slot, target) &&
      names_only_substance(named, index))
    return std::nullopt;
  for (const auto* list : {&named.content, &named.owner}) {
    // The name's words from its head ("thickness" of "plate thickness"),
    // the thing it is of last: the word quoted is the one that names the
    // value, not its owner.
    // A symbol written beside the words ("capacity ratio Cmax/Cmin") is
    // looked at after them.
    std::vector<std::size_t> order;
    order.reserve(list->size());
    if (list == &named.content) {
      for (int symbols = 0; symbols < 2; ++symbols)
        for (std::size_t k = list->size(); k-- > 0;)
          if ((k < named.symbols.size() && !named.symbols[k].empty()) == (symbols == 1)) order.push_back(k);
    } else {
      for (std::size_t k = 0; k < list->size(); ++k) order.push_back(k);
    }
    for (const std::size_t k : order) {
      const std::string& w = (*list)[k];
      const std::uint32_t senses = list == &named.content ? senses_of(named, k) : sense_bits(w);
      if (is_slot_word(slot, w, senses)) continue;
      if (names_other_role(phrases, w, named, slot)) return quoted(w);
      // The thing the value belongs to is no evidence against the slot.
      if (list == &named.owner) continue;
      // What another slot's quantity is of names it only through its role:
      // the "air" of "total pressure of the moist air" names no pressure,
      // the "cold" of "temperature of the cold reservoir" does.
      for (const SlotNames& other : names.slots)
        if (&other != &slot && other.symbol != target && other.dimension == slot.dimension && other.words.contains(w) &&
            (!other.owner_words.contains(w) || w == normalize_word(other.role)))
          return quoted(w);
      if (slot.excluded_words.contains(w)) return quoted(w);
      // "a higher heating value" or "HHV" beside a lower heating value, "the
      // hot fluid leaves at" beside a hot inlet: the opposite of a qualifier
      // the slot's own words hold.
      if (names_opposite_sense(senses, slot)) return quoted(w);
      // A symbol of the model that is not the slot's ("k 200" beside an
      // effectiveness, "C_hot" beside Cmin).
      // The letter the slot's symbol is written with names it ("h" of h1).
      if (k < named.symbols.size() && !named.symbols[k].empty() &&
          !lower_text(slot.symbol).starts_with(named.symbols[k]))
        return quoted(w);
      // A word of the capability's situation ("Reynolds" of "at this
      // Reynolds number" beside a drag coefficient) is neutral, unless the
      // phrase's label holds it as the name of a quantity of another kind
      // that the capability does not use ("the Reynolds number is 5e5").
      if (names.situation.contains(w) && !label_names_unused_kind(w)) continue;
      // The substance a value is of ("Air at 30 °C") tells which fluid's
      // quantity it is only where the capability has another slot of the
      // slot's dimension to tell it from; else it is the thing the value
      // belongs to.
      if (is_fluid_word(w) && !has_rival_of_dimension(names, slot, target)) continue;
      // The word as written, or in the singular ("diameters" beside a
      // radius) when it stands before the value (after it, "lifts" is a
      // verb).
      if (k < named.written.size() &&
          (index.other_names.names_other(names, slot, named.written[k]) ||
           (named.written[k] != w && k + named.content_after < named.content.size() &&
            index.other_names.names_other(names, slot, w))))
        return quoted(w);
      // "motor efficiency" beside a pump efficiency: another word where the
      // slot's own description qualifies its head noun.
      if (k + 1 < list->size() && !slot.own_qualifier.empty() && (*list)[k + 1] == slot.own_head)
        return named.written[k] + " " + named.written[k + 1];
      // A word the model does not know as another quantity's name (a verb,
      // the name of a thing, a word of no text of the model) is neutral.
    }
  }
  // "delivers 6 kW to the water" beside a shaft power: where the value goes
  // names another role of the slot's kind, unless the slot's own words say
  // that what it names goes somewhere in the same way ("adds 12 kW to water"
  // beside the heat added to a stream).
  if (const LabelPhrase* to = named.destination;
      to && to->kind == slot.kind && !slot.roles.contains(to->role) && to->role != "plain" &&
      !says_how_it_goes(slot, *to))
    return to->phrase;
  // "150% theoretical air" beside an air-fuel ratio: a percentage named by
  // a word that only qualifies the slot's head noun, without that noun, is
  // a share of that other thing.
  if (named.percentage && named.content_after > 0 &&
      std::none_of(named.content.begin(), named.content.end(),
                   [&](const std::string& w) { return names_slot_head(slot, w); })) {
    const std::string& last = named.content.back();
    const bool in_phrase = slot.any_phrase([&](const PhraseWords& p) {
      return std::any_of(p.begin(), p.end(), [&](const std::string& w) { return normalize_word(w) == last; });
    });
    if (in_phrase && last != normalize_word(lower_text(slot.symbol))) return quoted(last);
  }
  // The longest label the name holds names another role of the slot's
  // kind that the model tells it apart from, with a word of the name
  // that is not the slot's ("hydraulic power" beside a shaft power).
  if (label.label && !label.tied && label.label->kind == slot.kind && label.label->role != "plain" &&
      slot.role != "plain" && !slot.roles.contains(label.label->role) &&
      (slot.owner_words.empty() || slot.rivals.contains(label.label->role)) &&
      std::any_of(label.label->words.begin(), label.label->words.end(), [&](const std::string& p) {
        const std::string n = normalize_word(p);
        return std::find(named.content.begin(), named.content.end(), n) != named.content.end() &&
               !is_slot_word(slot, n) && !names.situation.contains(n);
      }))
    return label.label->phrase;
  // A slot that is the quantity of one thing ("depth of the centroid")
  // takes a distance measured of another thing only when the question
  // measures it from that very thing ("a tap 2.5 m below the free surface"
  // for the height of the free surface above the hole): what it is of must
  // be a word of the slot or of the capability ("the top edge" is not "the
  // centroid"). A slot of no one thing ("depth below the free surface")
  // takes the distance of whatever stands there.
  const bool from_owner = std::any_of(named.content.begin(), named.content.end(),
                                      [&](const std::string& w) { return slot.owner_words.contains(w); });
  // Only words the model knows say what the distance is of: "drilled" of
  // "a hole is drilled 1 m above the floor" is a verb. When none of them is
  // such a word, the distance is still not the slot's, and the thing it is
  // measured from is quoted ("floor"), which is what stands against it.
  if (!slot.owner_words.empty() && !from_owner) {
    bool unknown_only = false;
    for (const std::string& w : named.measured_of)
      if (is_telling_piece(w) && !slot.words.contains(w) && !names.situation.contains(w)) {
        if (!index.model_words.contains(w)) {
          unknown_only = true;
          continue;
        }
        // What the distance is of, whole ("top edge").
        std::string of;
        for (const std::string& m : named.measured_of) of += (of.empty() ? "" : " ") + m;
        return of;
      }
    if (unknown_only && !named.measured_from.empty() && !slot.words.contains(named.measured_from))
      return named.measured_from;
  }
  for (const auto& compound : named.compounds) {
    // Named apart: a lambda may not capture a structured binding.
    const std::string& a = compound.first;
    const std::string& b = compound.second;
    if (a == b) continue;
    if (slot.any_phrase([&](const PhraseWords& p) { return stands_before(p, b, a) && !stands_before(p, a, b); }))
      return a + "-" + b;
  }
  if (label.label && !label.tied && label.label->kind == slot.kind && !slot.roles.contains(label.label->role) &&
      label.label->role != "plain" && slot_adds_to(slot, *label.label, said))
    return label.label->phrase;
  return std::nullopt;
}

std::vector<NamedChange> named_changes(std::span<const Token> tokens, const PhraseTables& phrases) {
  std::vector<NamedChange> out;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_change_verb(tokens[i].text)) continue;
    const std::size_t end = change_end(tokens, i);
    if (end == i) continue;
    // The subject: the words before the verb and its linking words, back to
    // a determiner, a mark, a number or a connector.
    std::size_t k = i;
    while (k > 0 && tokens[k - 1].kind == TokenKind::Word && in_word_class(CHANGE_LINK_WORDS, tokens[k - 1].text)) --k;
    std::vector<std::string> subject;
    std::size_t start = k;
    for (std::size_t words = 0; start > 0 && words < kNamingWordsBefore; ++words) {
      const Token& t = tokens[start - 1];
      if (t.kind != TokenKind::Word || is_determiner(t.text) || is_connector_word(t.text)) break;
      --start;
    }
    for (std::size_t w = start; w < k; ++w) append_hyphen_pieces(subject, without_apostrophes(tokens[w].text));
    const LongestLabel label = longest_label(phrases, subject);
    if (!label.label || label.tied) continue;
    out.push_back({start, label.label->kind, written_between(tokens, start, end)});
  }
  // "with 60 % of its volume submerged": a share of a quantity the
  // question names.
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number || tokens[i + 1].raw != "%" || tokens[i + 2].text != "of") continue;
    const std::size_t end = noun_phrase_end(tokens, i + 3);
    std::vector<std::string> words;
    bool valued = false;
    for (std::size_t w = i + 3; w < end; ++w) {
      valued = valued || tokens[w].kind == TokenKind::Number;
      if (tokens[w].kind == TokenKind::Word) append_hyphen_pieces(words, without_apostrophes(tokens[w].text));
    }
    if (valued) continue;  // a share of a stated value is read with that value
    const LongestLabel label = longest_label(phrases, words);
    if (!label.label || label.tied) continue;
    out.push_back({i, label.label->kind, written_between(tokens, i, end), true});
  }
  return out;
}

std::vector<std::string> multiplier_words(std::span<const Token> tokens, const PhraseTables& phrases) {
  return multiplier_words(tokens, question_words(tokens), phrases);
}

std::vector<std::string> multiplier_words(std::span<const Token> tokens, const std::vector<std::string>& words,
                                          const PhraseTables& phrases) {
  std::vector<std::string> out;
  for (const auto& [w, i] : multipliers_in(tokens)) {
    if (std::find(out.begin(), out.end(), w) != out.end()) continue;
    bool in_label = false;
    for (std::size_t start = 0; start <= i && !in_label; ++start) {
      const auto at = phrases.labels_by_first_word.find(words[start]);
      if (at == phrases.labels_by_first_word.end()) continue;
      for (std::size_t k : at->second) {
        const PhraseWords& label = phrases.labels[k].words;
        if (start + label.size() > i && words_occur_at(label, words, start)) {
          in_label = true;
          break;
        }
      }
    }
    if (!in_label) out.push_back(w);
  }
  return out;
}

bool reads_multiplier(const std::string& word, const CapabilityNames* names) {
  if (!names) return false;
  const std::string n = normalize_word(word);
  return names->situation.contains(n) ||
         std::any_of(names->slots.begin(), names->slots.end(), [&](const SlotNames& s) { return s.words.contains(n); });
}

std::optional<std::string> multiplier_doubt(const std::vector<std::string>& words, const CapabilityNames* names) {
  for (const std::string& w : words)
    if (!reads_multiplier(w, names)) return "the word '" + w + "' changes the meaning in a way this reader does not read";
  return std::nullopt;
}

}  // namespace vo
