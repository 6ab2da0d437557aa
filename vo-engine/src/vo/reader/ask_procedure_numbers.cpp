// The free numbers of a question onto the procedure's number inputs (by unit,
// integrality and the words around each number), and the choice inputs read
// from the words.
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <algorithm>

#include "vo/reader/ask_asked.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_naming_conflict.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_procedure_steps.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/search/ask_basis.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_words.hpp"

namespace vo::procedure_reader {

namespace {

constexpr float kNumberMargin = 1.5f;

struct FreeNumber {
  std::size_t position = 0;
  double value = 0.0;
  bool percent = false;
  std::optional<UnitReading> unit;
  std::vector<PhraseWord> words;
  // The words that name it, read past its unit or percent sign.
  NamingPhrase naming;
};

bool unit_is_pure(const std::optional<UnitReading>& unit) {
  return !unit || unit->unit.dimension.is_dimensionless();
}

bool is_integral(double v) { return std::isfinite(v) && v - std::trunc(v) == 0.0; }

// Truncation toward zero, saturated at the limits; 0 for NaN.
std::int64_t saturating_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// A ratio "by mass" stated "on a molar basis" or "by volume".
bool other_basis(std::span<const Token> tokens, const FreeNumber& n, const SlotNames* slot) {
  if (!slot || slot->basis.empty()) return false;
  const std::size_t after = n.position + 1 + (n.percent ? 1 : (n.unit ? n.unit->token_count : 0));
  const std::optional<std::string_view> basis = basis_after_value(tokens, after);
  return basis && *basis != slot->basis;
}

// Whether the words that name the number fit one of the procedure's results
// better than the input whose words are `input_words`.
// The substance a value is of ("Air at 20 °C") names the thing, not a
// result of it ("humidity ratio (kg/kg dry air)").
bool names_a_result(const State& s, const FreeNumber& n, const WordSet& input_words) {
  // "What is the wet-bulb temperature at 30 °C ...?", "Wet-bulb
  // temperature at 30 °C with ...?": the asked quantity, or the words that
  // open the question, are taken at the value, which they do not name.
  if (n.position >= 2 && word_at(s.tokens, n.position - 1, "at")) {
    if (s.asking.contains(n.position - 2)) return false;
    std::size_t k = n.position - 1;
    while (k > 0 && n.position - 1 - k < kNamingWordsBefore && s.tokens[k - 1].kind == TokenKind::Word) --k;
    if (k == 0) return false;
  }
  std::vector<PhraseWord> naming = n.naming.weighted();
  std::erase_if(naming, [](const PhraseWord& w) { return is_fluid_word(w.word); });
  const float placed = phrase_match_score(naming, input_words, s.index.idf);
  return std::any_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [&](const ProcedureOutput& out) {
    return phrase_match_score(naming, output_words(out, true), s.index.idf) > placed;
  });
}

// Whether a content word of the name is a word of the meaning of an output
// of the input's kind and none of the input's ("partial" of "a partial
// pressure of 1.8 kPa" beside the total pressure, where the partial
// pressure of the vapour is a result): the name is that result's, not the
// input's. (A result of another kind, "saturation" of the saturation
// pressure beside "a saturation temperature of 60 °C", names no input.)
bool names_result_only(const State& s, const NamingPhrase& naming, const ProcedureInput& input,
                       const WordSet& input_words) {
  return std::any_of(naming.content.begin(), naming.content.end(), [&](const std::string& w) {
    return !input_words.contains(w) && !is_fluid_word(w) &&
           std::any_of(s.procedure.outputs.begin(), s.procedure.outputs.end(), [&](const ProcedureOutput& out) {
             return out.kind == input.kind && output_words(out, true).contains(w);
           });
  });
}

// Whether the number may fill the input; `named_clean` (when given) is set
// when its naming words hold no evidence against the slot at all.
bool fits(const State& s, const FreeNumber& n, const ProcedureInput& input, const SlotNames* slot,
          const CapabilityNames* names, bool* named_clean = nullptr) {
  if (named_clean) *named_clean = false;
  if (const Kind* kind = dimensional_kind(s.pack, input)) {
    if (!n.unit || !(n.unit->unit.dimension == kind->dim)) return false;
  } else if (!unit_is_pure(n.unit) || other_basis(s.tokens, n, slot)) {
    return false;
  }
  if (input.type == "integer"sv && (!is_integral(n.value) || n.percent)) return false;
  // "the roughness is 0.05 % of the diameter": a share of another value
  // fills only the slot that is that ratio.
  if (n.naming.fills_no_slot() && !share_is_slot_ratio(n.naming, input.meaning)) return false;
  if (!slot || !names) return true;
  if (stated_as_no_quantity(n.naming, *slot)) return false;
  const std::optional<std::string> conflict = naming_conflict(n.naming, *names, *slot, {}, s.index, s.question_normalized);
  if (!conflict) {
    if (named_clean) *named_clean = true;
    return true;
  }
  // A number whose words name one of the procedure's results is placed with
  // the doubt that says so, not refused; a percentage of another thing
  // ("20% excess air") stays off the slot, and so does a value named for
  // the other end of a contrast ("leaves" beside an inlet temperature).
  return !n.naming.percentage && !names_opposite_end(n.naming, *slot) && names_a_result(s, n, slot->match_words);
}

std::vector<FreeNumber> free_numbers(const State& s) {
  std::vector<FreeNumber> numbers;
  const TokenRange& asking = s.asking;
  for (std::size_t i = 0; i < s.tokens.size(); ++i) {
    const Token& t = s.tokens[i];
    if (t.kind != TokenKind::Number || s.used[i]) continue;
    if (i > 0 && s.tokens[i - 1].kind == TokenKind::Mark && s.tokens[i - 1].raw == "^"sv) continue;
    FreeNumber n;
    n.position = i;
    n.value = t.number;
    n.percent = i + 1 < s.tokens.size() && s.tokens[i + 1].kind == TokenKind::Mark && s.tokens[i + 1].raw == "%"sv;
    n.unit = s.units[i];
    const std::size_t span = n.percent ? 1 : (n.unit ? n.unit->token_count : 0);
    n.words = qualifies_next_noun(s.tokens, i, span, s.index.phrases) ? words_after_value(s.tokens, i, span)
                                                                      : words_naming_value(s.tokens, i, span);
    n.naming = naming_phrase(s.namings, s.tokens, s.units, i, span, asking, s.index);
    numbers.push_back(std::move(n));
  }
  return numbers;
}

// The last-number rule: a lone pure number that no word places goes to the
// one required input left whose meaning says nothing but "value", unless its
// words describe a result.
bool last_number_fits(const State& s, const FreeNumber& n, const std::vector<float>& row, const ProcedureInput& r) {
  for (float cell : row)
    if (!(cell == 0.0f)) return false;
  if (dimensional_kind(s.pack, r) != nullptr) return false;
  if (r.type == "integer"sv && !is_integral(n.value)) return false;
  if (!unit_is_pure(n.unit)) return false;
  for (const std::string& w : index_words(r.meaning))
    if (!is_collection_word(w) && char_count(w) >= 2) return false;
  for (const ProcedureOutput& out : s.procedure.outputs) {
    WordSet meaning;
    for (std::string& w : index_words(out.meaning)) meaning.insert(std::move(w));
    if (phrase_match_score(n.words, meaning, s.index.idf) > 0.0f) return false;
  }
  return true;
}

InputValue number_value(const State& s, const FreeNumber& n, const ProcedureInput& input) {
  const Token& t = s.tokens[n.position];
  if (dimensional_kind(s.pack, input) != nullptr && n.unit) return InputValue::text(t.raw + " " + n.unit->text);
  if (n.percent && lower_text(input.meaning).find("percent") == std::string::npos)
    return InputValue::real(n.value / 100.0);
  if (input.type == "integer"sv) return InputValue::integer(saturating_int(n.value));
  return InputValue::real(n.value);
}

// Whether some input of the procedure is a temperature.
bool takes_temperature(const State& s) {
  return std::any_of(s.procedure.inputs.begin(), s.procedure.inputs.end(), [&](const ProcedureInput& in) {
    const Kind* k = dimensional_kind(s.pack, in);
    return k && is_temperature(k->dim);
  });
}

}  // namespace

void place_free_numbers(State& s) {
  std::vector<const ProcedureInput*> slots;
  for (const ProcedureInput& in : s.procedure.inputs)
    if (is_number_input(in) && !s.bound.contains(in.symbol)) slots.push_back(&in);
  const std::vector<FreeNumber> numbers = free_numbers(s);
  if (numbers.empty()) return;

  // What names each slot, prepared with the index.
  const CapabilityNames* names = s.index.names_of(s.procedure.key);
  std::vector<const SlotNames*> named;
  // The words of each slot: its slot names' match words, made once per pack
  // (an input's input_word_set), or that set made here when it has none.
  std::vector<WordSet> own_words;
  own_words.reserve(slots.size());
  std::vector<const WordSet*> slot_words;
  // Each slot's kind when it has a dimension, looked up once.
  std::vector<const Kind*> kinds;
  for (const ProcedureInput* in : slots) {
    named.push_back(names ? names->slot(in->symbol) : nullptr);
    slot_words.push_back(named.back() ? &named.back()->match_words : &own_words.emplace_back(input_word_set(*in)));
    kinds.push_back(dimensional_kind(s.pack, *in));
  }
  ScoreMatrix rows;
  for (const FreeNumber& n : numbers) {
    std::size_t by_unit = 0;
    for (const Kind* kind : kinds)
      if (kind && n.unit && n.unit->unit.dimension == kind->dim) ++by_unit;
    const float bonus = by_unit == 1 ? kOnlyFitBonus : 0.0f;
    std::vector<float> row;
    // The slots its naming words name, of those it fits: when only one is
    // so named ("the cold stream leaves at 70 °C" beside the cold outlet
    // temperature), the name places it there as a unit that fits one slot
    // alone would.
    std::size_t named_count = 0;
    std::size_t named_column = 0;
    for (std::size_t c = 0; c < slots.size(); ++c) {
      const bool dimensional = kinds[c] != nullptr;
      bool clean = false;
      const bool fit = fits(s, n, *slots[c], named[c], names, &clean);
      if (clean && dimensional && names_slot(n.naming, *named[c])) {
        ++named_count;
        named_column = c;
      }
      row.push_back(fit ? phrase_match_score(n.words, *slot_words[c], s.index.idf) + (dimensional ? bonus : 0.0f)
                        : 0.0f);
    }
    if (by_unit > 1 && named_count == 1) row[named_column] += kOnlyFitBonus;
    rows.push_back(std::move(row));
  }
  ValueAssignment assignment = assign_values(rows, kNumberMargin);

  if (assignment.open_rows.size() == 1) {
    const std::size_t row = assignment.open_rows.front();
    std::optional<std::size_t> required;
    std::size_t required_count = 0;
    for (std::size_t c : assignment.open_columns)
      if (slots[c]->required) {
        required = c;
        ++required_count;
      }
    if (required_count == 1 && last_number_fits(s, numbers[row], rows[row], *slots[*required])) {
      assignment.pairs.emplace_back(row, *required);
      assignment.open_rows.clear();
    }
  }

  // A number whose own naming words fit an output better than its input
  // may describe a result: it is placed all the same, with that doubt. The
  // asked phrase never names it.
  // Where those words are a label of another kind of quantity than the
  // input's ("a humidity ratio of 0.012" beside the relative humidity), or
  // hold a word of a result of the input's own kind that the input's words
  // lack ("a partial pressure of 1.8 kPa" beside the total pressure,
  // names_result_only), they contradict the input: the number stays open.
  std::vector<char> contradicted(numbers.size(), 0);
  for (const auto& [row, column] : assignment.pairs)
    if (names_a_result(s, numbers[row], *slot_words[column])) {
      s.doubts.push_back("the words before " + s.tokens[numbers[row].position].raw + " describe a result, not " +
                         slots[column]->symbol);
      const LabelPhrase* label = numbers[row].naming.label;
      contradicted[row] = (label && !numbers[row].naming.label_tied && label->kind != slots[column]->kind) ||
                          names_result_only(s, numbers[row].naming, *slots[column], *slot_words[column]);
    }
  for (const auto& [row, column] : assignment.pairs)
    if (contradicted[row])
      ++s.unread;
    else
      bind_input(s.bound, slots[column]->symbol, number_value(s, numbers[row], *slots[column]));
  s.unread += assignment.open_rows.size();
  for (std::size_t row : assignment.open_rows)
    if (auto doubt = changed_doubt(numbers[row].naming, s.tokens[numbers[row].position].raw))
      s.doubts.push_back(std::move(*doubt));
    else if (auto share = share_doubt(numbers[row].naming, s.tokens[numbers[row].position].raw))
      s.doubts.push_back(std::move(*share));
    else if (auto part = part_doubt(numbers[row].naming, s.tokens[numbers[row].position].raw))
      s.doubts.push_back(std::move(*part));
    else if (auto unread = unread_unit_doubt(numbers[row].naming, s.tokens[numbers[row].position].raw);
             unread && (!celsius_without_degree_unit(numbers[row].naming.unread_unit) || takes_temperature(s)))
      s.doubts.push_back(std::move(*unread));
}

void read_choices(State& s) {
  std::optional<std::vector<std::string>> words;
  for (const ProcedureInput& in : s.procedure.inputs) {
    if (in.type != "choice"sv || s.bound.contains(in.symbol)) continue;
    if (!words) words = question_words(s.tokens);
    std::vector<const std::string*> matches;
    for (const std::string& choice : in.choices) {
      if (words_occur(text_words(choice), *words)) matches.push_back(&choice);
    }
    if (matches.size() == 1)
      bind_input(s.bound, in.symbol, InputValue::text(*matches.front()));
    else if (matches.size() >= 2)
      s.doubts.push_back("several values of " + in.symbol + " are written");
  }
}

}  // namespace vo::procedure_reader
