// The formula reader: reads one question against every candidate formula
// relation at once. Question-wide facts come first (refused wordings,
// context tags, stated values, the asked quantity); then, relation by
// relation, the target symbol is chosen, the situations checked, the stated
// values bound to the input symbols and a Reading filled.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_place.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/search/ask_situations.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/units/units.hpp"

namespace vo {

// --- question-wide facts ----------------------------------------------------

// A value the question states: "3 kg" (or the number alone), the words
// around it, and its unit's dimension (all zero without a unit).
struct StatedValue {
  std::string label;
  std::vector<PhraseWord> phrase_words;
  Dimension dimension;
  // Its value in SI units (the unit's scale and offset applied), to compare
  // two values of one quantity.
  double si = 0.0;
  // The symbol written before it ("Re = 1000"), if any, and whether some
  // capability has a symbol spelled as that one without its "_" marks.
  std::optional<WrittenSymbol> symbol;
  bool spelled_symbol_known = false;
  bool known_symbol = false;  // the symbol is one of some capability
  // Where it stands, the tokens of its unit, and the words that name it.
  std::size_t position = 0;
  std::size_t span = 0;
  NamingPhrase naming;
  // The unit read stops before a "/" that goes on writing it ("600
  // W/(m^2*K)" read as "600 W"): the dimension is not the one written.
  bool unit_cut = false;
  // A question with a request word names the value with every word of the
  // asked label ("whose angle of attack is 4" when the angle is asked).
  bool names_asked = false;
  // The words after its unit in its clause, normalised, at most four ("of
  // shaft power", "at its shaft").
  std::vector<std::string> words_after;
  // The sizes it is one of, where lengths are written across one another
  // ("3 m by 4 m", "2.4 m × 1.5 m", "4 m × 5 m × 3 m"): the sides of a
  // face or a box, no one length of it alone. Empty for any other value.
  std::string side_of;
};

struct QuestionFacts {
  std::vector<std::string> words;       // question_words of all tokens
  WordSet said;                         // those words normalised
  std::vector<std::string> notes;       // what the reader refuses to read
  std::unordered_set<std::string> tags; // context tags
  // Whether the thing asked about is said to be without losses
  // (StatedConditions): the losses stated are then of something else and
  // set no situation.
  bool asked_lossless = false;
  std::vector<StatedValue> values;      // in text order
  // The implied values with a usable number whose words the question has,
  // in table order.
  std::vector<const ImpliedTerm*> implied;
};

QuestionFacts read_question_facts(const Pack& pack, const QuestionTerms& terms, std::span<const Token> tokens);
// The same with the unit after each number of `tokens`
// (read_units_after_numbers) and their question words (question_words) read
// already, and, when given, the context phrases that stand in them
// (situation_phrases_at of `words` and the terms' context), found once for
// this reader and the situation check.
QuestionFacts read_question_facts(const Pack& pack, const QuestionTerms& terms, std::span<const Token> tokens,
                                  const UnitsAfterNumbers& units, std::vector<std::string> words,
                                  const std::vector<SituationPhraseAt>* situation_phrases = nullptr);

// The words of the wording a note of refused wording names ("time",
// "constant" of "the wording 'time constant' is not read by this reader"),
// or nothing for another note. A reading whose target is named by those
// very words reads them, and the note is untrue of it.
std::optional<PhraseWords> refused_wording(std::string_view note);

// --- asked quantity ----------------------------------------------------------

struct AskedLabel {
  std::string kind;
  std::string role;
  std::vector<std::string> words;
};

struct AskedQuantity {
  std::vector<std::string> words;     // asked words as written
  WordSet set;                        // normalised, stop words left out
  std::optional<AskedLabel> label;    // absent when none or two tie
  bool label_tied = false;            // two labels of the longest length tie
  std::vector<std::string> extra;     // asked words the label does not explain, sorted
  AskedPhrase phrase;                 // the asked phrase of the tokens (asked_phrase_of)
  // Where the asking sentence says the asked quantity goes: the noun after
  // "to" that follows a verb of giving ("power imparted to the water"), the
  // thing a verb of arrival reaches ("reaches the water", "ends up in the
  // water"), or the noun that takes it in ("does the oil receive", "gained
  // by the air"), as written; empty when it says none.
  std::string destination;
  // The verb the destination is read from ("reaches" of "the power that
  // reaches the water"), as written; empty where none says it.
  std::string destination_verb;
  // Whether the destination is a fluid (question_names_fluid).
  bool destination_fluid = false;
  // The destination is a pronoun ("given to it") that the question does not
  // settle (pronoun_receiver): the fluid or the machine.
  bool destination_unsettled = false;
  // The machine that moves the stream gives the asked quantity off ("What
  // power does the pump deliver?"): the stream gets it.
  bool given_off = false;
  // A word after the asked words says which side of a machine an asked power
  // is on, where no thing it goes to is read (says_power_side: "What power
  // must be supplied?").
  bool power_side_said = false;
};

// Whether the asking sentence says the asked quantity goes to a fluid or a
// stream (question_names_fluid, or given off by the machine that moves the
// stream), or to the machine that takes it in
// (MACHINE_WORDS).
bool goes_to_fluid(const AskedQuantity& asked);
bool goes_to_machine(const AskedQuantity& asked);

// The asked quantity of `tokens`; `units` is the unit after each of their
// numbers (read_units_after_numbers).
AskedQuantity read_asked_quantity(const PhraseTables& phrases, std::span<const Token> tokens,
                                  const UnitsAfterNumbers& units);

// Asked words (pieces, as written) that end right before a stated number
// name that number ("brayton efficiency pressure ratio 12"): when a label
// ends them there and the words before it hold a label too, the label is
// cut off and the quantity asked is named by the words before it. `rp`, when
// given, is the request word's position, read already.
void without_stated_value_name(const PhraseTables& phrases, std::span<const Token> tokens,
                               std::vector<std::string>& words,
                               const RequestPosition* rp = nullptr);
// The same with the pack's phrases and the units read for this one call.
AskedQuantity read_asked_quantity(const Pack& pack, std::span<const Token> tokens);

// LongestLabel and longest_label: search/ask_phrases.hpp.

// The relation's symbols of the asked kind (and role, unless "plain"), in
// stored order; failing those, where the question states (`tags`) every
// situation the relation requires, its symbols of the kind in the same
// state (an outlet as the final state, an inlet as the initial one).
std::vector<const Symbol*> fitting_symbols(const Relation& relation, const AskedLabel& label,
                                           const std::unordered_set<std::string>& tags);

// --- binding -------------------------------------------------------------------

// How a binding's doubt ends where a value's words name the target itself.
inline constexpr std::string_view kNamedAsAsked = ", which is the asked ";

struct FormulaBinding {
  NamedInputs inputs;               // in the relation's symbol order
  std::vector<std::string> needs;   // missing inputs, in input order
  std::uint64_t unplaced = 0;       // stated values left on no input
  // Of them, values written after a symbol that some other capability has
  // and this relation does not ("Re = 5e4" beside ReL).
  std::uint64_t named_elsewhere = 0;
  // One per value left open because its words name another quantity of the
  // kind: "4 cm is named 'thick', which is not L", or the target itself:
  // "340 m/s is named 'sound'" followed by kNamedAsAsked and the target.
  std::vector<std::string> doubts;
  // Doubts about values that are placed ("9 kW is not said to be the
  // power the machine takes in or the power the fluid gets").
  std::vector<std::string> placed_doubts;
  // Of the values left open, those whose unit the grammar did not read in
  // full: read only up to a "/" that goes on writing it ("25
  // W/(m^2*K)" read as "25 W"), or read with a dimension that neither an
  // input nor the target has ("R = 287 J/kg K" read as J/kg).
  std::uint64_t unread_units = 0;
  // A value left open has the dimension of an input or of the target
  // ("3000 W/K and 2000 W/K" beside Cmin): it is of use to the relation.
  bool open_value_fits = false;
  // A value left open is one the question changes, restates by a multiple
  // or takes only in part ("10 cm ... narrows to half that diameter"): the
  // question speaks of another state of it.
  bool open_value_changed = false;
  // With BindCount::OpenForExcluded: of the values left open, those named
  // by a situation an input of the relation excludes ("The Fanning friction
  // factor is 0.005" beside a Darcy friction factor).
  std::uint64_t open_for_excluded = 0;
};

// What bind_what_fits counts besides the binding.
enum class BindCount { Binding, OpenForExcluded };

// Binds the stated and implied values to the input symbols of `relation`
// solved for `target`, keeping what can be placed: a stated value that
// cannot be placed is left out and counted in `unplaced` (a binding with
// none open reads the question whole).
FormulaBinding bind_what_fits(const Pack& pack, const SearchIndex& index, const Relation& relation,
                              std::string_view target, const QuestionFacts& facts,
                              BindCount count = BindCount::Binding);

// The first state of a change, and the last: along a flow, where it comes
// in and where it goes out ("narrows from 40 mm to 15 mm").
inline bool is_initial_role(std::string_view role) {
  return role == "initial"sv || role == "original"sv || role == "inlet"sv || role == "upstream"sv ||
         role.starts_with("inlet_");
}
inline bool is_final_role(std::string_view role) {
  return role == "final"sv || role == "outlet"sv || role == "downstream"sv || role.starts_with("outlet_");
}

// The note of a context tag whose wording sets which state a stated
// quantity belongs to (the pack's "role_default_tags": "from rest", "comes
// to rest"). It is true only where that wording sets a state of a quantity
// the capability holds in two states: a wording of the "implied" list of
// that quantity's kind occurs (`implied`), and the relation has two inputs
// of the kind, one of them of a state (an initial and a final speed, an
// inlet and an outlet speed), or the procedure two inputs of the kind.
inline constexpr std::string_view kStateNote = "the wording sets which state a stated quantity belongs to";
bool tells_states_apart(const Relation& relation, const std::vector<const ImpliedTerm*>& implied);
bool tells_states_apart(const Procedure& procedure, const std::vector<const ImpliedTerm*>& implied);
// The entries of `terms.implied` whose words stand in the question words.
std::vector<const ImpliedTerm*> implied_in(const QuestionTerms& terms, const std::vector<std::string>& words);

// --- the reader's entry ----------------------------------------------------------

inline constexpr std::size_t kFormulaCandidates = 40;

struct FormulaReadings {
  std::vector<Reading> readings;  // in candidate order
  std::vector<std::string> notes;
  // Relations that give the asked quantity but read the question only in
  // part (a stated value they cannot place, or two symbols the asked words
  // cannot tell apart), in candidate order; never complete.
  std::vector<Reading> partial;
  // The question's asked quantity, as read_asked_quantity reads it.
  AskedQuantity asked;
  // The stated values whose names hold a multiplier or fraction word ("Half
  // of a 0.4 m^3 buoy"), as (that word, the value's text as bound).
  std::vector<std::pair<std::string, std::string>> multiplied;
  // The words that count the things the question asks of one of ("five" of
  // "Five identical drums ... on each drum"): read, they multiply nothing.
  std::vector<std::string> counts_read;
  // The naming phrases of the stated values, read against the asked span
  // of the tokens given.
  std::vector<ValueNaming> namings;
  WordSet said;  // the question words of the tokens, normalised
  TokenRange asking;  // asked_span of the tokens
  bool asked_lossless = false;  // QuestionFacts::asked_lossless
  // Whether a candidate relation that gives the asked quantity excludes a
  // situation the question states, or gives the actual state of a process
  // whose ideal state the question asks for, and places every stated
  // value: the question is that relation's, in a situation it does not
  // hold for.
  bool excluded_placed_all = false;
  // The candidate relations that give the asked quantity and are set aside
  // for a situation they exclude that the question states.
  std::vector<const Relation*> excluded;
};

// One Reading per candidate formula relation (among the first 40
// candidates) that can read the question, and the notes on what no formula
// relation reads; beside them the partial readings of the relations that
// give the asked quantity but cannot read all of it. `best_score` is not
// used.
FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const std::vector<ScoredEntry>& candidates, float best_score);
// The same with the unit after each number of `tokens`, their question
// words and the limits they state (read_stated_limits) read already, and,
// when given, the context phrases that stand in them (as
// read_question_facts takes them).
FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const UnitsAfterNumbers& units, const std::vector<std::string>& words,
                              const StatedLimits& limits, const std::vector<ScoredEntry>& candidates,
                              float best_score, const std::vector<SituationPhraseAt>* situation_phrases = nullptr);

}  // namespace vo
