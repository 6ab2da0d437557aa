// The vetting rules, in the order they run. Each rule walks every reading it
// applies to before the next rule starts; a rule only marks a reading as
// refused or appends a doubt, so a reading's doubts keep this order.
#include "vo/reader/ask_vetting.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "vo/core/text.hpp"
#include "vo/engine/lib.hpp"
#include "vo/reader/ask_gives.hpp"
#include "vo/reader/ask_multiplier_words.hpp"
#include "vo/reader/ask_power_destination.hpp"
#include "vo/reader/ask_stated_conditions.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The formula reader's notes that procedure readings share.
constexpr std::string_view kWordingPrefix = "the wording";

// The relation a reading's key names, or nullptr: looked up through the
// index's map of keys (its capability names list the pack's relations first,
// in pack order, then its procedures) rather than searched for by key; an
// index with no map is searched.
const Relation* relation_of(const Pack& pack, const SearchIndex& index, std::string_view key) {
  if (index.names_by_key.empty()) return find_capability(pack.relations, key);
  const auto at = index.names_by_key.find(key);
  if (at == index.names_by_key.end() || at->second >= pack.relations.size() || pack.relations[at->second].key != key)
    return nullptr;
  return &pack.relations[at->second];
}


// --- procedure readings ----------------------------------------------------

// 1. Refused: the procedure does not give the asked quantity, or not in full
// (its target output's description lacks a basis or modifier the question
// asks for): its answer would be another quantity's.
void refuse_procedure_not_giving_asked(const Pack& pack, const SharedFacts& facts, Reading& r, const Procedure& p) {
  if (!facts.gives[static_cast<std::size_t>(&p - pack.procedures.data())] ||
      !procedure_gives_in_full(p, r.target, facts.asked_words))
    r.asks_other_quantity = true;
}

// 2. Refused: it places none of the values of a question written in another
// capability's symbols ("Gr = ..., Pr = ..."): the question is that
// capability's.
// So is one that places none of several stated values and gives a result
// the question does not say ("At section 1 the pressure is 200 kPa and the
// speed 2 m/s; ... find the pressure at section 2" of the saturation
// pressure of water vapour), or is asked for a result the question
// qualifies by a word it does not name ("the ratio of the heat it
// delivers to the work it consumes" of the equivalence ratio): it reads
// nothing of the question.
void refuse_procedure_of_other_symbols(Reading& r) {
  if (r.inputs.empty() && (r.states_other_symbol || (r.result_differs && r.unread >= 2))) r.asks_other_quantity = true;
}

// 3. Refused: the question names another situation than the procedure's (a
// sphere for a cylinder correlation). Else doubted: a qualifier of its thing
// that the model does not know.
void vet_procedure_situation(const SharedFacts& facts, Reading& r, const Procedure& p) {
  if (facts.situations->other_situation(p)) r.asks_other_quantity = true;
  else if (auto doubt = facts.situations->qualifier_doubt(p)) r.doubts.push_back(std::move(*doubt));
}

// 4. Doubted: a wording the formula reader refuses to read ("the wording
// '...' is not read by this reader") is not read by the procedure reader
// either.
void doubt_unread_wordings(const SearchIndex& index, const SharedFacts& facts, const std::vector<std::string>& notes,
                           Reading& r, const Procedure& p) {
  for (const auto& note : notes) {
    if (note.compare(0, kWordingPrefix.size(), kWordingPrefix) != 0) continue;
    if (note == kStateNote && !tells_states_apart(p, implied_in(index.phrases.terms, facts.words))) continue;
    r.doubts.push_back(note);
  }
}

// --- relation readings -------------------------------------------------------

// 5. Refused: the question gives the relation's thing another shape or
// qualifies it as another thing (SituationCheck::other_situation), or asks
// for a quantity the target gives only in part ("fuel-air" against
// "air-fuel ratio"), or asks for it of another thing than the target's
// description says. Else doubted: a qualifier of the relation's thing that
// the model does not know. Which situations the relation holds for, its
// required and excluded tags say, as the formula reader reads them: a word
// that names another capability's situation refuses nothing here.
// Whether it refused the reading for a situation the question states.
bool vet_relation(const SearchIndex& index, const SharedFacts& facts, Reading& r, const Relation& relation) {
  const SituationCheck& situations = *facts.situations;
  const bool other = situations.other_situation(relation);
  if (other || (r.target && (!relation_gives_in_full(relation, *r.target, facts.asked_words, index.phrases) ||
                             situations.asks_of_other_thing(relation, *r.target))))
    r.asks_other_quantity = true;
  else if (auto doubt = situations.qualifier_doubt(relation))
    r.doubts.push_back(std::move(*doubt));
  return other;
}

// 5b. Doubted: the question gives the capability's thing a part with
// "with" that no text of the capability mentions ("a Brayton cycle with an
// ideal regenerator"): the part may change what the capability computes.
// A law to work it out by ("with the Darcy-Weisbach equation") is none.
// The part is the head noun of the words after "with" up to a connector,
// a number or a mark; a part stated with a value ("with a pressure ratio of
// 6", "with Re_L = 2e5") names that value instead.
std::optional<std::string> unmentioned_part(std::span<const Token> tokens, std::string_view name,
                                            const CapabilityNames& names) {
  // The words of the capability's name, sorted, read at the first "with".
  std::optional<std::vector<std::string>> thing;
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].text != "with"sv || tokens[i - 1].kind != TokenKind::Word)
      continue;
    if (!thing) {
      thing = index_words(name);
      std::sort(thing->begin(), thing->end());
    }
    if (!std::binary_search(thing->begin(), thing->end(), normalize_word(tokens[i - 1].text))) continue;
    // (A part said to be absent, "a Brayton cycle with no losses", is none.)
    if (tokens[i + 1].kind == TokenKind::Word && in_word_class(NEGATION_WORDS, without_apostrophes(tokens[i + 1].text)))
      continue;
    std::string head;
    std::size_t k = i + 1;
    for (; k < tokens.size() && tokens[k].kind == TokenKind::Word && !is_connector_word(tokens[k].text); ++k)
      if (is_content_word(normalize_word(tokens[k].text))) head = tokens[k].text;
    // ("with a pressure ratio of 6", "with hot fluid entering at 140 °C".)
    const bool valued = k + 1 < tokens.size() && tokens[k].kind == TokenKind::Word &&
                        (tokens[k].text == "of"sv || tokens[k].text == "at"sv) && tokens[k + 1].kind == TokenKind::Number;
    const bool written = k < tokens.size() &&
                         (tokens[k].kind == TokenKind::Number ||
                          (tokens[k].kind == TokenKind::Mark && (tokens[k].raw == "="sv || tokens[k].raw == ":"sv)));
    if (head.empty() || valued || written) continue;
    const std::string n = normalize_word(without_apostrophes(head));
    // ("the head loss with the Darcy-Weisbach equation": a law to work it
    // out by is no part of the thing.)
    if (in_word_class(LAW_NOUNS, n)) continue;
    if (!names.situation.contains(n) && !std::any_of(names.slots.begin(), names.slots.end(),
                                                      [&](const SlotNames& slot) { return slot.words.contains(n); }))
      return head;
  }
  return std::nullopt;
}

void doubt_unmentioned_part(const SearchIndex& index, const SharedFacts& facts, Reading& r, std::string_view name) {
  const CapabilityNames* names = index.names_of(r.capability);
  if (!names) return;
  if (auto part = unmentioned_part(facts.tokens, name, *names))
    r.doubts.push_back("the question asks about '" + *part + "', which this capability does not mention");
}

// 5c. Refused: the question asks for a quantity that goes to a fluid ("How
// much power is imparted to the water?", "What power does the oil
// receive?") of a relation whose target the model never says goes to a
// fluid (a shaft power), or for a quantity that goes into the machine ("the
// power supplied to the pump") of a target the model says goes to the fluid
// (the hydraulic power). Where the asked words name a role of their own
// ("heat transfer rate"), that role has chosen the target already.
void refuse_other_destination(const SearchIndex& index, const SharedFacts& facts, Reading& r,
                              const Relation& relation) {
  const AskedQuantity& asked = facts.asked;
  if (!r.target || !asked.label || asked.label->role != "plain"sv) return;
  const bool to_fluid = goes_to_fluid(asked);
  // "What power is given to it?" where "it" may be the fluid or the
  // machine, and "What power ends up in the tank?" of a machine that moves
  // a stream (its relation holds the stream's flow rate), where the thing
  // is neither: neither the power the fluid gets nor the one the machine
  // takes in is the asked one for sure.
  const bool neither = !asked.destination.empty() && !to_fluid && !goes_to_machine(asked) && moves_stream(relation);
  if ((asked.destination_unsettled || neither) && index.phrases.kinds_to_fluid.contains(asked.label->kind)) {
    r.doubts.push_back("the asked quantity goes to '" + asked.destination +
                       "', and the question does not settle whether that is the fluid or the machine");
    return;
  }
  // "A pump, 80 % efficient, moves ... Find the power.": where no word of
  // the asking sentence says whose the asked power is, the power the
  // machine takes in and the one the fluid gets are both the machine's
  // power, and each gives another answer.
  if (asked.destination.empty() && !asked.given_off && !asked.power_side_said && asked.label->kind == "power"sv &&
      moves_stream(relation)) {
    r.doubts.push_back("the question does not say whether the asked power is the one the machine takes in or the one "
                       "the fluid gets");
    return;
  }
  if ((!to_fluid && !goes_to_machine(asked)) || !index.phrases.kinds_to_fluid.contains(asked.label->kind)) return;
  const CapabilityNames* names = index.names_of(r.capability);
  const SlotNames* target = names ? names->slot(*r.target) : nullptr;
  if (target && says_goes_to_fluid(*target) != to_fluid) r.asks_other_quantity = true;
}

// 5d. Doubted: the question states a loss (stated_loss: "enters a pitot
// probe with total-pressure losses", "a lossy nozzle"), and the relation
// is written without losses: whether the losses touch what it assumes, the
// words do not say, so its answer would be a guess.
void doubt_stated_loss(const SearchIndex& index, const std::string& loss, Reading& r, const Relation& relation) {
  if (assumes_no_losses(relation, index.phrases.terms))
    r.doubts.push_back("the question states '" + loss + "', which this capability does not allow for");
}

// 6. A relation read in part because a value's words name another quantity,
// or because the units of the values it leaves open were not read in full,
// stands for itself (rule 10) only when the question names every situation
// it requires. For units not read, so too where the question names the
// relation by the person its name holds, in a word of no more than two
// capabilities' names ("Hagen-Poiseuille: what pressure drop ... 0.1 Pa s
// ...", not "Carnot" of three): the question chose it, and its doubts say
// what it does not state and which unit was not read.
void limit_partial_to_required_situations(const SharedFacts& facts, Reading& r, const Relation& relation) {
  const SituationCheck& situations = *facts.situations;
  if (situations.all_required_stated(relation)) {
    r.named_by_person = situations.named_by_person(relation);
    return;
  }
  r.value_named_otherwise = false;
  if (r.units_read_short && !situations.named_by_person(relation)) r.units_read_short = false;
}

// 6b. Refused: a relation read in part that the question's words reach
// only through the asked quantity's kind and state ("What is the exit
// temperature?", "the mass flow rate"), whose required situations the
// question states none of, and that leaves more stated values open than
// it places, each of a dimension none of its inputs or its result has
// ("Air turbine: inlet 1200 K and 1 MPa, exit 100 kPa, isentropic
// efficiency 0.88" is no stream heated at 1200 K with its pressures and
// efficiency left over). A value whose unit is not read, or not read in
// full, may be of use to it: where there is one, it stands.
bool reads_by_asked_kind_alone(const SharedFacts& facts, const Reading& r, const Relation& relation) {
  const std::optional<AskedLabel>& label = facts.asked.label;
  const std::string_view role = label ? std::string_view(label->role) : std::string_view{};
  return (role == "plain"sv || role == "inlet"sv || role == "outlet"sv || role == "initial"sv || role == "final"sv ||
          role == "upstream"sv || role == "downstream"sv) &&
         r.leaves_unused_only && !r.units_read_short && r.unread > r.inputs.size() && !relation.requires_tags.empty() &&
         facts.situations->none_required_stated(relation) &&
         std::none_of(r.doubts.begin(), r.doubts.end(), names_unread_unit);
}

// --- every reading -------------------------------------------------------------

// 7. Doubted: a number written with more than one reading ("1,000,2,000").
void doubt_unclear_numbers(const SharedFacts& facts, Reading& r) {
  r.doubts.insert(r.doubts.end(), facts.written.doubts.begin(), facts.written.doubts.end());
}

// 8. Doubted: a multiplier or fraction in words ("two valves", "half
// submerged") changes what a stated value means, unless the capability
// reads the word itself.
// The value the doubted word names ("Half of a 0.4 m^3 buoy") leaves its
// input empty: filled whole, it would be one click from a wrong answer.
void doubt_multiplier(const SearchIndex& index, const SharedFacts& facts, Reading& r) {
  const CapabilityNames* names = index.names_of(r.capability);
  auto doubt = multiplier_doubt(facts.multipliers, names);
  if (!doubt) return;
  r.doubts.push_back(std::move(*doubt));
  // The values it leaves in place may be the ones the word changes ("a
  // 0.05 m^3 buoy floats half submerged"): a reading read in part for its
  // units no longer stands for its relation.
  r.units_read_short = false;
  for (const auto& [word, label] : facts.multiplied) {
    if (reads_multiplier(word, names)) continue;
    for (auto it = r.inputs.begin(); it != r.inputs.end();) {
      const std::string* text = std::get_if<std::string>(&it->second.value);
      if (!text || *text != label) {
        ++it;
        continue;
      }
      r.needs.push_back(it->first);
      it = r.inputs.erase(it);
    }
  }
}

// Whether a relation is written for the situation a phrase states: it
// requires the phrase's tag, or its assumptions say it ("frictionless" of
// Bernoulli's equation, "no losses at the hole" of Torricelli's law).
bool relation_assumes(const Relation& relation, const ContextTerm& term) {
  if (std::find(relation.requires_tags.begin(), relation.requires_tags.end(), term.tag) != relation.requires_tags.end())
    return true;
  for (const std::string& a : relation.assumptions) {
    const std::string assumption = lower_text(a);
    for (const std::string& w : term.words)
      if (!in_word_class(NEGATION_WORDS, w) && w.size() >= 4 && assumption.find(w) != std::string::npos) return true;
  }
  return false;
}

// Whether a capability's own words (its name, texts and slots) hold every
// content word of a situation phrase besides its negation: "friction" of
// "neglecting friction" is a word of the Darcy head loss ("friction
// factor"), not of the gauge pressure at a depth.
bool names_situation(const CapabilityNames* names, const ContextTerm& term) {
  if (!names) return true;
  for (const std::string& w : term.words) {
    if (in_word_class(NEGATION_WORDS, w) || !is_content_word(w)) continue;
    const std::string n = normalize_word(w);
    if (names->situation.contains(n)) continue;
    if (std::none_of(names->slots.begin(), names->slots.end(), [&](const SlotNames& s) { return s.words.contains(n); }))
      return false;
  }
  return true;
}

// 9. Doubted: a negation word ("not", "without", "neglecting", "clockwise")
// changes the meaning in a way no reader reads. Only the first is named. A
// negation inside a situation phrase ("neglecting friction") leaves
// untouched a relation written for that situation (one that assumes it) and
// one whose own words do not name what it negates (the gauge pressure at a
// depth "ignoring friction"); a relation that names it and does not assume
// its absence keeps the doubt (a Darcy head loss "neglecting friction").
void doubt_negation(const Relation* relation, const SearchIndex& index, const SharedFacts& facts, Reading& r) {
  std::optional<std::string> word = facts.negations.free;
  if (!word) {
    const CapabilityNames* names = index.names_of(r.capability);
    for (const auto& [negation, term] : facts.negations.in_situations)
      if (!relation || (!relation_assumes(*relation, *term) && names_situation(names, *term))) {
        word = negation;
        break;
      }
  }
  if (word) r.doubts.push_back("the word '" + *word + "' changes the meaning in a way this reader does not read");
}

// 8b. Doubted: a complete relation reading whose relation assumes a bound
// on one of its dimensionless inputs ("fully developed turbulent flow, Re
// above 10000", "0.6 < Pr < 160", "creeping flow, Re below about 1"), where
// the value bound to that input lies outside it ("Using Dittus-Boelter ...
// at Re = 1200"): the question states a flow the relation does not hold
// for, and its answer would be a guess. The bound is read from the
// assumption's own words, as a symbol of the relation beside "below",
// "above", "<" or ">" and a number; a value on the bound is within it. Where
// the assumption names a situation the relation is written for and the
// question states it, it holds whatever the number ("Flow at a Reynolds
// number of 3000 ... is turbulent because of an upstream disturbance":
// Blasius's turbulent flow, below its usual 4000); a word of the assumption
// the question merely says ("flows", beside Dittus-Boelter's "fully
// developed turbulent flow") excuses nothing.
std::optional<std::string> value_out_of_bound(const Reading& r, const Relation& relation, const std::string& assumption,
                                              const SituationCheck& situations,
                                              std::string_view assumer = "this capability") {
  if (std::none_of(assumption.begin(), assumption.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      std::none_of(r.inputs.begin(), r.inputs.end(),
                   [&](const NamedInput& in) { return assumption.find(in.first) != std::string::npos; }))
    return std::nullopt;
  // The assumption's words, cut at blanks and commas ("0.6 < Pr < 160" is
  // five of them); a text of the pack, so plain ASCII.
  std::vector<std::string_view> words;
  for (std::size_t from = 0; from < assumption.size();) {
    const std::size_t to = std::min(assumption.find_first_of(" ,", from), assumption.size());
    if (to > from) words.push_back(std::string_view(assumption).substr(from, to - from));
    from = to + 1;
  }
  const auto word_is = [&](std::size_t k, std::string_view w) { return k < words.size() && words[k] == w; };
  const auto number_at = [&](std::size_t k) {
    double v = std::nan("");
    if (k < words.size()) {
      const auto [end, error] = std::from_chars(words[k].data(), words[k].data() + words[k].size(), v);
      if (error != std::errc() || end != words[k].data() + words[k].size()) v = std::nan("");
    }
    return v;
  };
  for (std::size_t k = 0; k < words.size(); ++k) {
    const auto in =
        std::find_if(r.inputs.begin(), r.inputs.end(), [&](const NamedInput& i) { return i.first == words[k]; });
    if (in == r.inputs.end()) continue;
    // (An input whose limits the pack states is the solver's to check: "M1
    // > 1" of a normal shock is its limit as well, and a value beyond it an
    // invalid input, not a doubt.)
    const Symbol* symbol = relation.find_symbol(in->first);
    if (!symbol || symbol->range.lower || symbol->range.upper) continue;
    const auto quantity = read_quantity(in->second, "");
    if (!quantity || !quantity->second.empty() || !std::isfinite(quantity->first)) continue;
    const double value = quantity->first;
    const std::size_t bound = word_is(k + 2, "about") ? k + 3 : k + 2;
    bool outside = false;
    if (word_is(k + 1, "below") || word_is(k + 1, "<"))
      outside = !(value <= number_at(bound));
    else if (word_is(k + 1, "above") || word_is(k + 1, ">"))
      outside = !(value >= number_at(bound));
    else
      continue;
    // ("0.6 < Pr < 160": the lower bound before the symbol.)
    if (k >= 2 && word_is(k - 1, "<")) outside = outside || !(number_at(k - 2) <= value);
    if (!outside || std::any_of(words.begin(), words.end(), [&](std::string_view w) {
          return std::find(relation.requires_tags.begin(), relation.requires_tags.end(), w) !=
                     relation.requires_tags.end() &&
                 situations.states(std::string(w));
        }))
      continue;
    const std::string* text = std::get_if<std::string>(&in->second.value);
    return in->first + " = " + (text ? *text : input_value_repr(in->second)) + " lies outside what " +
           std::string(assumer) + " assumes ('" + assumption + "')";
  }
  return std::nullopt;
}

// A correlation set aside for a situation it excludes that the question
// states, and the proper name by which the question names it.
struct NamedOutside {
  const Relation* relation = nullptr;
  std::string_view name;
};

// Whether `text` holds `w` as a whole word ("Re" is no word of "Reynolds").
bool holds_word(std::string_view text, std::string_view w) {
  const auto letter = [&](std::size_t at) {
    return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
  };
  for (std::size_t at = text.find(w); !w.empty() && at != std::string_view::npos; at = text.find(w, at + 1))
    if ((at == 0 || !letter(at - 1)) && !letter(at + w.size())) return true;
  return false;
}

// 8b, and 9d: a value of a reading beyond what a correlation the question
// names bounds, where the reading's relation is not that correlation and
// its name holds no word of that name, answers in the correlation's place
// where it does not hold ("Use the Blasius correlation to find the
// friction factor for laminar flow ... at Re = 1500" is no 64/Re): the
// reading is refused.
void doubt_value_out_of_bound(const SharedFacts& facts, Reading& r, const Relation& relation,
                              const std::vector<NamedOutside>& named) {
  for (const NamedOutside& n : named) {
    if (holds_word(relation.name, n.name)) continue;
    const std::string assumer = "the " + std::string(n.name) + " relation the question names";
    for (const std::string& assumption : n.relation->assumptions)
      if (auto doubt = value_out_of_bound(r, *n.relation, assumption, *facts.situations, assumer)) {
        r.doubts.push_back(std::move(*doubt));
        r.asks_other_quantity = true;
        return;
      }
  }
  if (!r.complete()) return;
  for (const std::string& assumption : relation.assumptions)
    if (auto doubt = value_out_of_bound(r, relation, assumption, *facts.situations)) {
      r.doubts.push_back(std::move(*doubt));
      return;
    }
}

// Drops the readings for which `drop` (reading, its relation) holds,
// keeping `relations` beside them.
template <class Drop>
void drop_readings(std::vector<Reading>& readings, std::vector<const Relation*>& relations, Drop&& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const Relation* relation = relations[i];
    if (relation && drop(readings[i], *relation)) continue;
    if (kept != i) {
      readings[kept] = std::move(readings[i]);
      relations[kept] = relation;
    }
    ++kept;
  }
  readings.resize(kept);
  relations.resize(kept);
}

}  // namespace

void vet_readings(const Pack& pack, const SearchIndex& index, const SharedFacts& facts,
                  const std::vector<std::string>& notes, std::vector<Reading>& formulas,
                  std::vector<Reading>& procedures, std::vector<Reading>& partial) {
  // The procedure of each procedure reading.
  std::vector<const Procedure*> of;
  of.reserve(procedures.size());
  for (const Reading& r : procedures) of.push_back(find_capability(pack.procedures, r.capability));
  auto each_procedure = [&](auto&& rule) {
    for (std::size_t i = 0; i < procedures.size(); ++i)
      if (of[i]) rule(procedures[i], *of[i]);
  };
  each_procedure([&](Reading& r, const Procedure& p) { refuse_procedure_not_giving_asked(pack, facts, r, p); });
  each_procedure([&](Reading& r, const Procedure&) { refuse_procedure_of_other_symbols(r); });
  each_procedure([&](Reading& r, const Procedure& p) { vet_procedure_situation(facts, r, p); });
  each_procedure([&](Reading& r, const Procedure& p) { doubt_unread_wordings(index, facts, notes, r, p); });

  // Every reading whose key is a relation's: the formula readings and the
  // partial ones (a procedure reading's key names no relation when the
  // pack's keys are distinct). Each list's relations, looked up once.
  const std::array<std::vector<Reading>*, 3> lists{&formulas, &procedures, &partial};
  std::array<std::vector<const Relation*>, 3> relations;
  for (std::size_t l = 0; l < lists.size(); ++l)
    for (const Reading& r : *lists[l]) relations[l].push_back(relation_of(pack, index, r.capability));
  auto each_relation = [&](std::initializer_list<std::size_t> which, auto&& rule) {
    for (std::size_t l : which)
      for (std::size_t i = 0; i < lists[l]->size(); ++i)
        if (relations[l][i]) rule((*lists[l])[i], *relations[l][i]);
  };
  // (Whether a relation refused or excluded for a situation the question
  // states placed every stated value: see 9b.)
  bool refused_placed_all = facts.excluded_placed_all;
  std::size_t refused_placed = 0;
  each_relation({0, 1, 2}, [&](Reading& r, const Relation& relation) {
    if (!vet_relation(index, facts, r, relation)) return;
    if (!r.inputs.empty() && r.unread == 0) refused_placed_all = true;
    refused_placed = std::max(refused_placed, r.inputs.size());
  });
  // (Which forms the question names by their person, where it reads none
  // whole: rule 10 orders forms by it.)
  if (std::none_of(formulas.begin(), formulas.end(), [](const Reading& r) { return r.complete(); }))
    each_relation({0, 2}, [&](Reading& r, const Relation& relation) {
      r.named_in_question = facts.situations->named_by_person(relation);
    });
  each_procedure([&](Reading& r, const Procedure& p) {
    if (!r.asks_other_quantity) doubt_unmentioned_part(index, facts, r, p.name);
  });
  each_relation({0, 1, 2}, [&](Reading& r, const Relation& relation) {
    if (!r.asks_other_quantity) doubt_unmentioned_part(index, facts, r, relation.name);
  });
  each_relation({0, 2}, [&](Reading& r, const Relation& relation) {
    if (!r.asks_other_quantity) refuse_other_destination(index, facts, r, relation);
  });
  if (const std::optional<std::string> loss =
          facts.asked_lossless ? std::nullopt : stated_loss(facts.tokens, pack.labels))
    each_relation({0, 2}, [&](Reading& r, const Relation& relation) {
      if (!r.asks_other_quantity) doubt_stated_loss(index, *loss, r, relation);
    });
  drop_readings(partial, relations[2], [&](const Reading& r, const Relation& relation) {
    return reads_by_asked_kind_alone(facts, r, relation);
  });
  each_relation({2}, [&](Reading& r, const Relation& relation) { limit_partial_to_required_situations(facts, r, relation); });

  for (auto* list : lists)
    for (auto& r : *list) doubt_unclear_numbers(facts, r);
  for (auto* list : lists)
    for (auto& r : *list) doubt_multiplier(index, facts, r);
  // 9d. A correlation the question names by its proper name, set aside for
  // a situation it excludes that the question states, is asked for where
  // it does not hold, where a value the question gives lies beyond what its
  // assumptions bound ("Use the Blasius correlation to find the friction
  // factor for laminar flow ... at Re = 1500", beside "turbulent flow, 4000
  // < Re < 100000"): no relation whose name does not hold its name answers
  // in its place. A proper name is a capitalised word of its name inside a
  // sentence that names none of its quantities ("smooth" of "a smooth
  // pipe" names Blasius's situation, not Blasius, and "Darcy" the friction
  // factor of every such correlation). (A law whose assumptions bound
  // nothing, "Fourier's law" of a plane wall, holds beyond the form it is
  // named in, and the shell the question names is its own.)
  std::vector<NamedOutside> named_outside;
  const std::span<const Token> tokens = facts.tokens;
  for (const Relation* excluded : facts.excluded) {
    for (std::size_t k = 1; k < tokens.size(); ++k) {
      const std::string_view w = std::string_view(tokens[k].raw).substr(0, tokens[k].raw.find('\''));
      if (tokens[k].kind == TokenKind::Word && w.size() > 1 && w.front() >= 'A' && w.front() <= 'Z' &&
          !is_mark_in(tokens[k - 1], ".?!:") &&
          holds_word(excluded->name, w) &&
          std::none_of(excluded->symbols.begin(), excluded->symbols.end(),
                       [&](const Symbol& sym) { return holds_word(sym.desc, w); })) {
        named_outside.push_back({excluded, w});
        break;
      }
    }
  }
  each_relation({0, 2}, [&](Reading& r, const Relation& relation) {
    doubt_value_out_of_bound(facts, r, relation, named_outside);
  });
  for (std::size_t l = 0; l < lists.size(); ++l)
    for (std::size_t i = 0; i < lists[l]->size(); ++i) doubt_negation(relations[l][i], index, facts, (*lists[l])[i]);

  // 9b. A relation reading that is not complete and whose required
  // situations the question states none of reads the question only by its
  // words; where a complete formula reading stands beside it, the question
  // is that one's ("Frictionless flow: how fast does water leave an orifice
  // ..." is no Froude number the question never gives, of an open channel
  // it never names), and it leads no choice against it. So it is, and so
  // is a reading that places none of the stated values, where the question
  // is another relation's in a situation that relation does not hold for:
  // a relation refused for a situation the question states placed every
  // stated value ("Water flows upward through a vertical pipe ... the
  // pressure at the second section" is no humidity ratio with the pipe's
  // pressure as the moist air's), or a candidate relation that gives the
  // asked quantity excludes a situation the question states and places
  // them all ("A tank empties through a rough outlet whose losses are not
  // negligible; the outlet is 4 m below the water surface" is no Froude
  // number of a channel 4 m deep, "A 0.3 L flask contains 4 mol of liquid
  // mercury at 300 K" no pressure at a depth). The refused relation is
  // rule 10's.
  if (refused_placed_all ||
      std::any_of(formulas.begin(), formulas.end(), [](const Reading& r) { return r.complete(); })) {
    const SituationCheck& situations = *facts.situations;
    const auto unsituated = [&](const Reading& r, const Relation& relation) {
      return !r.complete() && !r.asks_other_quantity &&
             ((!relation.requires_tags.empty() && situations.none_required_stated(relation)) ||
              (refused_placed_all && r.inputs.empty() && r.unread > 0));
    };
    drop_readings(formulas, relations[0], unsituated);
    drop_readings(partial, relations[2], unsituated);
    // So is a procedure's form that places none of the values, or whose
    // result the question does not say, leaving values open ("What is the
    // pressure of 2.0 mol of liquid water held at 25 °C in a 36 cm^3 rigid
    // vial?" is no saturation pressure at 25 °C). (A procedure is no
    // relation: its row of `relations` is empty.)
    if (refused_placed_all) {
      std::erase_if(procedures, [](const Reading& r) {
        return !r.complete() && r.unread > 0 && (r.result_differs || r.inputs.empty());
      });
      relations[1].resize(procedures.size());
    }
  }
  // 9c. A relation refused for a situation the question states that places
  // two or more of its values, more than any reading kept, reads the
  // question as its own in a situation it does not hold for ("Water flows
  // upward in a vertical pipe. At the lower section the pressure is 250 kPa
  // ... Taking the density as 1000 kg/m^3, what is the pressure at the upper
  // section?" is Bernoulli's along a line that is not horizontal); a
  // relation read in part that gives the asked quantity's kind in another
  // role than the one asked, leaves more of the values open than it places
  // and places fewer of them is no reading of it (no friction drop whose
  // pipe length, bore and friction factor the question never gives), nor
  // is such a one that places as many whose required situation the
  // question does not state (no pressure at a depth below a surface at
  // 250 kPa). (The drag on a cube from a drag coefficient is the drag the
  // question asks, though it reads less of it than Stokes' law would.)
  if (refused_placed >= 2) {
    // (A reading whose required situation the question does not state
    // reads it only by its words, however many values it places.)
    const auto unstated = [](const Reading& r) {
      return std::any_of(r.doubts.begin(), r.doubts.end(),
                         [](const std::string& d) { return d.starts_with(kSituationNotStated); });
    };
    const auto places_as_many = [&](const Reading& r) {
      return !r.asks_other_quantity && r.inputs.size() >= refused_placed && !unstated(r);
    };
    if (std::none_of(formulas.begin(), formulas.end(), places_as_many) &&
        std::none_of(procedures.begin(), procedures.end(), places_as_many) &&
        std::none_of(partial.begin(), partial.end(), places_as_many)) {
      const std::optional<AskedLabel>& asked = facts.asked.label;
      const auto reads_less = [&](const Reading& r, const Relation& relation) {
        if (r.complete() || r.asks_other_quantity || r.unread <= r.inputs.size() || !r.target) return false;
        if (r.inputs.size() > refused_placed || (r.inputs.size() == refused_placed && !unstated(r))) return false;
        if (!asked) return true;
        // (The target's role, read from the relation's own list.)
        return std::none_of(relation.symbols.begin(), relation.symbols.end(),
                            [&](const Symbol& s) { return s.name == *r.target && s.role == asked->role; });
      };
      drop_readings(formulas, relations[0], reads_less);
      drop_readings(partial, relations[2], reads_less);
    }
  }
}

// 10. Refused readings never win (see the header).
void drop_other_quantities(std::vector<Reading>& readings, std::vector<Reading>& partial) {
  // A relation refused after placing every stated value read the question
  // as fully as a refused reading: it counts as one.
  const auto placed_all = [](const Reading& r) { return r.asks_other_quantity && !r.inputs.empty() && r.unread == 0; };
  const bool dropped =
      std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.asks_other_quantity; }) ||
      std::any_of(partial.begin(), partial.end(), placed_all);
  // Readings that place none of the values the question states, and leave
  // them unread, stand for no reading that gives the asked quantity: the
  // partial readings are weighed as where there is none ("the partial
  // pressure of the dry air is 98 kPa and that of the water vapour is 2 kPa"
  // is the humidity ratio from the vapour pressure, with P needed, not the
  // procedure that reads none of it).
  const bool read_nothing = std::all_of(readings.begin(), readings.end(), [](const Reading& r) {
    return r.inputs.empty() && r.unread > 0;
  });
  if (!dropped && read_nothing)
    std::erase_if(partial, [](const Reading& r) {
      return !r.value_named_otherwise && !r.units_read_short && !r.named_by_person;
    });
  const bool refused_placed = std::any_of(readings.begin(), readings.end(), placed_all);
  if (dropped || read_nothing) {
    // Where a refused reading placed every stated value, a reading that
    // places none of them and reads no result of the question reads nothing
    // of it in that reading's place: "A rigid 0.05 m^3 tank holds air at
    // 25 °C. The pressure gauge on the tank reads 350 kPa. How many moles of
    // air are inside?" is no air-fuel ratio.
    std::erase_if(readings, [&](const Reading& r) {
      return r.asks_other_quantity ||
             (refused_placed && !r.target && r.inputs.empty() && r.unread > 0 && !r.value_named_otherwise);
    });
    if (read_nothing ||
        std::none_of(readings.begin(), readings.end(), [](const Reading& r) { return r.target.has_value(); })) {
      // A relation read in part that places none of the stated values,
      // where a refused reading placed them all, reads nothing of the
      // question in that reading's place: it is a form to offer only when
      // it stands for itself (rule 6).
      std::erase_if(partial, [&](const Reading& r) {
        return r.asks_other_quantity ||
               (refused_placed && r.inputs.empty() && r.unread > 0 && !r.value_named_otherwise);
      });
      stable_sort_readings(partial);
      // "A pump delivers 18 kW to water ...": a form that needs an input
      // because a stated value's words name another quantity comes after
      // a form without a doubt that places a value it leaves and needs
      // nothing more.
      if (!partial.empty() && partial.front().value_named_otherwise && !partial.front().needs.empty()) {
        const Reading& first = partial.front();
        const auto places_more = [&](const Reading& r) {
          if (!r.target || !r.needs.empty() || r.value_named_otherwise || !r.doubts.empty()) return false;
          return std::any_of(r.inputs.begin(), r.inputs.end(), [&](const auto& in) {
            const std::string* text = std::get_if<std::string>(&in.second.value);
            return text && std::none_of(first.inputs.begin(), first.inputs.end(), [&](const auto& own) {
                     const std::string* other = std::get_if<std::string>(&own.second.value);
                     return other && *other == *text;
                   });
          });
        };
        if (const auto better = std::find_if(partial.begin() + 1, partial.end(), places_more); better != partial.end())
          std::rotate(partial.begin(), better, better + 1);
      }
      readings.insert(readings.begin(), std::make_move_iterator(partial.begin()),
                      std::make_move_iterator(partial.end()));
      partial.clear();
    }
  }
  // "Air at 30 °C and 100 kPa has a vapour pressure of 2.0 kPa. What is the
  // humidity ratio?": where no reading is complete, a relation read in part
  // that fills every input it takes, with no doubt, and leaves open only
  // values of no use to it, read all the question says of it. Its form
  // comes before one that places fewer of the question's values, or as
  // many and needs more.
  if (readings.empty() || std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.complete(); }))
    return;
  const Reading& first = readings.front();
  Reading* filled = nullptr;
  for (Reading& r : partial)
    if (r.target && r.needs.empty() && r.doubts.empty() && r.leaves_unused_only && !r.asks_other_quantity &&
        (r.inputs.size() > first.inputs.size() ||
         (r.inputs.size() == first.inputs.size() && !first.needs.empty())) &&
        (!filled || r.score > filled->score || (r.score == filled->score && r.capability < filled->capability)))
      filled = &r;
  // "An Otto cycle engine ... has a compression ratio of 8 and a cutoff
  // ratio of 2": a relation the question names by its person, stating
  // every situation it requires, read in part, comes before a first form
  // whose required situation the question does not state.
  // So does one whose situation the question states and which leaves
  // open only values its words tell apart from its inputs, where it takes
  // in as many of the question's values as the first form, which places
  // them by their kind alone and needs no less ("A hole is 0.4 m above the
  // tank bottom. How fast does water leave the hole?" is the efflux's form
  // with the height over the bottom set aside, not the open channel's with
  // it as the flow depth).
  const auto unsituated = [](const std::string& d) { return d.starts_with(kSituationNotStated); };
  const auto situated_apart = [&](const Reading& r) {
    return r.value_named_otherwise && r.target && std::none_of(r.doubts.begin(), r.doubts.end(), unsituated) &&
           r.needs.size() <= first.needs.size() && r.inputs.size() + r.unread >= first.inputs.size() + first.unread;
  };
  // (So does one the question names by its person that leaves fewer of
  // its situations unstated than a first form it does not name: "Using the
  // Otto-cycle efficiency formula, what is the efficiency of a
  // compression-ignition engine with ... a cutoff ratio of 2?" is the Otto
  // cycle's form, with the cutoff ratio left open, not the Diesel cycle's.)
  const auto count_unsituated = [&](const Reading& r) {
    return std::count_if(r.doubts.begin(), r.doubts.end(), unsituated);
  };
  const auto named_over_first = [&](const Reading& r) {
    return r.named_in_question && !first.named_in_question && count_unsituated(r) < count_unsituated(first);
  };
  if (!filled && std::any_of(first.doubts.begin(), first.doubts.end(), unsituated)) {
    for (Reading& r : partial)
      if ((r.named_by_person || named_over_first(r) || situated_apart(r)) && !r.asks_other_quantity) {
        filled = &r;
        break;
      }
    // ("By the Diesel formula, what is the efficiency of a spark-ignition
    // engine with compression ratio 9?": so among the forms read whole.)
    if (!filled)
      if (const auto named =
              std::find_if(readings.begin() + 1, readings.end(),
                           [&](const Reading& r) { return named_over_first(r) && !r.asks_other_quantity; });
          named != readings.end()) {
        std::rotate(readings.begin(), named, named + 1);
        return;
      }
  }
  if (filled) {
    readings.insert(readings.begin(), std::move(*filled));
    return;
  }
  // Where the first form's situation is not stated and it needs a value the
  // question never gives, a form whose situation is not stated either, that
  // places as many of the question's values, leaves none of them unread and
  // needs nothing more, reads the question further and comes before it ("An
  // open tank is filled with oil to a depth of 150 cm. An outlet at floor
  // level is opened. How fast does the oil come out?" is the efflux's form
  // with the depth in place, not the open channel's that needs a Froude
  // number).
  if (first.needs.empty() || std::none_of(first.doubts.begin(), first.doubts.end(), unsituated)) return;
  // (A first form the question names by its person stays before one that
  // leaves more of its situations unstated: "By the Diesel formula ... a
  // spark-ignition engine with compression ratio 9" is the Diesel cycle's
  // form with the cutoff ratio open.)
  const auto reads_further = [&](const Reading& r) {
    return r.target && r.needs.empty() && r.unread == 0 && !r.asks_other_quantity && !r.value_named_otherwise &&
           r.inputs.size() >= first.inputs.size() && std::all_of(r.doubts.begin(), r.doubts.end(), unsituated) &&
           !(first.named_in_question && count_unsituated(r) > count_unsituated(first));
  };
  if (const auto further = std::find_if(readings.begin() + 1, readings.end(), reads_further); further != readings.end())
    std::rotate(readings.begin(), further, further + 1);
}

// 11. Readings that read nothing never lead (see the header).
void drop_empty_readings(std::vector<Reading>& readings, bool placed_in_part) {
  const auto reads_nothing = [](const Reading& r) { return r.inputs.empty() && r.unread > 0; };
  if (readings.empty() || std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.complete(); }))
    return;
  if (std::any_of(readings.begin(), readings.end(),
                  [&](const Reading& r) { return !reads_nothing(r) && r.unread > 0; })) {
    std::erase_if(readings, [&](const Reading& r) { return reads_nothing(r) && r.value_named_otherwise; });
    return;
  }
  if (placed_in_part) std::erase_if(readings, [&](const Reading& r) { return reads_nothing(r) && r.open_for_change; });
}

}  // namespace vo
