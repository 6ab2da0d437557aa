// The procedure reader's flow, its shared helpers, the named values
// ("T = 300 K", "RH: 45 %") and the final placing of the bound values into
// the reading in the procedure's declared input order.
#include "vo/reader/ask_procedure.hpp"

#include <cmath>
#include <utility>

#include "vo/reader/ask_naming_conflict.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_procedure_steps.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

float reading_threshold(const SearchIndex& index) {
  const float e = static_cast<float>(index.entries.size());
  return std::log(e / 15.0f + 1.0f);
}

namespace procedure_reader {

State::State(const Pack& p, const SearchIndex& ix, const Procedure& proc, std::span<const Token> toks,
             const ReadAlready& already)
    : pack(p),
      index(ix),
      procedure(proc),
      tokens(toks),
      used(toks.size(), 0),
      question_normalized(already.said ? *already.said : own_normalized_),
      units(already.units ? *already.units : own_units_),
      namings(already.namings),
      asking(already.asking ? *already.asking : asked_span(toks)) {
  threshold = reading_threshold(ix);
  if (!already.units) own_units_ = read_units_after_numbers(toks);
  if (already.said) return;
  for (const std::string& w : already.words ? *already.words : question_words(toks))
    own_normalized_.insert(normalize_word(w));
}

const Kind* dimensional_kind(const Pack& pack, const ProcedureInput& input) {
  const Kind* kind = pack.find_kind(input.kind);
  if (kind == nullptr || kind->dim.is_dimensionless()) return nullptr;
  return kind;
}

bool is_number_input(const ProcedureInput& input) {
  return input.type.empty() || input.type == "number"sv || input.type == "integer"sv;
}

bool is_list_input(const ProcedureInput& input) {
  return input.type == "vector"sv || input.type == "matrix"sv || input.type == "edges"sv;
}

std::size_t expected_depth(const ProcedureInput& input) { return input.type == "vector"sv ? 1 : 2; }

std::size_t list_depth(const Json& value) {
  // Only first elements are looked at; the JSON reader bounds the nesting.
  std::size_t depth = 0;
  const Json* v = &value;
  while (v->is_array()) {
    ++depth;
    if (v->items().empty()) break;
    v = &v->items().front();
  }
  return depth;
}

std::size_t list_depth(const InputValue& value) {
  if (value.kind() != InputValue::JsonKind) return 0;
  return list_depth(std::get<0>(value.value));
}

WordSet input_word_set(const ProcedureInput& input) {
  WordSet set;
  for (std::string& w : index_words(input.meaning)) set.insert(std::move(w));
  for (const std::string& piece : split_pieces(lower_text(input.symbol), '_')) set.insert(normalize_word(piece));
  return set;
}

namespace {

const ProcedureInput* input_named(const Procedure& p, std::string_view lowered) {
  for (const ProcedureInput& in : p.inputs)
    if (lower_text(in.symbol) == lowered) return &in;
  return nullptr;
}

// A word value ends at the end of the question, at a sentence or list mark,
// or at "and".
bool word_value_ends(std::span<const Token> tokens, std::size_t v) {
  if (v + 1 >= tokens.size()) return true;
  const Token& next = tokens[v + 1];
  return is_mark_in(next, ".,;?!") || next.text == "and"sv;
}

// The unit written right after the number at `v` as the question writes it
// (a word or a degree mark and what touches it: "W/mK", "W/m²*K"); empty
// when none is written.
std::string unit_written_after(std::span<const Token> tokens, std::size_t v) {
  const std::size_t at = v + 1;
  if (at >= tokens.size() || !((tokens[at].kind == TokenKind::Word && !is_connector_word(tokens[at].text)) ||
                               tokens[at].raw == "\u00B0"sv))
    return {};
  return written_between(tokens, at, whole_unit_end(tokens, at + 1));
}

// The value of a named number for `input`, or a doubt. Marks the unit or
// percent tokens it reads.
std::optional<InputValue> named_number(State& s, const ProcedureInput& input, std::size_t v) {
  const Token& number = s.tokens[v];
  const std::optional<UnitReading>& unit = s.units[v];
  if (const Kind* kind = dimensional_kind(s.pack, input)) {
    if (unit && unit->unit.dimension == kind->dim) {
      for (std::size_t k = v + 1; k <= v + unit->token_count && k < s.tokens.size(); ++k) s.used[k] = 1;
      return InputValue::text(number.raw + " " + unit->text);
    }
    // A unit written after the number that does not read as one of the
    // kind ("k = 400 W/mK", read as watts per millikelvin, "h = 40
    // W/m²·K", read only up to its dot) is named as written: the input has
    // a unit, just not one this reader reads as its kind's.
    if (const std::string written = unit_written_after(s.tokens, v); !written.empty())
      s.doubts.push_back(input.symbol + " is written in '" + written +
                         "', which this reader does not read as a unit of its kind");
    else
      s.doubts.push_back(input.symbol + " needs a unit of its kind");
    return std::nullopt;
  }
  // A percent sign reads as a dimensionless unit too; it is looked at first
  // so that "45 %" gives 0.45 and not 45.
  if (v + 1 < s.tokens.size() && s.tokens[v + 1].kind == TokenKind::Mark && s.tokens[v + 1].raw == "%"sv) {
    s.used[v + 1] = 1;
    return InputValue::real(number.number / 100.0);
  }
  if (!unit || unit->unit.dimension.is_dimensionless()) return InputValue::real(number.number);
  s.doubts.push_back(input.symbol + " is a pure number, but a unit is written after it");
  return std::nullopt;
}

std::optional<InputValue> named_value(State& s, const ProcedureInput& input, std::size_t v) {
  const Token& token = s.tokens[v];
  switch (token.kind) {
    case TokenKind::Word:
      if (input.type != "text"sv && input.type != "choice"sv) return std::nullopt;
      if (word_value_ends(s.tokens, v)) return InputValue::text(token.raw);
      s.doubts.push_back(input.symbol + " is written as an expression this reader does not read");
      return std::nullopt;
    case TokenKind::Number:
      if (!is_number_input(input)) return std::nullopt;
      return named_number(s, input, v);
    case TokenKind::Group: {
      if (is_number_input(input)) return std::nullopt;
      std::optional<Json> list = parse_value_text(token.raw);
      if (!list) return std::nullopt;
      return InputValue::json(std::move(*list));
    }
    case TokenKind::Mark:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void read_named_values(State& s) {
  const std::size_t n = s.tokens.size();
  if (n < 3) return;
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const Token& word = s.tokens[i];
    const Token& sign = s.tokens[i + 1];
    if (word.kind != TokenKind::Word || sign.kind != TokenKind::Mark || (sign.raw != "="sv && sign.raw != ":"sv))
      continue;
    const std::size_t v = i + 2;
    const WrittenSymbol written = written_symbol(word.text);
    const ProcedureInput* input =
        named_symbol(written, s.index.symbol_names.contains(written.spelled),
                     [&](std::string_view w) { return input_named(s.procedure, w); });
    if (input == nullptr) {
      // A symbol of another capability ("Gr", or "Re_L" for ReL): its value
      // is stated, but for another quantity.
      const TokenKind k = s.tokens[v].kind;
      if (names_known_symbol(written, s.index.symbol_names) && (k == TokenKind::Number || k == TokenKind::Group)) {
        s.used[v] = 1;
        ++s.unread;
        s.other_symbol_stated = true;
      }
      continue;
    }
    // "Fanning friction factor f = 0.0065" beside a Darcy friction factor:
    // the value is stated for another quantity.
    if (s.tokens[v].kind == TokenKind::Number) {
      const CapabilityNames* names = s.index.names_of(s.procedure.key);
      const SlotNames* slot = names ? names->slot(input->symbol) : nullptr;
      const std::optional<UnitReading>& unit = s.units[v];
      if (slot) {
        const NamingPhrase naming =
            naming_phrase(s.namings, s.tokens, s.units, v, unit ? unit->token_count : 0, s.asking, s.index);
        if (const std::optional<std::string> word = excluded_qualifier(naming, *slot)) {
          s.doubts.push_back(s.tokens[v].raw + " is named '" + *word + "', which is not " + input->symbol);
          s.used[v] = 1;
          ++s.unread;
          continue;
        }
      }
    }
    std::optional<InputValue> value = named_value(s, *input, v);
    if (!value) continue;
    if (s.bound.contains(input->symbol)) s.doubts.push_back(input->symbol + " is given twice");
    bind_input(s.bound, input->symbol, std::move(*value));
    s.used[i] = 1;
    s.used[i + 1] = 1;
    s.used[v] = 1;
  }
}

void place_inputs(State& s, NamedInputs& inputs, std::vector<std::string>& needs) {
  for (const ProcedureInput& in : s.procedure.inputs) {
    if (std::optional<InputValue> value = take_input(s.bound, in.symbol)) {
      inputs.emplace_back(in.symbol, std::move(*value));
      continue;
    }
    if (in.required) {
      needs.push_back(in.symbol);
      continue;
    }
    if (in.type == "choice"sv) continue;
    for (const std::string& w : index_words(in.meaning)) {
      if (is_collection_word(w) || !s.question_normalized.contains(w)) continue;
      const auto idf = s.index.idf.find(w);
      if (idf == s.index.idf.end() || !(idf->second >= s.threshold)) continue;
      s.doubts.push_back("the question mentions '" + w + "' of the optional input " + in.symbol + ", which is not read");
      break;
    }
  }
}

}  // namespace procedure_reader

Reading read_procedure(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                       const std::vector<Token>& tokens) {
  return read_procedure(pack, index, procedure, tokens, ReadAlready{});
}

Reading read_procedure(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                       const std::vector<Token>& tokens, const ReadAlready& already) {
  using namespace procedure_reader;
  State s(pack, index, procedure, tokens, already);
  read_named_values(s);
  read_stated_lists(s);
  place_lists(s);
  place_free_numbers(s);
  read_choices(s);
  Reading reading;
  reading.capability = procedure.key;
  place_inputs(s, reading.inputs, reading.needs);
  read_asked_output(s);
  read_unknown_words(s);
  read_signature_siblings(s);
  read_asked_phrase(s);
  reading.doubts = std::move(s.doubts);
  reading.unread = s.unread;
  reading.states_other_symbol = s.other_symbol_stated;
  reading.result_differs = s.result_differs;
  reading.asks_other_quantity = s.asks_input;
  reading.target = std::move(s.target);
  reading.read_score = s.read_score;
  return reading;
}

}  // namespace vo
