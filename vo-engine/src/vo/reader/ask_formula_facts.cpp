// Question-wide facts of the formula reader: the word lists of the pack,
// refused wordings, context tags and stated values.
#include <bitset>
#include <cmath>

#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_stated_conditions.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/units/units.hpp"

namespace vo {

namespace {

constexpr std::size_t kStemBytes = 6;
// The shortest subscript read as a word ("pump" of "η_pump"; not "s" of
// "T_s").
constexpr std::size_t kSubscriptWordBytes = 3;

bool stem_occurs(const PhraseWords& w, const std::vector<std::string>& words) {
  if (w.size() != 1 || w[0].size() < kStemBytes) return false;
  for (const auto& q : words)
    if (q.size() >= w[0].size() && q.compare(0, w[0].size(), w[0]) == 0) return true;
  return false;
}

constexpr std::string_view kRefusedBefore = "the wording '";
constexpr std::string_view kRefusedAfter = "' is not read by this reader";

std::string refused_note(std::string_view entry) {
  return std::string(kRefusedBefore) + std::string(entry) + std::string(kRefusedAfter);
}

}  // namespace

std::optional<PhraseWords> refused_wording(std::string_view note) {
  if (!note.starts_with(kRefusedBefore) || !note.ends_with(kRefusedAfter)) return std::nullopt;
  note.remove_prefix(kRefusedBefore.size());
  note.remove_suffix(kRefusedAfter.size());
  PhraseWords words = text_words(note);
  if (words.empty()) return std::nullopt;
  return words;
}

namespace {

bool implied_of_kind(const std::vector<const ImpliedTerm*>& implied, std::string_view kind) {
  return std::any_of(implied.begin(), implied.end(), [&](const ImpliedTerm* e) { return e->kind == kind; });
}

}  // namespace

bool tells_states_apart(const Relation& relation, const std::vector<const ImpliedTerm*>& implied) {
  for (const Symbol& a : relation.symbols)
    if ((is_initial_role(a.role) || is_final_role(a.role)) && implied_of_kind(implied, a.kind))
      for (const Symbol& b : relation.symbols)
        if (&a != &b && a.kind == b.kind) return true;
  return false;
}

bool tells_states_apart(const Procedure& procedure, const std::vector<const ImpliedTerm*>& implied) {
  for (std::size_t i = 0; i < procedure.inputs.size(); ++i)
    for (std::size_t j = i + 1; j < procedure.inputs.size(); ++j)
      if (!procedure.inputs[i].kind.empty() && procedure.inputs[i].kind == procedure.inputs[j].kind &&
          implied_of_kind(implied, procedure.inputs[i].kind))
        return true;
  return false;
}

std::vector<const ImpliedTerm*> implied_in(const QuestionTerms& terms, const std::vector<std::string>& words) {
  std::vector<const ImpliedTerm*> out;
  for (const ImpliedTerm& e : terms.implied)
    if (words_occur(e.words, words)) out.push_back(&e);
  return out;
}

QuestionFacts read_question_facts(const Pack& pack, const QuestionTerms& terms, std::span<const Token> tokens) {
  return read_question_facts(pack, terms, tokens, read_units_after_numbers(tokens), question_words(tokens));
}

namespace {

// Whether the tokens from `from` to `to` (exclusive) are the one word or
// mark that writes lengths across one another: "by", "x" or "×".
bool across_mark(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  if (to != from + 1) return false;
  const Token& t = tokens[from];
  return t.text == "by"sv || t.text == "x"sv || t.raw == "\u00d7"sv;
}

// Marks the lengths written across one another ("3 m by 4 m", "4 m × 5 m
// × 3 m") with the whole they are sides of.
void mark_sides(std::span<const Token> tokens, std::vector<StatedValue>& values) {
  static const Dimension length = mass_length_time(0, 1, 0);
  for (std::size_t first = 0; first + 1 < values.size();) {
    std::size_t last = first;
    while (last + 1 < values.size() &&
           across_mark(tokens, values[last].position + values[last].span + 1, values[last + 1].position) &&
           values[first].dimension == length && values[last + 1].dimension == length)
      ++last;
    if (last > first) {
      std::string whole;
      for (std::size_t k = values[first].position; k <= values[last].position + values[last].span; ++k)
        whole += (k > values[first].position && tokens[k].spaced ? " " : "") + tokens[k].raw;
      for (std::size_t k = first; k <= last; ++k) values[k].side_of = whole;
    }
    first = last + 1;
  }
}

}  // namespace

QuestionFacts read_question_facts(const Pack& pack, const QuestionTerms& terms, std::span<const Token> tokens,
                                  const UnitsAfterNumbers& units, std::vector<std::string> words,
                                  const std::vector<SituationPhraseAt>* situation_phrases) {
  QuestionFacts f;
  f.words = std::move(words);
  for (const std::string& w : f.words) f.said.insert(normalize_word(w));

  // A phrase occurs only where its first word does: most phrases are set
  // aside by that word's length and first byte alone, marked here for every
  // question word.
  std::bitset<256> starts;
  auto start_of = [](const std::string& w) {
    return ((w.size() & 15u) << 4) | (w.empty() ? 0u : static_cast<unsigned char>(w[0]) & 15u);
  };
  for (const std::string& w : f.words) starts.set(start_of(w));
  auto occurs = [&](const PhraseWords& w) { return !w.empty() && starts.test(start_of(w.front())) && words_occur(w, f.words); };

  // Wordings the reader refuses.
  for (std::size_t i = 0; i < terms.unsupported.size(); ++i)
    if (occurs(terms.unsupported_words[i])) f.notes.push_back(refused_note(terms.unsupported[i]));
  // (A stem begins some word only where a word begins with its first byte:
  // most stems are set aside by that alone.)
  std::bitset<256> first_bytes;
  for (const std::string& w : f.words)
    if (!w.empty()) first_bytes.set(static_cast<unsigned char>(w[0]));
  for (const auto& [list, words] : {std::pair{&terms.sign, &terms.sign_words}, std::pair{&terms.refine, &terms.refine_words}})
    for (std::size_t i = 0; i < list->size(); ++i) {
      const PhraseWords& w = (*words)[i];
      if (occurs(w) || (!f.words.empty() && w.size() == 1 && !w[0].empty() &&
                        first_bytes.test(static_cast<unsigned char>(w[0][0])) && stem_occurs(w, f.words)))
        f.notes.push_back(refused_note((*list)[i]));
    }

  // Context tags from phrases (found once for the question when given).
  // The word "liquid" beside a gas the question names ("Air at 300 K flows
  // over a liquid film", "the exhaust gas of a liquid-fuelled rocket") is
  // another thing than the gas the question is about: it sets no
  // situation; a liquid the asking sentence asks of does (the formula
  // reader's asked_liquid_tags).
  // ("liquid nitrogen" names no gas, nor does "the propane" after "liquid
  // propane", and the "gas" of "the ideal gas law" names a law, not a gas
  // the question speaks of.)
  // ("solid CO2", "frozen nitrogen": nor does a gas named in another
  // condensed phase.)
  // (The "carbon" of "solid carbon dioxide" is of the gas's name; "a frozen
  // sample of argon" names the state of what it is a sample of.)
  const auto liquid_at = [&](std::size_t i) {
    if (i > 1 && f.words[i - 1] == "carbon"sv) --i;
    if (i > 2 && f.words[i - 1] == "of"sv) i -= 2;
    return i > 0 && (f.words[i - 1] == "liquid"sv || f.words[i - 1] == "solid"sv || f.words[i - 1] == "frozen"sv);
  };
  const auto said_liquid = [&](const std::string& w) {
    for (std::size_t k = 1; k < f.words.size(); ++k)
      if (f.words[k] == w && liquid_at(k)) return true;
    return false;
  };
  bool names_gas = false;
  for (std::size_t i = 0; i < f.words.size() && !names_gas; ++i)
    names_gas = in_word_class(GAS_WORDS, f.words[i]) && !said_liquid(f.words[i]) &&
                (i + 1 == f.words.size() || !in_word_class(LAW_NOUNS, f.words[i + 1]));
  // A gas said to condense, liquefy or turn to liquid ("part of the CO2
  // condenses to liquid", "the air begins to liquefy", "droplets form on
  // the walls", "mist forms", "part of it turns to liquid", "becoming a wet
  // mixture") is in part a liquid, whether the question says "liquid" or
  // not. What condenses is the nearest thing
  // named before the word, else after it ("Condensation begins on the wall
  // as 0.3 mol of water vapour is compressed"): the moisture of "moisture
  // starts to condense", or of moist air, is no gas the question is about.
  // A condensing said not to happen ("nothing condenses", "no droplets
  // form", "condensation is negligible") is none.
  bool turns_liquid = false;
  static const std::string none;
  if (names_gas)
    for (std::size_t k = 0; k < f.words.size() && !turns_liquid; ++k) {
      const std::string& w = f.words[k];
      const std::string& before = k > 0 ? f.words[k - 1] : none;
      // (Droplets, mist or fog that form or appear, not those that are
      // there: "air carrying fine water droplets", "morning mist hangs over
      // the lake"; a liquid the gas turns into or becomes, not one it gives
      // heat to; no condenser, which is a device.)
      const auto forms_next = [&] {
        for (std::size_t j = k + 1; j < f.words.size() && j <= k + 2; ++j)
          if (f.words[j].starts_with("form") || f.words[j].starts_with("appear") || f.words[j].starts_with("condens"))
            return true;
        return false;
      };
      const auto turns_before = [&] {
        const std::string& verb = k > 1 ? f.words[k - 2] : none;
        return (before == "to"sv || before == "into"sv) &&
               (verb.starts_with("turn") || verb.starts_with("chang") || verb.starts_with("convert"));
      };
      const bool condensing =
          (w.starts_with("condens") && !w.starts_with("condenser")) || w.starts_with("liquef") ||
          ((w == "droplets"sv || w == "droplet"sv || w == "mist"sv || w == "fog"sv) && forms_next()) ||
          (w == "liquid"sv && (turns_before() || before.starts_with("becom"))) ||
          (w == "wet"sv && k + 1 < f.words.size() && f.words[k + 1] == "mixture"sv);
      if (!condensing) continue;
      const auto denies = [](const std::string& d) {
        return d == "no"sv || d == "not"sv || d == "nothing"sv || d == "never"sv || d == "without"sv ||
               d.ends_with("n't") || d.starts_with("neglig") || d.starts_with("neglect") || d.starts_with("ignor");
      };
      if (denies(before) || (k > 1 && denies(f.words[k - 2]))) continue;
      const auto moisture = [](const std::string& t) {
        return t == "moisture"sv || t == "moist"sv || t == "humid"sv || t == "humidity"sv;
      };
      // The nearest gas or moisture before the word, else after it.
      std::size_t thing = f.words.size();
      for (std::size_t j = k; j-- > 0 && thing == f.words.size();)
        if (moisture(f.words[j]) || in_word_class(GAS_WORDS, f.words[j])) thing = j;
      if (thing == f.words.size()) {
        if (std::any_of(f.words.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                        f.words.begin() + static_cast<std::ptrdiff_t>(std::min(k + 4, f.words.size())), denies))
          continue;
        for (std::size_t j = k + 1; j < f.words.size() && thing == f.words.size(); ++j)
          if (moisture(f.words[j]) || in_word_class(GAS_WORDS, f.words[j])) thing = j;
      }
      turns_liquid =
          thing < f.words.size() && !moisture(f.words[thing]) && (thing == 0 || !moisture(f.words[thing - 1]));
    }
  names_gas = names_gas && !turns_liquid;
  // "A storage tank holds 3 m^3 of glycerin ... How many moles are in the
  // tank?": a question that names no gas and names a liquid by its own name
  // is of that liquid, as the word "liquid" says. (Water alone may be its
  // vapour.) So is one that names a solid ("3 mol of ice", "a block of dry
  // ice (solid CO2)"): a condensed phase, which no gas law holds for.
  static const std::vector<std::string> liquids = [] {
    std::vector<std::string> out;
    for (std::string_view w : LIQUID_WORDS)
      if (w != "water"sv && w != "liquid"sv && w != "liquids"sv) out.push_back(normalize_word(w));
    for (std::string_view w : SOLID_WORDS) out.push_back(normalize_word(w));
    return out;
  }();
  if (turns_liquid || (!names_gas && std::any_of(liquids.begin(), liquids.end(),
                                                 [&](const std::string& w) { return f.said.contains(w); })))
    if (const auto at = terms.context_by_first_word.find("liquid"); at != terms.context_by_first_word.end())
      for (std::size_t k : at->second)
        if (terms.context[k].words.size() == 1) f.tags.insert(terms.context[k].tag);
  // A situation said not to hold ("heated, not cooled", "cooled rather
  // than heated", "heated instead of cooled") is not stated; nor is a loss
  // where the thing asked about is said to be without losses ("a supply
  // pipe with significant friction losses, but the orifice is ideal").
  // "friction in the hole is significant": a condition stated as a
  // predicate, read as the context phrase with its adjective in front.
  StatedConditions conditions = stated_conditions(tokens, terms, pack.labels, f.said);
  f.asked_lossless = conditions.asked_lossless;
  const auto names_loss = [](const PhraseWords& words) {
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return !loss_subject_noun(w).empty(); });
  };
  // "with losses neglected", "with friction ignored": the loss is left
  // out, as the model's phrase of its absence says ("no losses", "without
  // friction").
  const auto absence_tag = [&](const std::string& noun) -> const std::string* {
    for (const ContextTerm& term : terms.context)
      if (term.words.size() == 2 && (term.words[0] == "no"sv || term.words[0] == "without"sv) &&
          term.words[1] == noun)
        return &term.tag;
    return nullptr;
  };
  // (The words of a denied phrase state none of the shorter phrases inside
  // it: "far from ideal-gas behaviour" states no gas either.)
  std::size_t denied_start = 0, denied_end = 0;
  const auto take = [&](const SituationPhraseAt& found) {
    if (found.end <= denied_end && found.start >= denied_start) return;
    if (disregarded_from(f.words, found.end)) {
      if (const std::string* tag = names_loss(found.phrase->words) ? absence_tag(found.phrase->words.back()) : nullptr)
        f.tags.insert(*tag);
      return;
    }
    if (denies_situation_at(f.words, found.start, found.end)) {
      denied_start = found.start;
      denied_end = found.end;
      return;
    }
    if (conditions.asked_lossless && names_loss(found.phrase->words)) return;
    if (!(names_gas && found.phrase->words.size() == 1 && found.phrase->words.front() == "liquid"sv))
      f.tags.insert(found.phrase->tag);
  };
  if (situation_phrases) {
    for (const SituationPhraseAt& found : *situation_phrases) take(found);
  } else {
    for (const SituationPhraseAt& found : situation_phrases_at(terms.context, terms.context_by_first_word, f.words))
      take(found);
  }

  for (std::string& tag : conditions.tags) f.tags.insert(std::move(tag));

  // "CO2 flows through a nozzle": a substance written as its formula
  // states what its name states ("carbon dioxide"), with its digits written
  // as subscripts too ("CO₂").
  for (const std::string& word : f.words) {
    if (word.size() > 4 * SUBSCRIPT_LEAD.size() + 4 || std::none_of(word.begin(), word.end(), [](char c) {
          return (c >= '0' && c <= '9') || c == SUBSCRIPT_LEAD.front();
        }))
      continue;
    const std::string w = formula_digits(word, false);
    for (const auto& [formula, name] : SUBSTANCE_FORMULAS) {
      if (w != formula) continue;
      const std::vector<std::string> named = split_pieces(name, ' ');
      if (const auto at = terms.context_by_first_word.find(named.front()); at != terms.context_by_first_word.end())
        for (std::size_t k : at->second)
          if (terms.context[k].words == named) f.tags.insert(terms.context[k].tag);
    }
  }

  // "η_pump = 75 %": the subscript of a symbol written before "=" or ":"
  // names the thing it belongs to, as the word written out would.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word || tokens[i + 1].kind != TokenKind::Mark ||
        (tokens[i + 1].raw != "="sv && tokens[i + 1].raw != ":"sv))
      continue;
    const std::size_t mark = t.text.find('_');
    if (mark == std::string::npos) continue;
    const std::string piece = t.text.substr(mark + 1);
    if (piece.size() < kSubscriptWordBytes || piece.find('_') != std::string::npos) continue;
    const auto at = terms.context_by_first_word.find(piece);
    if (at == terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second)
      if (terms.context[k].words.size() == 1) f.tags.insert(terms.context[k].tag);
  }

  // Stated values.
  for (std::size_t p = 0; p < tokens.size();) {
    const Token& t = tokens[p];
    if (t.kind == TokenKind::Group) {
      f.notes.push_back("a list of values");
      ++p;
      continue;
    }
    if (t.kind != TokenKind::Number) {
      ++p;
      continue;
    }
    if (p > 0 && tokens[p - 1].kind == TokenKind::Mark && tokens[p - 1].raw == "^"sv) {
      ++p;
      continue;
    }
    // "a 4-stroke engine", "a 2-stage compressor": a number joined by a
    // hyphen to a word that is no unit, of the grammar or another ("a
    // 4-inch pipe", and a word of two letters may be one short, "a 6-in
    // pipe"), is one adjective with it, and states no quantity.
    if (p + 2 < tokens.size() && tokens[p + 1].raw == "-"sv && !tokens[p + 1].spaced &&
        tokens[p + 2].kind == TokenKind::Word && !tokens[p + 2].spaced && !units[p] &&
        tokens[p + 2].text.size() >= 3 && !parse_unit(tokens[p + 2].raw).ok() && !names_unit(tokens[p + 2].text)) {
      ++p;
      continue;
    }
    StatedValue v;
    std::size_t span = 0;
    if (const std::optional<UnitReading>& unit = units[p]) {
      v.label = t.raw + " " + unit->text;
      v.dimension = unit->unit.dimension;
      v.si = t.number * unit->unit.scale + unit->unit.offset;
      span = unit->token_count;
      const std::size_t after = p + span + 1;
      // "0.02 W/m2K", "0.001 Pa s": a slash or a unit symbol right after
      // the unit read means the unit goes on past what was read. (The
      // symbol is part of the unit as written, not a word naming the value.)
      const bool unit_symbol_follows = after < tokens.size() && tokens[after].kind == TokenKind::Word && tokens[after].spaced &&
                                       tokens[after].raw.size() == 1 && parse_unit(tokens[after].raw).ok() &&
                                       !is_article(tokens[after]) &&
                                       !unread_temperature_unit(unit->text + " " + tokens[after].raw);
      v.unit_cut = unit_symbol_follows ||
                   (after < tokens.size() && tokens[after].kind == TokenKind::Mark && tokens[after].raw == "/"sv);
      if (unit_symbol_follows) ++span;
    } else {
      v.label = t.raw;
      v.si = t.number;
    }
    v.phrase_words = words_naming_value(tokens, p, span);
    v.symbol = symbol_before_value(tokens, p);
    v.position = p;
    v.span = span;
    for (std::size_t k = p + span + 1; k < tokens.size() && k <= p + span + 4 && tokens[k].kind == TokenKind::Word; ++k)
      v.words_after.push_back(normalize_word(tokens[k].text));
    f.values.push_back(std::move(v));
    p += span + 1;
  }

  mark_sides(tokens, f.values);

  // Context tags from the dimensions of the stated values.
  // (Terms read without the pack have no dimensions of their own: the
  // pack gives them.)
  const bool resolved = terms.kind_tag_dims.size() == terms.kind_tags.size();
  for (std::size_t k = 0; k < terms.kind_tags.size(); ++k) {
    const std::optional<Dimension> dim =
        resolved ? terms.kind_tag_dims[k] : kind_tag_dimension(pack, terms.kind_tags[k].first);
    if (!dim) continue;
    for (const auto& v : f.values) {
      if (v.dimension == *dim) {
        f.tags.insert(terms.kind_tags[k].second);
        break;
      }
    }
  }

  for (const auto& tag : terms.role_default_tags)
    if (f.tags.count(tag)) f.notes.emplace_back(kStateNote);
  for (const ImpliedTerm& e : terms.implied)
    if (std::isfinite(e.value) && occurs(e.words)) f.implied.push_back(&e);
  return f;
}

}  // namespace vo
