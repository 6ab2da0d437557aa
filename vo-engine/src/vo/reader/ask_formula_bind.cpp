// Binding the values a question states (and the values its wording implies)
// to the input symbols of one formula relation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "vo/core/num.hpp"
#include "vo/core/text.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_naming_conflict.hpp"
#include "vo/reader/ask_value_sides.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_power_destination.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

constexpr float kAssignMargin = 1.25f;
// A value written after a symbol of the relation ("Re = 1000") goes to that
// symbol before any other reading of its words.
constexpr float kNamedSymbolScore = 1000.0f;
// The ends of a range "from X to Y" are the states before and after: the
// first goes to the one input of its dimension for the initial state, the
// second to the one for the final state, before the words around them.
constexpr float kRangeEndScore = 100.0f;

// The input of the value's dimension for the state its range end names,
// when there is exactly one; else nullptr.
const Symbol* range_state_input(const std::vector<const Symbol*>& inputs, const std::vector<const Dimension*>& dims,
                                const StatedValue& v) {
  if (!v.naming.range_end) return nullptr;
  const Symbol* found = nullptr;
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    if (!dims[c] || !(*dims[c] == v.dimension)) continue;
    if (v.naming.range_from ? !is_initial_role(inputs[c]->role) : !is_final_role(inputs[c]->role)) continue;
    if (found) return nullptr;
    found = inputs[c];
  }
  return found;
}

// The doubt for a power placed in a relation of a machine that moves a
// stream (the relation holds the stream's flow rate) when nothing says which
// side of the machine the power is on: the power it takes in or the power
// the fluid gets ("A pump running at 2.2 kW ..."). The other side gives
// another answer, so the reading is not taken on trust, whichever quantity
// is asked and whatever else is stated. The side is said by the thing the
// power goes to ("the power delivered to the water is 7.5 kW"), or a machine
// that takes it in (a verb of using, the machine's rating:
// NamingPhrase::taken_in); by a word of the slot's own ("shaft", "brake",
// "input"); for the power a machine takes in, by a machine that drives it
// ("a 5 kW motor"). Asked for the machine's efficiency, the stated power is
// the one it takes in: only that one gives an efficiency beside the power
// the fluid gets.
std::optional<std::string> power_side_doubt(const StatedValue& v, const SlotNames* slot, const Relation& relation,
                                            std::string_view target, const PhraseTables& phrases) {
  if (!slot || !phrases.kinds_to_fluid.contains(slot->kind) || v.naming.destination ||
      v.naming.taken_in || !(v.dimension == mass_length_time(1, 2, -3)))
    return std::nullopt;
  bool driver = false;
  bool output = false;
  for (const auto* words : {&v.naming.pieces, &v.words_after})
    for (const std::string& w : *words) {
      driver = driver || in_word_class(DRIVING_MACHINES, w);
      output = output || in_word_class(OUTPUT_NAME_WORDS, w);
    }
  if (says_goes_to_fluid(*slot)) {
    // The machine's output ("the useful power of a pump"), where no machine
    // that drives it is named (a motor's output is what the pump takes in).
    if (output && !driver) return std::nullopt;
  } else if (driver) {
    return std::nullopt;
  }
  // (Not the machine's name or the kind's.)
  for (const auto* words : {&v.naming.content, &v.words_after})
    for (const std::string& w : *words)
      if (slot->words.contains(w) && !is_machine_word(w) && w != slot->kind && is_content_word(w)) return std::nullopt;
  if (!moves_stream(relation) || std::any_of(relation.symbols.begin(), relation.symbols.end(), [&](const Symbol& s) {
        return s.name == target && s.kind == "efficiency"sv;
      }))
    return std::nullopt;
  return v.label + " is not said to be the power the machine takes in or the power the fluid gets";
}

// "An aircraft flies at 250 m/s where the speed of sound is 300 m/s": a
// value that no word names and no word places, of a dimension that fits
// several inputs, takes the one input of that dimension left once the
// others are placed, when it is the one such value left and the reading
// is then whole.
void place_last_unnamed(ValueAssignment& assigned, const ScoreMatrix& rows, const QuestionFacts& facts,
                        const std::vector<std::optional<std::string>>& notes, const std::vector<const Symbol*>& inputs,
                        const std::vector<const Dimension*>& dims) {
  for (std::size_t k = 0; k < assigned.open_rows.size(); ++k) {
    const std::size_t r = assigned.open_rows[k];
    const StatedValue& v = facts.values[r];
    if (notes[r] || v.symbol || !v.naming.content.empty() || !v.naming.amount_of_change.empty() ||
        v.naming.fills_no_slot() ||
        std::any_of(rows[r].begin(), rows[r].end(), [](float cell) { return cell != 0.0f; }))
      continue;
    auto same_dimension = [&](std::size_t c) { return dims[c] && *dims[c] == v.dimension; };
    std::size_t fitting = 0;
    for (std::size_t c = 0; c < inputs.size(); ++c)
      if (same_dimension(c)) ++fitting;
    std::optional<std::size_t> column;
    std::size_t open = 0;
    for (std::size_t c : assigned.open_columns)
      if (same_dimension(c)) {
        ++open;
        column = c;
      }
    const std::size_t rivals = static_cast<std::size_t>(
        std::count_if(assigned.open_rows.begin(), assigned.open_rows.end(),
                      [&](std::size_t o) { return o != r && facts.values[o].dimension == v.dimension; }));
    if (fitting < 2 || open != 1 || rivals != 0) continue;
    // Only where it makes the reading whole: every other input is placed or
    // has its default.
    if (std::any_of(assigned.open_columns.begin(), assigned.open_columns.end(),
                    [&](std::size_t c) { return c != *column && !inputs[c]->default_value; }))
      continue;
    assigned.pairs.emplace_back(r, *column);
    assigned.open_rows.erase(assigned.open_rows.begin() + static_cast<std::ptrdiff_t>(k));
    std::erase(assigned.open_columns, *column);
    return;
  }
}

// The relation symbol that a value's written symbol names, if any.
const Symbol* named_relation_symbol(const Relation& relation, const StatedValue& v) {
  if (!v.symbol) return nullptr;
  return named_symbol(*v.symbol, v.spelled_symbol_known, [&](std::string_view w) -> const Symbol* {
    for (const Symbol& s : relation.symbols)
      if (lower_text(s.name) == w) return &s;
    return nullptr;
  });
}

// "thickness L = 4 cm" beside L, the half thickness: the label the value's
// words name is of the slot's kind but another role, and one of the two
// names a fraction of what the other names whole ("half thickness" and
// "thickness", in either order). The words say it is another quantity
// than the slot's, whatever symbol is written before it. Nothing when they
// do not.
const LabelPhrase* label_of_other_share(const NamingPhrase& naming, const SlotNames& slot) {
  const LabelPhrase* label = naming.label;
  if (!label || naming.label_tied || label->kind != slot.kind || label->role == slot.role || label->role == "plain"sv ||
      slot.role == "plain"sv)
    return nullptr;
  // The role's pieces ("half_thickness": half, thickness), each with
  // whether it is a fraction word.
  const auto pieces = [](std::string_view role) {
    std::vector<std::string_view> out;
    for (std::size_t from = 0; from <= role.size();) {
      const std::size_t to = std::min(role.find('_', from), role.size());
      out.push_back(role.substr(from, to - from));
      from = to + 1;
    }
    return out;
  };
  const std::vector<std::string_view> a = pieces(label->role);
  const std::vector<std::string_view> b = pieces(slot.role);
  const auto whole = [](const std::vector<std::string_view>& p) {
    std::vector<std::string_view> out;
    for (std::string_view w : p)
      if (!is_fraction_word(w)) out.push_back(w);
    return out;
  };
  if (whole(a) != whole(b) || a.size() == b.size()) return nullptr;
  return label;
}

// How a doubt names what a value's words name against a slot: quoted where
// the question wrote each of its words ("is named 'thick'"); said as what
// the reader takes it for where it did not ("A pump imparts 7.5 kW to the
// water": "is read as power added to the water"), since a quote of words
// the question never wrote is untrue of it. Only the label of where a
// value goes is read from other words than its own (the receiver after
// "to"); its words are looked for among the value's words, then the
// question's. So is a conduit's length or bore read from where it stands
// ("a 25 m pipe": "is read as the pipe length").
std::string conflict_wording(const std::string& name, const NamingPhrase& naming, const WordSet& said) {
  if (naming.conduit_measure) return " is read as the " + name;
  if (!naming.destination || naming.destination->phrase != name) return " is named '" + name + "'";
  const std::string_view text = name;
  bool written = true;
  for (std::size_t from = 0; written && from < text.size();) {
    const std::size_t to = std::min(text.find(' ', from), text.size());
    const std::string_view w = text.substr(from, to - from);
    from = to + 1;
    if (std::find(naming.written.begin(), naming.written.end(), w) != naming.written.end() ||
        std::find(naming.pieces.begin(), naming.pieces.end(), w) != naming.pieces.end())
      continue;
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, std::string(w));
    written = std::all_of(pieces.begin(), pieces.end(), [&](const std::string& piece) {
      const std::string n = normalize_word(piece);
      return !is_content_word(n) || said.contains(n);
    });
  }
  if (written) return " is named '" + name + "'";
  // ("is said to go to 'the water'": the receiver the label ends with, in
  // the question's own words.)
  if (const std::size_t to = name.find(" to "); to != std::string::npos) {
    const std::string receiver = name.substr(to + 4);
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, receiver);
    if (std::all_of(pieces.begin(), pieces.end(), [&](const std::string& piece) {
          for (std::size_t from = 0; from < piece.size();) {
            const std::size_t end = std::min(piece.find(' ', from), piece.size());
            const std::string n = normalize_word(piece.substr(from, end - from));
            from = end + 1;
            if (is_content_word(n) && !said.contains(n)) return false;
          }
          return true;
        }))
      return " is said to go to '" + receiver + "'";
  }
  return " is read as " + name;
}

// The input whose symbol is the written symbol with a digit after it ("h"
// of h1 and h2) and whose side is the side the value's words say, when
// exactly one of the inputs so written is of that side.
const Symbol* sided_symbol(const std::vector<const Symbol*>& inputs, const std::vector<const SlotNames*>& slots,
                           const StatedValue& v) {
  const std::string_view side = named_side(v.naming);
  if (side.empty()) return nullptr;
  const Symbol* found = nullptr;
  std::size_t written = 0;
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    const std::string name = lower_text(inputs[c]->name);
    if (name.size() != v.symbol->word.size() + 1 || !name.starts_with(v.symbol->word) ||
        !std::isdigit(static_cast<unsigned char>(name.back())))
      continue;
    ++written;
    if (slots[c] && slot_side(*slots[c]) == side) {
      if (found) return nullptr;
      found = inputs[c];
    }
  }
  return written >= 2 ? found : nullptr;
}

// The word that names a value, the last content word of its name but the
// target's head noun ("attack" of "an angle of attack of 4"), when it tells the target's quantity apart
// in its own description (not its head noun, which names the kind) and is a
// word of none of the input slots: the value is stated for the asked
// quantity itself. A word of a situation the relation requires names the
// thing the question is about, not the quantity ("A pump delivers 6 kW"
// beside the pump head).
std::optional<std::string> word_of_target_only(const Relation& relation, const NamingPhrase& naming,
                                               const SlotNames* target, const std::vector<const SlotNames*>& inputs) {
  if (!target || target->phrases.empty() || naming.content.empty()) return std::nullopt;
  const PhraseWords& own = target->phrases.front();
  // The last word of the name that is not the target's head noun.
  auto last = std::find_if(naming.content.rbegin(), naming.content.rend(),
                           [&](const std::string& c) { return !target->heads.contains(c); });
  if (last == naming.content.rend()) return std::nullopt;
  const std::string& w = *last;
  // The tests in order of cost, the situation's words last. (Normalising
  // keeps an ASCII word's first letter: a word that starts otherwise is
  // another.)
  const auto is_w = [&](const std::string& d) {
    if (!d.empty() && static_cast<unsigned char>(d[0]) < 0x80 && d[0] != w[0]) return false;
    return normalize_word(d) == w;
  };
  if (target->heads.contains(w) || !is_content_word(w) || std::none_of(own.begin(), own.end(), is_w) ||
      std::any_of(inputs.begin(), inputs.end(), [&](const SlotNames* s) { return s && s->words.contains(w); }))
    return std::nullopt;
  const bool situation = std::any_of(relation.requires_tags.begin(), relation.requires_tags.end(), [&](const std::string& t) {
    const std::vector<std::string> pieces = split_pieces(t, '_');
    return std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return normalize_word(p) == w; });
  });
  if (situation) return std::nullopt;
  // A word of the target's kind names the kind, not the target ("pressure"
  // of a pressure drop): a pressure is no pressure drop.
  const std::vector<std::string> kind = split_pieces(target->kind, '_');
  if (std::any_of(kind.begin(), kind.end(), [&](const std::string& p) { return normalize_word(p) == w; }))
    return std::nullopt;
  return w;
}

// The label the value's name holds when it names another kind of quantity
// than the target's and holds `word`, else nullptr.
const LabelPhrase* other_kind_label(const NamingPhrase& naming, const std::string& word, const SlotNames& target) {
  const LabelPhrase* label = naming.label;
  if (!label || naming.label_tied || label->kind == target.kind) return nullptr;
  const bool holds = std::any_of(label->words.begin(), label->words.end(),
                                 [&](const std::string& l) { return normalize_word(l) == word; });
  return holds ? label : nullptr;
}

std::string joined_words(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// "operates between 250 K and 300 K" beside a cold and a hot reservoir,
// "between radii of 5 and 8 cm" beside an inner and an outer radius: of the
// two ends of a pair "between X and Y" of one quantity, the smaller goes to
// the one input of its dimension that names the lesser end of a contrast,
// and the larger to the one that names the other end, before the words
// around them. Gives the input for the value in row `r`, or nullptr.
const Symbol* between_input(const std::vector<const Symbol*>& inputs, const std::vector<const Dimension*>& dims,
                            const std::vector<const SlotNames*>& slots, const QuestionFacts& facts, std::size_t r) {
  const StatedValue& v = facts.values[r];
  if (v.naming.between == 0) return nullptr;
  // The other end: the value next to it on the side "between" says.
  const std::size_t other = v.naming.between == 1 ? r + 1 : r - 1;
  if (other >= facts.values.size() || facts.values[other].naming.between == v.naming.between ||
      facts.values[other].naming.between == 0 || !(facts.values[other].dimension == v.dimension) ||
      !(v.si != facts.values[other].si))
    return nullptr;
  const bool smaller = v.si < facts.values[other].si;
  const Symbol* found = nullptr;
  // Inner and outer tell two sizes apart (radii, diameters, areas), not two
  // temperatures: the inner surface of a wall may be the hotter or the
  // colder.
  const bool sized = v.dimension == mass_length_time(0, 1, 0) || v.dimension == mass_length_time(0, 2, 0);
  for (const QualifierSense& lesser : QUALIFIER_SENSES) {
    if (!lesser.lesser || (lesser.sense == "inner"sv && !sized)) continue;
    const QualifierSense* greater = sense_named(lesser.opposite);
    const Symbol* low = nullptr;
    const Symbol* high = nullptr;
    std::size_t lows = 0, highs = 0;
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      if (!dims[c] || !(*dims[c] == v.dimension) || !slots[c]) continue;
      const bool l = slots[c]->holds_sense(lesser), h = greater && slots[c]->holds_sense(*greater);
      if (l && !h) {
        low = inputs[c];
        ++lows;
      } else if (h && !l) {
        high = inputs[c];
        ++highs;
      }
    }
    if (lows != 1 || highs != 1) continue;
    if (found) return nullptr;  // two contrasts order them: no one reading
    found = smaller ? low : high;
  }
  return found;
}

// The relation's inputs (every symbol but the asked one), the slots' words
// prepared with the index, and each input's dimension when its kind is a
// kind of the pack (null when not), from its slot when it has one.
struct InputColumns {
  const CapabilityNames* names = nullptr;
  std::vector<const Symbol*> inputs;
  std::vector<const SlotNames*> slots;
  std::vector<const Dimension*> dims;
};

InputColumns input_columns(const Pack& pack, const SearchIndex& index, const Relation& relation,
                           std::string_view target) {
  InputColumns out;
  out.names = index.names_of(relation.key);
  for (const auto& s : relation.symbols)
    if (s.name != target) out.inputs.push_back(&s);
  out.slots.reserve(out.inputs.size());
  for (const Symbol* s : out.inputs) out.slots.push_back(out.names ? out.names->slot(s->name) : nullptr);
  out.dims.reserve(out.inputs.size());
  for (std::size_t c = 0; c < out.inputs.size(); ++c) {
    if (out.slots[c] && out.slots[c]->kind == out.inputs[c]->kind) {
      out.dims.push_back(out.slots[c]->kind_known ? &out.slots[c]->dimension : nullptr);
      continue;
    }
    const Kind* k = pack.find_kind(out.inputs[c]->kind);
    out.dims.push_back(k ? &k->dim : nullptr);
  }
  return out;
}

// The inputs of the value's dimension it may fill: one the model fills by
// default only when its words name it ("moist air at 30 °C" beside the
// reference temperature fits the dry-bulb temperature alone).
std::size_t inputs_it_may_fill(const InputColumns& cols, const StatedValue& v) {
  std::size_t fitting = 0;
  for (std::size_t c = 0; c < cols.dims.size(); ++c)
    if (cols.dims[c] && *cols.dims[c] == v.dimension &&
        (!cols.inputs[c]->default_value || v.symbol || (cols.slots[c] && names_slot(v.naming, *cols.slots[c]))))
      ++fitting;
  return fitting;
}

// Whether a share is the ratio an input's own words write ("Cmin is 40 % of
// Cmax" beside Cmin/Cmax).
bool share_is_an_input_ratio(const InputColumns& cols, const StatedValue& v) {
  return !v.naming.fraction_of.empty() && std::any_of(cols.inputs.begin(), cols.inputs.end(), [&](const Symbol* s) {
           return share_is_slot_ratio(v.naming, s->desc);
         });
}

// Whether some input of the relation is a temperature.
bool takes_temperature(const InputColumns& cols) {
  return std::any_of(cols.dims.begin(), cols.dims.end(), [](const Dimension* d) { return d && is_temperature(*d); });
}

// The doubt that sets a value aside from every input, whatever input it
// might fill, by what its own words say of it; nullopt when none does.
std::optional<std::string> value_set_aside(const Relation& relation, std::string_view target,
                                           const SlotNames* target_slot, const InputColumns& cols,
                                           const StatedValue& v, const Symbol* named, std::size_t fitting,
                                           bool ratio) {
  // "15 % less than 0.04 m^3/s": the value before a change the question
  // states is no input's value.
  if (auto doubt = changed_doubt(v.naming, v.label)) return doubt;
  // "Air flows at 30 m/s. What is the dynamic pressure at half that
  // speed?": a value its multiple restates fills no slot where the
  // relation has one input of its dimension, which is the multiple's.
  // (Beside two, "a hot reservoir at 800 K and a cold one at half that
  // temperature", it keeps its own.)
  if (!v.naming.restated_by.empty() && !named && fitting < 2)
    return v.label + " is not the value at '" + v.naming.restated_by + "', which this reader does not work out";
  if (auto doubt = unread_unit_doubt(v.naming, v.label);
      doubt && (!celsius_without_degree_unit(v.naming.unread_unit) || takes_temperature(cols)))
    return doubt;
  if (auto doubt = part_doubt(v.naming, v.label)) return doubt;
  // "A wall 3 m by 4 m": a side of a face fills no one length.
  if (!v.side_of.empty()) return v.label + " is a side of '" + v.side_of + "', which this reader does not work out";
  // (A share said to be lost is read by the inputs: "wastes 30 % of its
  // input".) A share that is an input's ratio goes to that input.
  if (auto doubt = v.naming.lost || ratio ? std::nullopt : share_doubt(v.naming, v.label)) return doubt;
  // "an angle of attack of 4" when the angle of attack is asked: a value
  // whose name holds a word of the asked symbol that no input of the
  // relation has is stated for the asked quantity itself. That is a
  // contradiction, not a value of another input: it fills none.
  if (!named && !v.symbol)
    if (auto word = word_of_target_only(relation, v.naming, target_slot, cols.slots)) {
      // "specific heat 880 J/(kg*K)" when a heat rate is asked: the word
      // is one of a label of another kind of quantity, which the value
      // is, and which no input here takes.
      if (const LabelPhrase* label = other_kind_label(v.naming, *word, *target_slot)) {
        if (std::none_of(cols.slots.begin(), cols.slots.end(),
                         [&](const SlotNames* s) { return s && s->kind == label->kind; }))
          return v.label + " is named '" + joined_words(label->words) + "', which this capability does not take";
        return std::nullopt;
      }
      return v.label + " is named '" + *word + "'" + std::string(kNamedAsAsked) + std::string(target);
    }
  return std::nullopt;
}

// Whether the value may not fill input `c` of its dimension, by what its
// words say of that input or of its slot. When it may not and `note` is
// empty, the doubt that says why goes there (when there is one to say).
bool input_refuses_value(const SearchIndex& index, std::string_view target, const QuestionFacts& facts,
                         const InputColumns& cols, std::size_t c, const StatedValue& v, const Symbol* named,
                         std::optional<std::string>& note) {
  const Symbol* input = cols.inputs[c];
  const SlotNames* slot = cols.slots[c];
  // "the water flowing inside the pipe ... 500 W/(m^2*K)", "Steam flows
  // in a pipe with h = 3000 W/(m^2*K)" beside the coefficient on the
  // outside: a value of one side fills no slot of the other, whatever
  // symbol it is written with.
  // "at section 2 the speed is 5 m/s" beside v1 and v2: a value of one
  // of two numbered states fills no input of the other.
  if (v.naming.numbered_state != 0 && !input->name.empty() && (input->name.back() == '1' || input->name.back() == '2') &&
      static_cast<std::size_t>(input->name.back() - '0') != v.naming.numbered_state)
    return true;
  if (slot && side_conflict(v.naming, *slot)) {
    if (!note) note = side_doubt(v.label, v.naming, input->name, input->desc);
    return true;
  }
  // "enters a duct heater at 15 °C": a value of one end of a range or of a
  // stated process fills no input of the state at its other end.
  if (v.naming.range_end && (v.naming.range_from ? is_final_role(input->role) : is_initial_role(input->role)))
    return true;
  // "A hole 1.5 m above the floor of a tank whose surface is 5 m above
  // the floor": a length measured from the thing another is measured
  // from fills no slot whose words do not name that thing; the
  // distance between what the two place is their difference.
  if (!named && !v.naming.reference_shared.empty() && !(slot && slot->words.contains(v.naming.reference_shared))) {
    if (!note) {
      const auto other = std::find_if(facts.values.begin(), facts.values.end(), [&](const StatedValue& o) {
        return o.position == v.naming.reference_shared_with;
      });
      note = v.label + " is measured from '" + v.naming.reference_shared + "', as " +
             (other == facts.values.end() ? std::string("another length") : other->label) +
             " is, which this reader does not subtract";
    }
    return true;
  }
  if (named && slot) {
    if (const LabelPhrase* other = label_of_other_share(v.naming, *slot)) {
      if (!note) note = v.label + " is named '" + joined_words(other->words) + "', which is not " + input->name;
      return true;
    }
  }
  // "wastes 30 % of its input": a share said to be lost is not an
  // efficiency.
  if (v.naming.lost && slot && slot->kind == "efficiency"sv) {
    if (!note) note = v.label + " is a share said to be lost, not " + input->name;
    return true;
  }
  // A slot the model fills by default (a reference state, a
  // constant) takes a stated value only when its words or symbol
  // name it: "Air at 35 °C" is no reference temperature.
  if (!named && input->default_value && !(slot && names_slot(v.naming, *slot))) return true;
  // A value named as the asked quantity is stated for the target
  // itself: it fills no input whose words do not name it so.
  if (!named && v.names_asked && !(slot && names_slot(v.naming, *slot))) {
    if (!note) note = v.label + " is named as the asked quantity, not as " + input->name;
    return true;
  }
  if (!named && slot) {
    // "the pump consumes 11 kW": what the machine takes in is no power
    // that goes to the fluid.
    if (v.naming.taken_in && index.phrases.kinds_to_fluid.contains(slot->kind) && says_goes_to_fluid(*slot)) {
      if (!note) note = v.label + " is the power the machine takes in, not " + input->name;
      return true;
    }
    // "The electric motor of a water pump draws 4.5 kW": what the driving
    // machine takes in is no power of the machine it drives.
    if (!v.naming.taken_in_by_driver.empty() && index.phrases.kinds_to_fluid.contains(slot->kind)) {
      if (!note) note = v.label + " is the power the " + v.naming.taken_in_by_driver + " takes in, not " + input->name;
      return true;
    }
    // "A reservoir is 10 m deep at the dam": how deep a thing is, is the
    // depth of its bottom, no depth of a point within it that its words do
    // not name (the centroid of a gate in the dam's face).
    if (!v.words_after.empty() && v.words_after.front() == "deep"sv && slot->words.contains("centroid") &&
        std::none_of(v.phrase_words.begin(), v.phrase_words.end(),
                     [](const PhraseWord& w) { return w.word == "centroid"; })) {
      if (!note) note = v.label + " is named 'deep', which is not " + input->name;
      return true;
    }
    if (auto reason = stated_as_no_quantity(v.naming, *slot)) {
      if (!note) note = v.label + " is " + *reason + ", not " + input->name;
      return true;
    }
    if (auto name = naming_conflict(v.naming, *cols.names, *slot, target, index, facts.said)) {
      if (!note) note = v.label + conflict_wording(*name, v.naming, facts.said) + ", which is not " + input->name;
      return true;
    }
  }
  return false;
}

// The scores of the value in row `r` for each input (`row`), and the doubt
// that sets it aside (`note`, `unit_note`). Returns whether the value is
// written after a symbol of another capability only, which fills no input
// here.
bool score_value(const SearchIndex& index, const Relation& relation, std::string_view target,
                 const SlotNames* target_slot, const QuestionFacts& facts, const InputColumns& cols, std::size_t r,
                 std::vector<float>& row, std::optional<std::string>& note, std::optional<std::string>& unit_note) {
  const StatedValue& v = facts.values[r];
  const std::vector<const Symbol*>& inputs = cols.inputs;
  const std::vector<const SlotNames*>& slots = cols.slots;
  const std::vector<const Dimension*>& dims = cols.dims;
  const std::size_t fitting = inputs_it_may_fill(cols, v);
  // "SYM = v" with SYM a symbol of the relation binds only to SYM; to
  // none when SYM is the asked one or a symbol of another capability
  // only.
  const Symbol* named = named_relation_symbol(relation, v);
  // "h = 30 W/(m^2*K) on the outside" beside h1 and h2: the letter of
  // two symbols of the relation, told apart by the side it is said of.
  if (!named && v.symbol) named = sided_symbol(inputs, slots, v);
  if (!named && v.symbol && v.known_symbol) return true;
  const bool ratio = share_is_an_input_ratio(cols, v);
  if ((note = value_set_aside(relation, target, target_slot, cols, v, named, fitting, ratio))) return false;
  const Symbol* range_state = named ? nullptr : range_state_input(inputs, dims, v);
  const Symbol* between_state = named ? nullptr : between_input(inputs, dims, slots, facts, r);
  // The slots of the value's dimension its name names without a
  // conflict: when only one of several is named so, the name places
  // the value there ("the absolute pressure 2 m below the surface is
  // 121 kPa" beside the pressure at the surface).
  std::size_t named_by_words = 0;
  std::size_t named_column = 0;
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    // A value whose unit was read short ("a heat transfer coefficient
    // of 600 W/(m^2*K)", whose unit reads as "W") and whose words name
    // a slot of another dimension: the slot stays a need, and the doubt
    // says why the value is not in it (when no other slot's words tell
    // more).
    if (v.unit_cut && dims[c] && !(*dims[c] == v.dimension) && !named && !v.symbol && slots[c] && !unit_note &&
        names_slot(v.naming, *slots[c]))
      unit_note = v.label + " is named as " + inputs[c]->name + ", but its unit is read only as far as '" +
                  v.label.substr(v.label.find(' ') + 1) + "'";
    if (!dims[c] || !(*dims[c] == v.dimension)) continue;
    if (named && named != inputs[c]) continue;
    // The unit read short is no measure of what the value is: only its
    // words or its symbol place it.
    if (v.unit_cut && !named && !(slots[c] && names_slot(v.naming, *slots[c]))) continue;
    if (input_refuses_value(index, target, facts, cols, c, v, named, note)) continue;
    if (!named && slots[c] && (names_slot(v.naming, *slots[c]) || side_agrees(v.naming, *slots[c]))) {
      ++named_by_words;
      named_column = c;
    }
    row[c] = named ? kNamedSymbolScore
                   : (slots[c] ? phrase_match_score(v.phrase_words, slots[c]->match_words, index.idf) : 0.0f) +
                         (fitting == 1 ? kOnlyFitBonus : 0.0f) + (range_state == inputs[c] ? kRangeEndScore : 0.0f) +
                         (between_state == inputs[c] ? kRangeEndScore : 0.0f);
  }
  if (!named && fitting > 1 && named_by_words == 1) row[named_column] += kOnlyFitBonus;
  return false;
}

// The open values that are open for their unit alone (`unread_units`): a
// value whose words set it aside (a note) is not counted; and whether some
// open value has the dimension of an input or of the target
// (`open_value_fits`).
void read_open_values(const Pack& pack, const Relation& relation, std::string_view target, const QuestionFacts& facts,
                      const InputColumns& cols, const ValueAssignment& assigned,
                      const std::vector<std::optional<std::string>>& notes, FormulaBinding& out) {
  if (assigned.open_rows.empty()) return;
  const Symbol* target_symbol = relation.find_symbol(target);
  const Kind* target_kind = target_symbol ? pack.find_kind(target_symbol->kind) : nullptr;
  // Two values read whole of one dimension that no symbol of the relation
  // has but a quantity of the model has ("at 100 kPa ... to 800 kPa" beside
  // a volume change, two speeds beside a Mach number) state a pair of a
  // quantity the relation does not use: they are open because the question is about another relation, not
  // because of their units, and no value then counts as open for its unit.
  std::vector<const Dimension*> whole_misfits;
  bool misfit_pair = false;
  std::size_t open = 0;
  for (std::size_t r : assigned.open_rows) {
    const StatedValue& v = facts.values[r];
    const bool fits =
        (target_kind && target_kind->dim == v.dimension) ||
        std::any_of(cols.dims.begin(), cols.dims.end(), [&](const Dimension* d) { return d && *d == v.dimension; });
    if (fits) out.open_value_fits = true;
    if (notes[r] || v.span == 0) continue;
    const bool model_kind = std::any_of(pack.kinds.begin(), pack.kinds.end(),
                                        [&](const auto& entry) { return entry.second.dim == v.dimension; });
    if (!v.unit_cut && !fits && model_kind) {
      misfit_pair = misfit_pair || std::any_of(whole_misfits.begin(), whole_misfits.end(),
                                               [&](const Dimension* d) { return *d == v.dimension; });
      whole_misfits.push_back(&v.dimension);
    }
    if (v.unit_cut || !fits) ++open;
  }
  out.unread_units = misfit_pair ? 0 : open;
}

// The inputs no value fills that the question must give: those the model
// does not fill by default, and those whose default the question's tags
// rule out.
void add_needed_inputs(const InputColumns& cols, const QuestionFacts& facts, const BoundInputs& bound,
                       FormulaBinding& out) {
  for (const Symbol* s : cols.inputs) {
    if (bound.count(s->name)) continue;
    if (!s->default_value) {
      out.needs.push_back(s->name);
      continue;
    }
    if (facts.tags.empty()) continue;
    for (const auto& tag : s->default_value->unless) {
      if (facts.tags.count(tag)) {
        out.needs.push_back(s->name);
        break;
      }
    }
  }
}

}  // namespace

FormulaBinding bind_what_fits(const Pack& pack, const SearchIndex& index, const Relation& relation,
                              std::string_view target, const QuestionFacts& facts, BindCount count) {
  const InputColumns cols = input_columns(pack, index, relation, target);
  const std::vector<const Symbol*>& inputs = cols.inputs;
  const std::vector<const SlotNames*>& slots = cols.slots;

  ScoreMatrix rows(facts.values.size(), std::vector<float>(inputs.size(), 0.0f));
  std::uint64_t named_elsewhere = 0;
  std::vector<std::optional<std::string>> notes(facts.values.size());
  std::vector<std::optional<std::string>> unit_notes(facts.values.size());
  if (!facts.values.empty() && !inputs.empty() && !pack.kinds.empty()) {
    const SlotNames* target_slot = cols.names ? cols.names->slot(target) : nullptr;
    for (std::size_t r = 0; r < facts.values.size(); ++r)
      if (score_value(index, relation, target, target_slot, facts, cols, r, rows[r], notes[r], unit_notes[r]))
        ++named_elsewhere;
  }

  ValueAssignment assigned = assign_values(rows, kAssignMargin);
  place_last_unnamed(assigned, rows, facts, notes, inputs, cols.dims);
  // "An orifice 3 m above the floor of a tank holding water 5 m deep":
  // where a value measures the thing a slot is measured from from somewhere
  // else, the question places that thing apart, and no other value is the
  // slot's distance by its kind alone; one measured from a thing the slot
  // names is ("2 m below the water surface and 1 m above the floor").
  if (cols.names && std::any_of(assigned.open_rows.begin(), assigned.open_rows.end(),
                                [&](std::size_t r) { return !facts.values[r].naming.measured_from.empty(); }))
    std::erase_if(assigned.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
      const SlotNames* slot = slots[pair.second];
      if (!slot || slot->owner_words.contains(facts.values[pair.first].naming.measured_from)) return false;
      const bool apart = std::any_of(assigned.open_rows.begin(), assigned.open_rows.end(), [&](std::size_t r) {
        const NamingPhrase& named = facts.values[r].naming;
        return !named.measured_from.empty() && end_measured_elsewhere(named, *cols.names, *slot, index).has_value();
      });
      if (apart) {
        assigned.open_rows.push_back(pair.first);
        assigned.open_columns.push_back(pair.second);
      }
      return apart;
    });
  FormulaBinding out;
  out.unplaced = assigned.open_rows.size();
  out.named_elsewhere = named_elsewhere;
  for (std::size_t r : assigned.open_rows) {
    if (notes[r] || unit_notes[r]) out.doubts.push_back(notes[r] ? *notes[r] : *unit_notes[r]);
    const NamingPhrase& n = facts.values[r].naming;
    if (!n.changed_later_by.empty() || !n.restated_by.empty() || !n.whole_taken_in_part.empty())
      out.open_value_changed = true;
    if (count == BindCount::OpenForExcluded && std::any_of(slots.begin(), slots.end(), [&](const SlotNames* slot) {
          return slot && excluded_qualifier(n, *slot);
        }))
      ++out.open_for_excluded;
  }
  read_open_values(pack, relation, target, facts, cols, assigned, notes, out);
  BoundInputs bound;
  for (const auto& [r, c] : assigned.pairs) bind_input(bound, inputs[c]->name, InputValue::text(facts.values[r].label));
  for (const auto& [r, c] : assigned.pairs)
    if (auto doubt = power_side_doubt(facts.values[r], slots[c], relation, target, index.phrases))
      out.placed_doubts.push_back(std::move(*doubt));

  // Values the wording implies; a stated value always comes first. An entry
  // without a usable number binds nothing.
  for (const ImpliedTerm* e : facts.implied) {
    for (const Symbol* s : inputs) {
      if (s->kind != e->kind || s->role != e->role || bound.count(s->name)) continue;
      bind_input(bound, s->name, InputValue::text(float_repr(e->value) + " " + e->unit));
      break;
    }
  }
  add_needed_inputs(cols, facts, bound, out);
  for (const auto& s : relation.symbols)
    if (auto v = take_input(bound, s.name)) out.inputs.emplace_back(s.name, std::move(*v));
  return out;
}

}  // namespace vo
