// The lists a question states, written in brackets as one token or as a run
// of numbers ("2, 4, 6 and 8"), and their placing on the procedure's vector,
// matrix and edge-list inputs.
#include <cmath>
#include <utility>

#include "vo/reader/ask_procedure_steps.hpp"
#include "vo/search/ask_values.hpp"

namespace vo::procedure_reader {

namespace {

constexpr std::size_t kMaxRunNumbers = 2000;
constexpr std::size_t kMinRunNumbers = 3;
constexpr float kListMargin = 1.25f;

bool is_free_number(const State& s, std::size_t i) {
  return i < s.tokens.size() && s.tokens[i].kind == TokenKind::Number && !s.used[i];
}

// Positions of the numbers of the run that begins at `start`: numbers joined
// by commas, with at most one "and" before the last.
std::vector<std::size_t> number_run(const State& s, std::size_t start) {
  std::vector<std::size_t> run{start};
  const std::size_t n = s.tokens.size();
  while (run.size() < kMaxRunNumbers) {
    std::size_t j = run.back() + 1;
    bool joined = false;
    bool last = false;
    if (j < n && is_mark_in(s.tokens[j], ",")) {
      ++j;
      joined = true;
    }
    if (j < n && s.tokens[j].text == "and"sv) {
      ++j;
      joined = true;
      last = true;
    }
    if (!joined || !is_free_number(s, j)) break;
    if (last) {
      // "1, 2 and 3, 4": the number after "and" ends the run only when no
      // comma follows it.
      if (j + 1 < n && is_mark_in(s.tokens[j + 1], ",")) break;
      run.push_back(j);
      break;
    }
    run.push_back(j);
  }
  return run;
}

Json number_json(double value) { return std::isfinite(value) ? Json(value) : Json(); }

bool has_list_input(const Procedure& p) {
  for (const ProcedureInput& in : p.inputs)
    if (is_list_input(in)) return true;
  return false;
}

}  // namespace

void read_stated_lists(State& s) {
  const bool lists_wanted = has_list_input(s.procedure);
  std::size_t pairs = 0;
  for (const Token& t : s.tokens)
    if (t.kind == TokenKind::Group && t.raw.starts_with("(")) ++pairs;

  for (std::size_t i = 0; i < s.tokens.size();) {
    const Token& t = s.tokens[i];
    if (t.kind == TokenKind::Group && !s.used[i]) {
      if (t.raw.starts_with("(") && pairs >= 2)
        s.doubts.push_back("points written as pairs are read only by a documented form");
      if (std::optional<Json> value = parse_value_text(t.raw))
        s.lists.push_back(StatedList{i, InputValue::json(std::move(*value))});
      else
        s.doubts.push_back("a list that is not a list of numbers");
      s.used[i] = 1;
      ++i;
      continue;
    }
    if (lists_wanted && is_free_number(s, i)) {
      const std::vector<std::size_t> run = number_run(s, i);
      if (run.size() >= kMinRunNumbers) {
        JsonArray numbers;
        numbers.reserve(run.size());
        for (std::size_t k : run) {
          numbers.push_back(number_json(s.tokens[k].number));
          s.used[k] = 1;
        }
        s.lists.push_back(StatedList{i, InputValue::json(Json(std::move(numbers)))});
        i = run.back() + 1;
        continue;
      }
    }
    ++i;
  }
}

void place_lists(State& s) {
  std::vector<const ProcedureInput*> open;
  for (const ProcedureInput& in : s.procedure.inputs)
    if (is_list_input(in) && !s.bound.contains(in.symbol)) open.push_back(&in);

  if (s.lists.size() >= 2 && open.size() >= 2) {
    std::vector<WordSet> slots;
    for (const ProcedureInput* in : open) slots.push_back(input_word_set(*in));
    ScoreMatrix rows;
    bool any_positive = false;
    for (const StatedList& list : s.lists) {
      const std::vector<PhraseWord> words = words_around_value(s.tokens, list.position, 0);
      const std::size_t depth = list_depth(list.value);
      std::vector<float> row;
      for (std::size_t c = 0; c < open.size(); ++c) {
        float cell = 0.0f;
        if (depth == expected_depth(*open[c])) cell = phrase_match_score(words, slots[c], s.index.idf);
        if (cell > 0.0f) any_positive = true;
        row.push_back(cell);
      }
      rows.push_back(std::move(row));
    }
    const ValueAssignment assignment = assign_values(rows, kListMargin);
    if (assignment.open_rows.empty()) {
      for (const auto& [row, column] : assignment.pairs)
        bind_input(s.bound, open[column]->symbol, std::move(s.lists[row].value));
      return;
    }
    if (any_positive) s.doubts.push_back("which list is which is not clear from the words before them");
  }

  // In order: each list goes to the next input of its depth; an optional
  // input of another depth is passed over for good, a required one holds.
  std::size_t cursor = 0;
  for (StatedList& list : s.lists) {
    const std::size_t depth = list_depth(list.value);
    while (cursor < open.size() && expected_depth(*open[cursor]) != depth && !open[cursor]->required) ++cursor;
    if (cursor == open.size()) {
      ++s.unread;
      continue;
    }
    if (expected_depth(*open[cursor]) == depth) {
      bind_input(s.bound, open[cursor]->symbol, std::move(list.value));
      ++cursor;
    } else {
      ++s.unread;
    }
  }
}

}  // namespace vo::procedure_reader
