#include "vo/reader/ask_naming_words.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_place.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The most words a bracket that qualifies a name holds ("friction factor
// (Fanning) of 0.006").
constexpr std::size_t kBracketWords = 3;

// The position of the "(" that opens a bracket of at most kBracketWords
// words closed at `close`, if the bracket holds only words.
std::optional<std::size_t> bracket_start(std::span<const Token> tokens, std::size_t close) {
  for (std::size_t i = close, words = 0; i-- > 0 && words <= kBracketWords;) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw == "("sv) return words > 0 ? std::optional<std::size_t>(i) : std::nullopt;
    if (t.kind != TokenKind::Word) return std::nullopt;
    ++words;
  }
  return std::nullopt;
}

// The number whose unit, or the measure named right after its unit ("3 m
// deep", "0.25 m in diameter"), holds the word at `i`, if one does.
std::optional<std::size_t> number_measured_at(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                              std::size_t i, const TokenRange& asking, const PhraseTables& phrases) {
  for (std::size_t n = i; n-- > 0 && i - n <= kMaxUnitTokens + 2;) {
    if (tokens[n].kind != TokenKind::Number) continue;
    if (!units[n]) return std::nullopt;
    const std::size_t unit_end = n + units[n]->token_count;
    if (i <= unit_end) return n;
    const std::optional<std::size_t> measure = measure_after(tokens, unit_end + 1, asking, phrases);
    return measure && *measure == i ? std::optional<std::size_t>(n) : std::nullopt;
  }
  return std::nullopt;
}

bool ends_phrase(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  if (t.kind == TokenKind::Mark)
    return t.raw.size() == 1 && std::string_view(".?!;,():").find(t.raw[0]) != std::string_view::npos;
  return t.text == "and"sv;
}

// The owner of values joined by "and" ("a block of volume 0.01 m^3 and
// density 7850 kg/m^3"): the word before the "of" that opens the first of
// them, within the reach of one naming phrase before the "and" at `at`.
std::string shared_owner(std::span<const Token> tokens, std::size_t at) {
  constexpr std::size_t kReach = 2 * kNamingWordsBefore;
  for (std::size_t i = at, seen = 0; i-- > 1 && seen < kReach; ++seen) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 &&
        std::string_view(".?!;(").find(t.raw[0]) != std::string_view::npos)
      break;
    if (t.kind == TokenKind::Word && t.text == "of"sv)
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
  if (i < 3 || tokens[i - 2].kind != TokenKind::Word || tokens[i - 2].text != "at"sv ||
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

// The position of the number that opens a measured place ending in one
// word right before the determiner at `determiner` ("2 m below" of "2 m
// below the surface"), if the words there are one: that word is a word of
// place ("below", "from", "under", "at"), never one that opens a clause
// ("and", "where", "when"), and the measure stands right after the
// subject's last word, with no word linking them ("the pressure 2 m ...",
// not "is 150 °C and the ...").
std::optional<std::size_t> measured_place_start(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                                std::size_t determiner) {
  if (determiner < 4 || tokens[determiner - 1].kind != TokenKind::Word) return std::nullopt;
  const std::size_t relation_word = determiner - 1;
  const std::string& relation = tokens[relation_word].text;
  if (!is_measured_from_word(relation) && !is_place_word(relation)) return std::nullopt;
  for (std::size_t unit_count = 1; unit_count <= kMaxUnitTokens && unit_count + 2 <= relation_word; ++unit_count) {
    const std::size_t number = relation_word - unit_count - 1;
    if (tokens[number].kind != TokenKind::Number) continue;
    const Token& subject_end = tokens[number - 1];
    if (subject_end.kind != TokenKind::Word || !is_content_word(normalize_word(subject_end.text)) ||
        is_connector_word(subject_end.text))
      return std::nullopt;
    const std::optional<UnitReading>& unit = units[number];
    if (unit && unit->token_count == unit_count) return number;
  }
  return std::nullopt;
}

// Whether the words before the "at" at `at` are a thing that a value after
// it is of ("A pipe surface at 80 °C", "into water at 90 °C"): one to three
// words ending in a word of the model's names, opening the sentence or
// after a determiner, "and" or a word of place, never the owner after "of" of
// another quantity ("the saturation pressure of water at 80 °C").
bool thing_before_at(std::span<const Token> tokens, std::size_t at, const PhraseTables& phrases) {
  if (at == 0 || tokens[at - 1].kind != TokenKind::Word || !phrases.label_words.contains(tokens[at - 1].text))
    return false;
  std::size_t k = at - 1;
  for (std::size_t words = 1; k > 0 && words <= 3; ++words) {
    const Token& t = tokens[k - 1];
    if (t.kind != TokenKind::Word) return !(t.kind == TokenKind::Number);  // a mark opens it
    if (t.text == "of"sv) return false;
    if (is_determiner(t.text)) return k < 2 || tokens[k - 2].text != "of"sv;
    if (is_connector_word(t.text)) return true;
    --k;
  }
  return k == 0;
}

}  // namespace

// Whether the words right before the "at" at `at` end in the name of a
// quantity of another dimension than the value at `position` ("blackbody
// emissive power at 1200 K", "the gauge pressure at 3 m"): that quantity is
// taken at the value, which it does not name.
bool quantity_taken_at(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t at,
                       std::size_t position, const PhraseTables& phrases) {
  std::size_t k = at;
  while (k > 0 && at - k < kNamingWordsBefore && tokens[k - 1].kind == TokenKind::Word) --k;
  if (k == at) return false;
  const std::optional<UnitReading>& unit = units[position];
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
namespace {

// "a friction factor (Fanning) of 0.006": a bracket of words right
// before the value qualifies the name before it. When the mark at `i`
// closes such a bracket, its words join the name, `i` moves to where it
// opens and the answer is true.
bool take_bracket_words(std::span<const Token> tokens, std::size_t& i, Walked& back, std::size_t& content) {
  if (const std::optional<std::size_t> open = bracket_start(tokens, i)) {
    for (std::size_t k = i; k-- > *open + 1;) {
      std::string w = without_apostrophes(tokens[k].text);
      if (is_content_word(normalize_word(w))) ++content;
      back.words.push_back(std::move(w));
      back.at.push_back(k);
    }
    i = *open;
    return true;
  }
  return false;
}

// At the mark, number or connector at `i` that ends the name before the
// value at `position`: the thing that owns the value, the subject shared
// across an "and", and the words that belong to another value before.
void close_name_at(std::span<const Token> tokens, std::size_t i, std::size_t position, Walked& back) {
  const Token& t = tokens[i];
  const bool linked = back.linked;
  // "a sphere (density 2700 kg/m^3)": the word before the bracket owns
  // the value.
  if (t.kind == TokenKind::Mark && t.raw == "("sv && i > 0 && tokens[i - 1].kind == TokenKind::Word)
    back.owner = without_apostrophes(tokens[i - 1].text);
  if (t.text == "and"sv && !back.words.empty()) back.owner = shared_owner(tokens, i);
  // "the cold stream enters at 20 °C and leaves at 70 °C": a verb of one
  // end of a flow after "and", with no subject of its own, shares the
  // subject of the verb before the value before the "and".
  if (t.text == "and"sv && linked && back.words.size() == 1 && is_qualifier_word(normalize_word(back.words[0])))
    for (std::string& w : shared_subject(tokens, i)) {
      back.words.push_back(std::move(w));
      back.at.push_back(i);
    }
  // "A pump with 75 % efficiency moves 0.03 m^3/s": the words right
  // after a percentage name it, as words_after reads them, not this
  // value.
  if (t.kind == TokenKind::Number && i + 1 < position && tokens[i + 1].kind == TokenKind::Mark &&
      tokens[i + 1].raw == "%"sv) {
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
}

// At the determiner at `i`, which opens the noun phrase: what stands
// before it ("Mix the cold inlet 20 °C") is no part of the name, unless
// the phrase so far is a place or a measured place of a subject read on
// (the answer is then true, and `i` where the walk goes on).
bool walk_on_past_determiner(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t& i,
                             Walked& back, std::size_t& content, const SearchIndex& index) {
  const bool& linked = back.linked;
  // "the outer diameter of the pipe is 60 mm": a determiner after an
  // inner "of" opens the owner, not the phrase.
  if (i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].text == "of"sv) return true;
  // "the absolute pressure 2 m below the surface is 121 kPa": a place
  // measured from something ("2 m below the surface") is where the
  // subject is, not what it is; none of its words names the value, and
  // the subject before its measure is read on.
  if (linked) {
    if (const std::optional<std::size_t> measure = measured_place_start(tokens, units, i)) {
      Walked subject;
      subject.linked = true;
      subject.owner = std::move(back.owner);
      back = std::move(subject);
      content = 0;
      i = *measure;  // the loop steps on to the word before the measure
      return true;
    }
  }
  // "the dynamic pressure in a wind tunnel is 1500 Pa": the phrase so
  // far is the place of the subject, which stands before it. Of the
  // place only the words of the model's own texts stay ("the pressure
  // at the inlet is 2 bar"); the subject is read on. So for the thing a
  // subject is measured from with no measure of its own ("The water depth
  // above the orifice is 6 m").
  if (linked && i > 0 && tokens[i - 1].kind == TokenKind::Word &&
      (is_place_word(tokens[i - 1].text) ||
       (tokens[i - 1].text != "from"sv && in_word_class(MEASURED_FROM_WORDS, tokens[i - 1].text))) &&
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
    return true;
  }
  return false;
}

// "A pump delivers 0.05 m^3/s": a word that names no quantity or
// situation of the model, right before the value with nothing linking
// them, after a word that does, is the verb of the sentence whose
// subject that word names. A verb is no part of the name; the subject
// still is ("the top edge sits 3 m under the surface").
void drop_verb_before_value(Walked& back, std::size_t position, const SearchIndex& index) {
  if (!back.linked && back.words.size() >= 2 && back.at[0] + 1 == position) {
    const std::string nearest = normalize_word(back.words[0]);
    if (is_content_word(nearest) && !index.quantity_words.contains(nearest) &&
        index.quantity_words.contains(normalize_word(back.words[1]))) {
      back.words.erase(back.words.begin());
      back.at.erase(back.at.begin());
    }
  }
}

}  // namespace

Walked words_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                    const TokenRange& asking, const SearchIndex& index, bool article_opens) {
  Walked back;
  std::size_t content = 0;
  bool& linked = back.linked;
  for (std::size_t i = position; i-- > 0 && content < kNamingWordsBefore;) {
    const Token& t = tokens[i];
    if (asking.contains(i)) break;
    // "a friction factor (Fanning) of 0.006": the words of a bracket.
    if (t.kind == TokenKind::Mark && t.raw == ")"sv && back.words.empty() &&
        take_bracket_words(tokens, i, back, content))
      continue;
    if (ends_phrase(t)) {
      close_name_at(tokens, i, position, back);
      break;
    }
    if (t.kind != TokenKind::Word) continue;
    // The unit of a number before, and the measure that names that number,
    // end the name as the number does, even where the name is read no
    // further ("a pipe 0.25 m in diameter carries water at 1.8 m/s" names
    // no 1.8 m/s by "m", and "0.25 m in diameter rises 12 m" no 12 m by
    // "diameter").
    if (const std::optional<std::size_t> number = number_measured_at(tokens, units, i, asking, index.phrases)) {
      // "The Fanning friction factor of a 100 mm water pipe is 0.005": a
      // measure inside the "of" phrase of the subject of a "be" right
      // before the value is of the thing the value belongs to; the name
      // stands before the "of".
      std::size_t of = *number;
      if (of > 0 && is_article(tokens[of - 1])) --of;
      const bool subject_linked =
          position > 0 && (word_at(tokens, position - 1, "is") || word_at(tokens, position - 1, "are") ||
                           word_at(tokens, position - 1, "was") || word_at(tokens, position - 1, "were"));
      if (subject_linked && of > 0 && word_at(tokens, of - 1, "of")) {
        i = of;
        continue;
      }
      close_name_at(tokens, *number, position, back);
      break;
    }
    std::string w = without_apostrophes(t.text);
    if (i + 1 == position && !article_opens && is_article(t)) continue;
    // A determiner opens the noun phrase: what stands before it ("Mix the
    // cold inlet 20 °C") is no part of the name.
    if (is_determiner(w)) {
      if (walk_on_past_determiner(tokens, units, i, back, content, index)) continue;
      break;
    }
    if (back.words.empty() && is_link_word(w)) {
      linked = linked || w != "of"sv;
      continue;
    }
    if (back.words.empty() && i + 1 == position && is_approximation_word(w)) continue;
    // "the hot water is discharged at 60 °C", "the cold stream leaves at
    // 70 °C": "at" after a verb that says which end of a flow the value is
    // at links the verb and its subject to the value, as "is" would; so
    // does "at" after a noun of the model's names ("a pipe surface at 80
    // °C", "air at 25 °C").
    if (back.words.empty() && w == "at"sv && quantity_taken_at(tokens, units, i, position, index.phrases)) break;
    if (back.words.empty() && w == "at"sv && i > 0 && tokens[i - 1].kind == TokenKind::Word &&
        (is_qualifier_word(normalize_word(without_apostrophes(tokens[i - 1].text))) ||
         thing_before_at(tokens, i, index.phrases))) {
      linked = true;
      continue;
    }
    // "The water surface is held 4.5 m above the orifice": a participle of
    // keeping between the link and the value joins the link's subject to
    // the value, as the link alone does; so does one with a word of
    // constancy ("is held steady 2.2 m above it").
    const bool constancy = back.words.size() == 2 && in_word_class(CONSTANCY_WORDS, back.words[0]);
    if (back.words.size() == 1 + constancy && back.at[0] + 1 == position &&
        back.at.back() + back.at.size() == position && w != "of"sv && is_link_word(w) &&
        in_word_class(KEEPING_PARTICIPLES, back.words.back())) {
      content = 0;
      back.words.clear();
      back.at.clear();
      linked = true;
      continue;
    }
    // The subject of "is" may hold a place: "the local Reynolds number at
    // mid-plate is 3e5".
    if (w != "of"sv && is_connector_word(w) && !(linked && is_place_word(w))) break;
    if (is_content_word(normalize_word(w))) ++content;
    back.words.push_back(std::move(w));
    back.at.push_back(i);
  }
  drop_verb_before_value(back, position, index);
  return back;
}

}  // namespace vo
