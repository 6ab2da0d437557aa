#include "vo/reader/ask_driver.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <iterator>

#include "vo/core/strings.hpp"
#include "vo/core/text.hpp"
#include "vo/reader/ask_asked.hpp"
#include "vo/reader/ask_facts.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_procedure.hpp"
#include "vo/reader/ask_vetting.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_docq.hpp"
#include "vo/search/ask_lead_in.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

constexpr std::size_t kDocumentedMatches = 17;
constexpr std::size_t kSearchTerms = 60;
constexpr float kCandidateFloor = 0.3f;
constexpr std::size_t kCandidatesWalked = 12;
constexpr float kRivalFactor = 1.2f;
constexpr float kSameTargetFactor = 2.0f;
constexpr float kLeadFactor = 1.5f;
constexpr std::size_t kAlternatives = 4;
constexpr std::size_t kDebugLines = 8;

struct DocumentedMatch {
  const IndexedQuestion* question;
  DocumentedValues values;
};

bool same_values(const DocumentedValues& a, const DocumentedValues& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || !(documented_value_json(a[i].second) == documented_value_json(b[i].second)))
      return false;
  return true;
}

// The documented question's capability solved with the values the question
// gave for its slots.
AskResult solve_documented(const Pack& pack, const DocumentedMatch& match, const std::vector<Token>& tokens) {
  Reading reading;
  reading.capability = match.question->key;
  reading.inputs = match.values;
  reading.target = match.question->target;
  if (const Procedure* p = find_capability(pack.procedures, reading.capability))
    reading.target = read_procedure_target(*p, tokens);
  return solve_and_answer(pack, reading, kSourceForm, {});
}

// The stated outcome of a documented question that no capability answers.
AskResult documented_outcome(std::optional<Outcome> code) {
  AskResult r = outcome_object(code.value_or(Outcome::UnrecognizedFormat),
                               "This documented question is not answered by the package: see the capability's "
                               "guide for what it computes.");
  r.push("reading", Json(kSourceForm));
  return r;
}

// Whether the question's tokens are the documented question's as written.
bool asked_verbatim(const IndexedQuestion& question, std::span<const Token> tokens) {
  if (question.tokens.size() != tokens.size()) return false;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (question.tokens[i].raw != tokens[i].raw) return false;
  return true;
}

// The result from documented questions, or nothing when none matches.
std::optional<AskResult> answer_documented(const Pack& pack, const SearchIndex& index,
                                           const std::vector<Token>& tokens, TokenSpan span) {
  std::vector<DocumentedMatch> matches;
  const std::span<const Token> stripped(tokens.data() + span.start, span.end - span.start);
  for (const auto& q : index.questions) {
    if (auto values = match_documented_question(q, stripped)) {
      matches.push_back({&q, std::move(*values)});
      if (matches.size() == kDocumentedMatches) break;
    }
  }
  if (matches.empty()) return std::nullopt;

  std::vector<std::string> entries;
  for (const auto& m : matches) {
    // A question without a capability stands for "!" and its outcome code.
    std::string entry = m.question->key;
    if (entry.empty()) {
      entry = "!";
      if (m.question->outcome) entry += outcome_text(*m.question->outcome);
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  const DocumentedMatch& first = matches.front();
  bool agree = entries.size() == 1;
  for (std::size_t i = 1; agree && i < matches.size(); ++i)
    agree = matches[i].question->target == first.question->target && same_values(matches[i].values, first.values);

  if (agree && !first.question->key.empty()) return solve_documented(pack, first, tokens);
  if (agree) return documented_outcome(first.question->outcome);

  std::vector<std::string> keys;
  for (auto& e : entries)
    if (e.empty() || e[0] != '!') keys.push_back(std::move(e));

  // A documented question without a capability has no value slots: it
  // matched because it was asked as documented, so its documented outcome
  // holds. When the questions of one capability read the same words (with
  // other values in their slots), solving that reading gives the
  // capability's own reason, such as the refusal of an input that cannot
  // hold; it is the answer when its outcome is the documented one.
  const auto keyless = std::find_if(matches.begin(), matches.end(),
                                    [](const DocumentedMatch& m) { return m.question->key.empty(); });
  if (keyless != matches.end()) {
    if (keys.size() == 1) {
      const auto keyed = std::find_if(matches.begin(), matches.end(),
                                      [](const DocumentedMatch& m) { return !m.question->key.empty(); });
      AskResult r = solve_documented(pack, *keyed, tokens);
      if (keyless->question->outcome && json_string(r, "outcome") == outcome_text(*keyless->question->outcome))
        return r;
    }
    return documented_outcome(keyless->question->outcome);
  }

  // A choice is only offered between different capabilities. Questions of
  // one capability that read the values differently are solved with the one
  // asked as written, else with the first.
  if (keys.size() < 2) {
    const auto verbatim = std::find_if(matches.begin(), matches.end(),
                                       [&](const DocumentedMatch& m) { return asked_verbatim(*m.question, stripped); });
    return solve_documented(pack, verbatim != matches.end() ? *verbatim : first, tokens);
  }
  AskResult r = outcome_object(Outcome::Ambiguous,
                               "This question matches documented questions of different capabilities, or reads its "
                               "values differently: choose one.");
  r.push("alternatives", alternatives_entries(pack, keys));
  r.push("reading", Json(kSourceForm));
  return r;
}

// Search terms: the distinct normalised non-stop words of the span.
std::vector<TermGroup> query_terms(const std::vector<Token>& tokens, TokenSpan span) {
  std::vector<TermGroup> terms;
  std::vector<std::string> taken;
  for (std::size_t i = span.start; i < span.end && terms.size() < kSearchTerms; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = normalize_word(without_apostrophes(tokens[i].text));
    if (is_stop_word(w) || std::find(taken.begin(), taken.end(), w) != taken.end()) continue;
    taken.push_back(w);
    terms.push_back(TermGroup{TermExpansion{std::move(w), 1.0f}});
  }
  return terms;
}

std::vector<std::string> first_candidate_keys(const SearchIndex& index, const std::vector<ScoredEntry>& candidates,
                                              std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < candidates.size() && out.size() < n; ++i)
    if (candidates[i].entry < index.entries.size()) out.push_back(index.entries[candidates[i].entry].key);
  return out;
}

bool is_relation(const Pack& pack, std::string_view key) { return find_capability(pack.relations, key) != nullptr; }

bool debug_enabled() {
  const char* v = std::getenv("VO_ASK_DEBUG");
  return v && std::string_view(v) == "1"sv;
}

// A text in double quotes with backslash escapes: the quote, the backslash,
// \n, \r and \t, and every other control character (C0, DEL and C1) as
// \u{hex}, so that a debug line never carries a control character.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t c = utf8_next(s, i);
    switch (c) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\n': out += "\\n"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      default:
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
          char code[16];
          std::snprintf(code, sizeof code, "\\u{%x}", static_cast<unsigned>(c));
          out += code;
        } else {
          out.append(s.substr(start, i - start));
        }
    }
  }
  return out + "\"";
}

std::string quoted_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += quoted(items[i]);
  }
  return out + "]";
}

}  // namespace

bool next_rival(const Pack&, const Reading& f, const Reading& r) {
  if (kRivalFactor * r.score >= f.score) return true;
  const bool same_target = f.target && r.target && *f.target == *r.target;
  return same_target && kSameTargetFactor * r.score >= f.score;
}

std::string debug_line(const Reading& reading) {
  std::string line = reading.capability;
  if (line.size() < 40) line.append(40 - line.size(), ' ');
  char score[64];
  std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(reading.score));
  line += " score ";
  line += score;
  line += " complete ";
  line += reading.complete() ? "true" : "false";
  line += " needs " + quoted_list(reading.needs);
  line += " unread " + std::to_string(reading.unread);
  line += " doubt " + quoted_list(reading.doubts);
  line += " target ";
  line += reading.target ? "Some(" + quoted(*reading.target) + ")" : std::string("None");
  return line;
}

AskResult ask(const Pack& pack, std::string_view question) {
  if (char_count(question) > kAskMaxChars)
    return outcome_object(Outcome::InvalidInput, "The question is longer than " + std::to_string(kAskMaxChars) + " characters.");
  // The desktop offers to ask only what is not blank by the same test.
  if (is_blank(question))
    return outcome_object(Outcome::UnrecognizedFormat, "Type a question, e.g. one of the documented examples.");
  std::vector<Token> tokens = tokenize(question);
  if (tokens.size() > kAskMaxTokens) return outcome_object(Outcome::InvalidInput, "The question is too long to read.");

  const std::shared_ptr<const SearchIndex> shared = search_index(pack);
  const SearchIndex& index = *shared;
  // A numbered heading or a courtesy sentence in front says nothing: the
  // question is read after it. Nor does a note of marks, wherever it stands.
  drop_marks_notes(tokens);
  tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(lead_in_end(tokens, index.idf)));
  const TokenSpan span = strip_request(tokens);

  if (auto documented = answer_documented(pack, index, tokens, span)) return std::move(*documented);

  const std::vector<ScoredEntry> candidates = score_capabilities(index, query_terms(tokens, span));
  if (candidates.empty())
    return outcome_object(Outcome::UnrecognizedFormat,
                          "No capability of this model matches these words. Search the capabilities or use one of "
                          "the documented examples.");

  // The question's shared facts (ask_facts.hpp): the numbers as written
  // before the readers, the rest once the formula reader has read the
  // asked quantity.
  SharedFacts facts = read_number_facts(tokens, &index.phrases);
  facts.situation_phrases =
      situation_phrases_at(index.phrases.terms.context, index.phrases.terms.context_by_first_word, facts.words);
  const RequestPositionOnce request_position(facts.tokens);
  const float best = candidates.front().score;
  FormulaReadings formulas;
  if (!pack.relations.empty())
    formulas =
        read_formulas(pack, index, facts.tokens, facts.units, facts.words, facts.limits, candidates, best,
                      &facts.situation_phrases);
  read_asked_facts(facts, pack, index,
                   pack.relations.empty() ? std::nullopt : std::optional<AskedQuantity>(std::move(formulas.asked)));
  facts.multiplied = std::move(formulas.multiplied);
  facts.asked_lossless = formulas.asked_lossless;
  facts.excluded_placed_all = formulas.excluded_placed_all;
  facts.excluded = std::move(formulas.excluded);
  std::erase_if(facts.multipliers, [&](const std::string& w) {
    return std::find(formulas.counts_read.begin(), formulas.counts_read.end(), w) != formulas.counts_read.end();
  });

  // The procedure reader reads the candidates down to the floor.
  std::vector<Reading> procedures;
  const float floor = kCandidateFloor * best;
  for (std::size_t i = 0; i < candidates.size() && i < kCandidatesWalked; ++i) {
    const ScoredEntry& c = candidates[i];
    if (c.score < floor) break;
    if (pack.procedures.empty() || c.entry >= index.entries.size()) continue;
    const Procedure* p = find_capability(pack.procedures, index.entries[c.entry].key);
    if (!p) continue;
    Reading r =
        read_procedure(pack, index, *p, facts.tokens,
                       ReadAlready{&facts.words, &formulas.namings, pack.relations.empty() ? nullptr : &formulas.said,
                                   pack.relations.empty() ? nullptr : &formulas.asking, &facts.units});
    r.score = c.score + r.read_score;
    procedures.push_back(std::move(r));
  }

  // The vetting (ask_vetting.cpp), then the choice.
  vet_readings(pack, index, facts, formulas.notes, formulas.readings, procedures, formulas.partial);
  std::vector<Reading> readings = std::move(formulas.readings);
  readings.insert(readings.end(), std::make_move_iterator(procedures.begin()), std::make_move_iterator(procedures.end()));
  return choose_reading(pack, index, std::move(readings), formulas.notes, candidates, std::move(formulas.partial));
}

AskResult choose_reading(const Pack& pack, const SearchIndex& index, std::vector<Reading> readings,
                         const std::vector<std::string>& notes, const std::vector<ScoredEntry>& candidates,
                         std::vector<Reading> partial) {
  stable_sort_readings(readings);
  const bool placed_in_part = std::any_of(partial.begin(), partial.end(),
                                          [](const Reading& r) { return !r.asks_other_quantity && !r.inputs.empty(); });
  drop_other_quantities(readings, partial);
  drop_empty_readings(readings, placed_in_part);

  if (!pack.relations.empty()) {
    const auto it = std::find_if(readings.begin(), readings.end(),
                                 [&](const Reading& r) { return r.complete() && is_relation(pack, r.capability); });
    if (it != readings.end())
      std::erase_if(readings, [&](const Reading& r) { return !is_relation(pack, r.capability); });
  }

  if (debug_enabled())
    for (std::size_t i = 0; i < readings.size() && i < kDebugLines; ++i)
      std::fprintf(stderr, "%s\n", debug_line(readings[i]).c_str());

  if (readings.empty()) {
    // (The note of a wording that sets a state is true only of a capability
    // that reads it: with none, it says nothing of the question.)
    std::vector<std::string> told;
    for (const std::string& note : notes)
      if (note != kStateNote) told.push_back(note);
    const std::string detail = told.empty() ? std::string() : " (" + join(told, "; ") + ")";
    AskResult r = outcome_object(Outcome::OutOfScope, "No capability of this model reads this question" + detail +
                                                  ". Search the capabilities, or use a documented example.");
    r.push("alternatives", alternatives_entries(pack, first_candidate_keys(index, candidates, kAlternatives)));
    return r;
  }

  const auto complete = std::find_if(readings.begin(), readings.end(), [](const Reading& r) { return r.complete(); });
  if (complete == readings.end()) {
    // Of forms, one that leaves fewer situations unstated comes first where
    // it places more of the question's values with no more doubts of
    // another sort ("450 Pa across a 2 m pipe ... What is the friction
    // factor?" is the pressure drop's form, not the Haaland formula's), or
    // as many and needs fewer inputs, with a score that would rival the
    // first's ("An Otto-cycle engine" states the Otto cycle, not the Diesel
    // cycle the key order puts first; "A steel plate ... cooled by water
    // ... with h = 500 W/(m^2*K)" is Newton's law of cooling, not a very
    // long fin), or with no rival score where it needs nothing and doubts
    // nothing ("Oil ... drains from a big open tank through a frictionless
    // orifice 3 m below the surface" is the orifice's form, not an open
    // channel's). A form that places none of the question's values, all left
    // unread, comes after one that places every one of them with no more
    // doubts of either sort ("A manometer across 2 m of 5 cm pipe ... reads
    // 450 Pa" is the pressure drop's form, not the empty Colebrook form).
    const auto unstated = [](const Reading& r) {
      return std::count_if(r.doubts.begin(), r.doubts.end(),
                           [](const std::string& d) { return d.starts_with(kSituationNotStated); });
    };
    const Reading& first = readings.front();
    const bool reads_nothing = first.inputs.empty() && first.unread > 0;
    const auto other_doubts = [&](const Reading& r) { return r.doubts.size() - unstated(r); };
    // A relation's form that leaves more of the question's values unread
    // than it places reads the question by its words; one that places most
    // of them and needs nothing more reads it by its values, and comes first
    // where it doubts nothing else ("Water runs down a sloping pipe ... at
    // section 1 the pressure is 180 kPa and the speed 2 m/s ..." is
    // Bernoulli's form, whose horizontal line the question does not state,
    // not the friction drop's that places the density alone); so does one
    // that places as many as it leaves against a form that places none ("A
    // black plate at 700 K sits in a large room at 290 K. What power does
    // it emit per square metre?" is the blackbody's form, not the empty one
    // of two parallel plates). (A procedure's form reads its values by its
    // own reader. A form the question names by its person stays before one
    // that leaves more of its situations unstated: "A gas turbine (Brayton
    // cycle, air) ... a cutoff ratio of 2" is no Diesel cycle.)
    const bool by_words = first.unread > first.inputs.size() && is_relation(pack, first.capability);
    const auto by_values = std::find_if(readings.begin() + 1, readings.end(), [&](const Reading& r) {
      return by_words && r.needs.empty() && other_doubts(r) <= other_doubts(first) &&
             !(first.named_in_question && unstated(r) > unstated(first)) &&
             (r.inputs.size() > r.unread || (first.inputs.empty() && !r.inputs.empty() && r.inputs.size() == r.unread));
    });
    if (by_values != readings.end()) {
      std::rotate(readings.begin(), by_values, by_values + 1);
    } else if (const auto lead = unstated(first); lead > 0 || reads_nothing) {
      const auto stated = std::find_if(readings.begin() + 1, readings.end(), [&](const Reading& r) {
        return (unstated(r) < lead || (reads_nothing && r.unread == 0 && unstated(r) == lead)) &&
               other_doubts(r) <= other_doubts(first) &&
               (r.inputs.size() > first.inputs.size() ||
                (r.inputs.size() == first.inputs.size() && !r.inputs.empty() && r.needs.size() < first.needs.size() &&
                 (kRivalFactor * r.score >= first.score || (r.needs.empty() && r.doubts.empty()))));
      });
      if (stated != readings.end()) std::rotate(readings.begin(), stated, stated + 1);
    }
    std::vector<std::string> alternatives;
    for (const auto& r : readings)
      if (r.capability != readings.front().capability && alternatives.size() < kAlternatives)
        alternatives.push_back(r.capability);
    return solve_and_answer(pack, readings.front(), kSourceReader, std::move(alternatives));
  }

  const Reading& f = *complete;
  std::vector<std::string> rivals;
  for (auto it = complete + 1; it != readings.end(); ++it)
    if (it->complete() && next_rival(pack, f, *it)) rivals.push_back(it->capability);
  // A rival reading of the same capability is no choice to offer.
  std::erase(rivals, f.capability);
  if (!rivals.empty()) {
    std::vector<std::string> keys{f.capability};
    keys.insert(keys.end(), rivals.begin(), rivals.end());
    // The answer would be dropped: the reading is not solved.
    AskResult r = solve_and_answer(pack, f, kSourceReader, rivals, false);
    replace_member(r, "outcome", Json(outcome_text(Outcome::Ambiguous)));
    remove_answer(r);
    replace_member(r, "message", Json("This question can be read by several capabilities (" + join(keys, ", ") +
                                      "): choose one."));
    return r;
  }

  const Reading& first = readings.front();
  if (first.capability == f.capability || kLeadFactor * f.score > first.score)
    return solve_and_answer(pack, f, kSourceReader, {});
  AskResult r = solve_and_answer(pack, first, kSourceReader, {f.capability}, false);
  replace_member(r, "outcome", Json(outcome_text(Outcome::Ambiguous)));
  remove_answer(r);
  replace_member(r, "message", Json("This could be " + capability_name_and_kind(pack, first.capability).name + " or " +
                                    capability_name_and_kind(pack, f.capability).name + ": choose one."));
  return r;
}

}  // namespace vo
