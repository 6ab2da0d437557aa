#include "vo/reader/ask_naming_conflict.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_power_destination.hpp"
#include "vo/reader/ask_value_sides.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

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
// beside a Reynolds number over the plate length). `owner`: the word is of
// the thing the value is of, not of its name.
bool names_other_role(const PhraseTables& phrases, const std::string& word, const NamingPhrase& named,
                      const SlotNames& slot, bool owner) {
  const auto uses = phrases.label_uses.find(word);
  if (uses == phrases.label_uses.end()) return false;
  return std::any_of(uses->second.begin(), uses->second.end(), [&](const PhraseTables::LabelUse& u) {
    if (u.head || u.kind != slot.kind || slot.roles.contains(u.role) || !slot.words.contains(u.head_word)) return false;
    // A label of no role ("convection coefficient", "film coefficient")
    // names the quantity without saying which side or end it is of: it
    // names no other role beside a slot that is one side or end of it (the
    // coefficient on the outside).
    if (u.role == "plain"sv && slot.senses != 0) return false;
    // "density of the body" beside "density of the sphere": a slot whose
    // description names its own owner is told only from the roles the
    // model sets beside it.
    if (!slot.owner_words.empty() && !slot.rivals.contains(u.role)) return false;
    // So is a word of the thing the value is of ("air" of "the stagnation
    // temperature of an air stream" names the stream, and the model never
    // sets the air's temperature beside a stagnation temperature).
    if (owner && !slot.rivals.contains(u.role)) return false;
    // Nor does a word beside the phrase's own label where that label is of
    // the slot's role: "the maximum temperature in the wall" is the wall's
    // maximum temperature, not its surface temperature.
    if (named.label && !named.label_tied && named.label->kind == slot.kind && slot.roles.contains(named.label->role) &&
        std::none_of(named.label->words.begin(), named.label->words.end(),
                     [&](const std::string& p) { return normalize_word(p) == word; }))
      return false;
    return std::any_of(named.pieces.begin(), named.pieces.end(),
                       [&](const std::string& p) { return normalize_word(p) == u.head_word; });
  });
}

// The word at `k` of a name's written words with the word before or after
// it, when another quantity of the slot's dimension names the two together
// ("relative roughness" of a relative roughness 0.002 beside a friction
// factor).
std::optional<std::string> described_run(const std::vector<std::string>& written, std::size_t k, const SlotNames& slot,
                                         const OtherQuantityNames& others) {
  if (k > 0 && k < written.size())
    if (std::string run = written[k - 1] + " " + written[k]; others.names_other_pair(slot, run)) return run;
  if (k + 1 < written.size())
    if (std::string run = written[k] + " " + written[k + 1]; others.names_other_pair(slot, run)) return run;
  return std::nullopt;
}

// A substance that flows ("water", "oil", "air") is the fluid or stream a
// slot's own words name ("hot stream outlet temperature", "density of the
// fluid"): the name of the thing, said in other words.
bool names_slot_substance(const SlotNames& slot, const std::string& w) {
  return slot.names_fluid && w != "flow"sv && is_fluid_word(w);
}

// A word of the slot. `senses`: the
// word's senses of QUALIFIER_SENSES (sense_bits); a word of a sense the
// slot's own words name in other words is the slot's too
// ("furnace" beside the hot reservoir, "exit" beside an outlet
// temperature).
bool is_slot_word(const SlotNames& slot, const std::string& w, std::uint32_t senses) {
  return slot.words.contains(w) || names_slot_substance(slot, w) || (senses & slot.senses) != 0;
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

std::uint32_t senses_of(const NamingPhrase& named, std::size_t k);

// Whether a name names only the substance a value is of ("Air", "outdoor
// air in Denver", "the room air"): each content word is a fluid, a word
// that qualifies the fluid after it and heads no quantity's name
// ("outdoor", "room"), or a word of no text of the model ("Denver"); none
// of a qualifier's sense ("HHV", "inlet").
bool names_only_substance(const NamingPhrase& named, const SearchIndex& index) {
  bool fluid = false;
  for (std::size_t k = 0; k < named.content.size(); ++k) {
    const std::string& w = named.content[k];
    if (is_fluid_word(w)) {
      fluid = true;
      continue;
    }
    if (k + 1 < named.content.size() && is_fluid_word(named.content[k + 1]) && !heads_a_label(index.phrases, w) &&
        senses_of(named, k) == 0)
      continue;
    if (index.model_words.contains(w) || senses_of(named, k) != 0) return false;
  }
  return fluid;
}

// Whether `w` is the head noun of the slot's description or of one of its
// labels ("ratio" of "air-fuel ratio"), or the adjective of such a noun
// ("efficient" of "efficiency"): a word that shares all of a long head but
// its last two letters.
bool names_slot_head(const SlotNames& slot, const std::string& w) {
  if (slot.heads.contains(w)) return true;
  return std::any_of(slot.heads.begin(), slot.heads.end(), [&](const std::string& h) {
    return h.size() >= 7 && w.size() >= h.size() - 2 && w.size() <= h.size() && w.compare(0, h.size() - 2, h, 0, h.size() - 2) == 0;
  });
}

// Whether some slot of the capability holds one of `senses` or its
// opposite: only then does a word of that sense ("outer", "initial") tell
// one of its slots from another.
bool capability_tells_sense(const CapabilityNames& names, std::uint32_t senses) {
  std::uint32_t told = senses;
  for (std::uint32_t bits = senses; bits != 0; bits &= bits - 1) {
    const QualifierSense& s = QUALIFIER_SENSES[static_cast<std::size_t>(std::countr_zero(bits))];
    if (const QualifierSense* opposite = sense_named(s.opposite))
      told |= 1u << static_cast<std::size_t>(opposite - QUALIFIER_SENSES.data());
  }
  return std::any_of(names.slots.begin(), names.slots.end(), [&](const SlotNames& slot) { return (slot.senses & told) != 0; });
}

// A word whose only senses to the reader are sides or states
// (SIDE_AND_STATE_SENSES) that no slot of the capability holds, nor their
// opposites ("outer" beside a surface temperature, "initial" beside the
// temperature of the reactants): it says which side or state of a thing the
// value is of, which the capability does not tell apart.
bool untold_sense(const CapabilityNames& names, std::uint32_t senses) {
  if (senses == 0) return false;
  for (std::uint32_t bits = senses; bits != 0; bits &= bits - 1)
    if (!in_word_class(SIDE_AND_STATE_SENSES, QUALIFIER_SENSES[static_cast<std::size_t>(std::countr_zero(bits))].sense))
      return false;
  return !capability_tells_sense(names, senses);
}

// A word of an end of a flow (inlet, outlet) that no slot of the capability
// holds, nor its opposite, beside a slot that no other input shares its
// dimension with: it says where along the flow the value is taken ("the
// static pressure at the exit of a nozzle" beside the one static pressure
// of a stagnation relation), not which quantity it is. (Where another
// input shares it, "hot inlet" beside a reservoir's temperature, the end
// tells a stream from what the slot names.)
bool untold_end(const CapabilityNames& names, const SlotNames& slot, std::string_view target, std::uint32_t senses) {
  static const std::uint32_t ends = sense_bits("inlet") | sense_bits("outlet");
  return senses != 0 && (senses & ~ends) == 0 && !capability_tells_sense(names, senses) &&
         !has_rival_of_dimension(names, slot, target);
}

// Whether `written`, a word as written, is on its own a label of another
// role of the slot's kind that another slot of the capability is of
// ("walls", the surroundings, beside a surface temperature where the
// capability takes both).
bool labels_other_role_alone(const PhraseTables& phrases, const std::string& written, const CapabilityNames& names,
                             const SlotNames& slot) {
  const auto at = phrases.labels_by_first_word.find(written);
  if (at == phrases.labels_by_first_word.end()) return false;
  return std::any_of(at->second.begin(), at->second.end(), [&](std::size_t l) {
    const LabelPhrase& label = phrases.labels[l];
    return label.words.size() == 1 && label.kind == slot.kind && label.role != "plain"sv &&
           !slot.roles.contains(label.role) && std::any_of(names.slots.begin(), names.slots.end(), [&](const SlotNames& other) {
             return &other != &slot && other.kind == slot.kind && other.roles.contains(label.role);
           });
  });
}

// The senses of the k-th content word of a name.
std::uint32_t senses_of(const NamingPhrase& named, std::size_t k) {
  return k < named.senses.size() ? named.senses[k] : sense_bits(named.content[k]);
}

}  // namespace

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

namespace {

// Whether a word of the name is a word of a situation the slot excludes,
// said of the value: a situation said in the first piece of a compound
// qualifies the compound's last word, not the value (the "liquid" of "a
// liquid-filled vat releases 4 mol of CO2").
bool excluded_word(const NamingPhrase& named, const SlotNames& slot, const std::string& w) {
  return slot.excluded_words.contains(w) &&
         std::none_of(named.compounds.begin(), named.compounds.end(),
                      [&](const auto& compound) { return normalize_word(compound.first) == w; });
}

}  // namespace

std::optional<std::string> excluded_qualifier(const NamingPhrase& named, const SlotNames& slot) {
  for (const std::string& w : named.content)
    if (excluded_word(named, slot, w) && !is_slot_word(slot, w)) return w;
  return std::nullopt;
}

namespace {

// The label of the phrase, quoted for a word of it; else the word with its
// neighbour when another quantity's label or description holds the two
// ("relative roughness"); else the word.
std::string quoted_name(const NamingPhrase& named, const SlotNames& slot, const SearchIndex& index,
                        const std::string& w) {
  if (named.label && !named.label_tied)
    for (const std::string& p : named.label->words)
      if (normalize_word(p) == w) return named.label->phrase;
  const auto at = std::find(named.content.begin(), named.content.end(), w);
  if (at != named.content.end())
    if (std::optional<std::string> run = described_run(
            named.written, static_cast<std::size_t>(at - named.content.begin()), slot, index.other_names))
      return *run;
  return w;
}

// Whether the phrase's label, of two words, holds `w` as the name of a
// quantity of another kind that the capability does not use ("the Reynolds
// number is 5e5" beside a drag coefficient).
bool label_names_unused_kind(const NamingPhrase& named, const CapabilityNames& names, const SlotNames& slot,
                             const SearchIndex& index, const std::string& w) {
  const LongestLabel label{named.label, named.label_tied};
  if (!label.label || label.tied || label.label->kind == slot.kind || label.label->words.size() != 2) return false;
  if (std::none_of(label.label->words.begin(), label.label->words.end(),
                   [&](const std::string& p) { return normalize_word(p) == w; }))
    return false;
  if (std::any_of(names.slots.begin(), names.slots.end(),
                  [&](const SlotNames& s) { return s.kind == label.label->kind; }))
    return false;
  return index.other_names.names_other_pair(slot, label.label->words[0] + " " + label.label->words[1]);
}

// "delivers 6 kW to the water" beside a shaft power: where the value goes
// (read before the substance it goes to, "the power delivered to the
// fluid is 3.2 kW") names another role of the slot's kind, unless the
// slot's own words say that what it names goes somewhere in the same way
// ("adds 12 kW to water" beside the heat added to a stream).
bool goes_elsewhere(const NamingPhrase& named, const SlotNames& slot) {
  const LabelPhrase* to = named.destination;
  return to && to->kind == slot.kind && !slot.roles.contains(to->role) && to->role != "plain"sv &&
         !says_how_it_goes(slot, *to);
}

// Whether the name says the extreme (a maximum, a minimum) that the slot is
// ("maximum" of "the maximum wall temperature" beside a maximum
// temperature).
bool names_own_extreme(const NamingPhrase& named, const SlotNames& slot) {
  static const std::uint32_t extreme_senses = sense_bits("maximum") | sense_bits("minimum");
  const std::uint32_t own = slot.senses & extreme_senses;
  if (own == 0) return false;
  for (std::size_t k = 0; k < named.content.size(); ++k)
    if ((senses_of(named, k) & own) != 0) return true;
  return false;
}

// A word of the name, or of the thing it is of, that names another quantity
// than the slot's, quoted; nullopt when no word does.
std::optional<std::string> word_naming_another(const NamingPhrase& named, const CapabilityNames& names,
                                               const SlotNames& slot, std::string_view target,
                                               const SearchIndex& index) {
  const PhraseTables& phrases = index.phrases;
  static const std::uint32_t extreme_senses = sense_bits("maximum") | sense_bits("minimum");
  auto quoted = [&](const std::string& w) { return quoted_name(named, slot, index, w); };
  const bool own_extreme = names_own_extreme(named, slot);
  auto unused_kind = [&](const std::string& w) { return label_names_unused_kind(named, names, slot, index, w); };
  auto other_role_label = [&](const std::string& w) {
    const LabelPhrase* l = named.label_tied ? nullptr : named.label;
    return l && l->kind == slot.kind && slot.rivals.contains(l->role) && !slot.roles.contains(l->role) &&
           std::any_of(l->words.begin(), l->words.end(), [&](const std::string& p) { return normalize_word(p) == w; });
  };
  // "A fitting in the side wall of a tank is 1.5 m below the water surface"
  // beside a depth below the free surface: a slot of no one thing, measured
  // the same way from the thing the value is measured from, takes the
  // distance of whatever stands there; what that is names no other
  // quantity. Measured the other way ("a float 0.5 m above the free
  // surface"), it is no such distance.
  if (slot.owner_words.empty() && !named.measured_from.empty() && !slot.phrases.empty()) {
    const PhraseWords& own = slot.phrases.front();
    const auto place =
        std::find_if(own.begin(), own.end(), [](const std::string& w) { return is_measured_from_word(w); });
    if (place != own.end() && std::any_of(place + 1, own.end(), [&](const std::string& w) {
          return normalize_word(w) == named.measured_from;
        }))
      return *place == "from"sv || named.measured_above == (*place == "above"sv) ? std::nullopt
                                                                                 : std::optional(named.measured_from);
  }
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
      // "a furnace whose walls are at 1000 K" beside a surface temperature:
      // a word written as a label of another quantity ("walls", the
      // surroundings) names it, though its singular is a word of the slot
      // ("wall temperature").
      if (list == &named.content && k < named.written.size() && named.written[k] != w &&
          labels_other_role_alone(phrases, named.written[k], names, slot))
        return named.written[k];
      if (is_slot_word(slot, w, senses)) continue;
      if (untold_end(names, slot, target, senses)) continue;
      // The substance a value is of ("Air at 30 °C", "the air temperature")
      // tells which fluid's quantity it is only where the capability has
      // another slot of the slot's dimension to tell it from; else it is the
      // thing the value belongs to.
      if (is_fluid_word(w) && !has_rival_of_dimension(names, slot, target) && !excluded_word(named, slot, w)) continue;
      const bool other_role = names_other_role(phrases, w, named, slot, list == &named.owner);
      // "The maximum wall temperature" beside a maximum temperature: a word
      // of another role or slot of the quantity beside the slot's own
      // extreme says whose the extreme is ("wall temperature" alone names a
      // surface), not another quantity.
      if (own_extreme && list == &named.content &&
          (other_role || std::any_of(names.slots.begin(), names.slots.end(), [&](const SlotNames& other) {
             return &other != &slot && other.dimension == slot.dimension && other.words.contains(w);
           })))
        continue;
      if (other_role) return quoted(w);
      // The thing the value belongs to is no evidence against the slot.
      if (list == &named.owner) continue;
      // "the outer surface is at 60 °C" beside a surface temperature, "the
      // outer area" beside a heat transfer area.
      if (untold_sense(names, senses)) continue;
      // What another slot's quantity is of names it only through its role:
      // the "air" of "total pressure of the moist air" names no pressure,
      // the "cold" of "temperature of the cold reservoir" does.
      for (const SlotNames& other : names.slots)
        if (&other != &slot && other.symbol != target && other.dimension == slot.dimension && other.words.contains(w) &&
            (!other.owner_words.contains(w) || w == normalize_word(other.role)))
          return quoted(w);
      if (excluded_word(named, slot, w)) return quoted(w);
      // "a higher heating value" or "HHV" beside a lower heating value, "the
      // hot fluid leaves at" beside a hot inlet: the opposite of a qualifier
      // the slot's own words hold.
      if (names_opposite_sense(senses, slot)) return quoted(w);
      // "a maximum heat loss of 150 W", "a minimum velocity of 1.5 m/s"
      // beside a slot that is no extreme: the value is the most or least
      // the quantity takes or may take, not its value (unless the asked
      // words ask that extreme: then it is the limit what is asked follows
      // from). Quoted with the words it qualifies.
      if (list == &named.content && (senses & extreme_senses) != 0 && !named.extreme_asked) {
        std::string run = named.written[k];
        for (std::size_t j = k + 1; j + named.content_after < named.content.size() && j < named.written.size(); ++j)
          run += " " + named.written[j];
        return run;
      }
      // A symbol of the model that is not the slot's ("k 200" beside an
      // effectiveness, "C_hot" beside Cmin).
      // The letter the slot's symbol is written with names it ("h" of h1).
      if (k < named.symbols.size() && !named.symbols[k].empty() &&
          !lower_text(slot.symbol).starts_with(named.symbols[k]))
        return quoted(w);
      // A word of the capability's situation ("Reynolds" of "at this
      // Reynolds number" beside a drag coefficient) is neutral, unless the
      // phrase's label holds it as the name of a quantity of another kind
      // that the capability does not use ("the Reynolds number is 5e5"), or
      // of a role the model sets beside the slot's ("the pipe length is 30
      // m" beside a pipe diameter that the assumptions call a
      // "characteristic length").
      if (names.situation.contains(w) && !unused_kind(w) && !other_role_label(w)) continue;
      // The word as written, or in the singular ("diameters" beside a
      // radius) when it stands before the value (after it, "lifts" is a
      // verb).
      if (k < named.written.size() && (index.other_names.names_other(names, slot, named.written[k]) ||
                                       (named.written[k] != w && k + named.content_after < named.content.size() &&
                                        index.other_names.names_other(names, slot, w))))
        return quoted(w);
      // "motor efficiency" beside a pump efficiency: another word where the
      // slot's own description qualifies its head noun. (Not a word of a
      // machine's rating, "rated power", "nominal power": read as the power
      // the machine takes in, it names no other power. Nor another machine
      // that moves the stream in place of the slot's, "fan efficiency"
      // beside a pump efficiency: that is the machine's own, and whether the
      // relation holds for that machine is a situation, not a name.)
      if (k + 1 < list->size() && !slot.own_qualifier.empty() && (*list)[k + 1] == slot.own_head &&
          !(named.taken_in && k < named.written.size() && in_word_class(RATING_ADJECTIVES, named.written[k])) &&
          !(is_moving_machine(w) && is_moving_machine(slot.own_qualifier)))
        return named.written[k] + " " + named.written[k + 1];
      // A word the model does not know as another quantity's name (a verb,
      // the name of a thing, a word of no text of the model) is neutral.
    }
  }
  return std::nullopt;
}

// "150% theoretical air" beside an air-fuel ratio: a percentage named by
// a word that only qualifies the slot's head noun, without that noun, is
// a share of that other thing. That word, quoted; else nullopt.
std::optional<std::string> share_of_qualified_thing(const NamingPhrase& named, const SlotNames& slot,
                                                    const SearchIndex& index) {
  if (named.percentage && named.content_after > 0 &&
      std::none_of(named.content.begin(), named.content.end(),
                   [&](const std::string& w) { return names_slot_head(slot, w); })) {
    const std::string& last = named.content.back();
    const bool in_phrase = slot.any_phrase([&](const PhraseWords& p) {
      return std::any_of(p.begin(), p.end(), [&](const std::string& w) { return normalize_word(w) == last; });
    });
    if (in_phrase) return quoted_name(named, slot, index, last);
  }
  return std::nullopt;
}

// A slot that is a distance between two things: the word of place of its
// description and the thing after it ("above", "hole" of "height of the
// free surface above the hole"); nullopt for other slots.
struct SlotDistance {
  std::string place;
  std::string from;
};
std::optional<SlotDistance> distance_from_thing(const SlotNames& slot) {
  if (slot.phrases.empty()) return std::nullopt;
  const PhraseWords& own = slot.phrases.front();
  const auto place = std::find_if(std::find(own.begin(), own.end(), "of"), own.end(),
                                  [](const std::string& w) { return is_measured_from_word(w); });
  if (place == own.end() || place + 1 == own.end()) return std::nullopt;
  return SlotDistance{*place, normalize_word(own.back())};
}

// Whether `w` names the thing a slot is measured from (`own`), or a thing of
// a situation its capability's name states ("orifice" beside "Speed of
// efflux from a hole").
bool names_slot_end(const std::string& w, const SlotDistance& own, const CapabilityNames& names,
                    const SearchIndex& index) {
  if (w == own.from) return true;
  const auto at = index.phrases.terms.tags_by_word.find(w);
  return at != index.phrases.terms.tags_by_word.end() &&
         std::any_of(at->second.begin(), at->second.end(),
                     [&](const std::string& t) { return names.name_tags.contains(t); });
}

// A slot that is the quantity of one thing ("depth of the centroid")
// takes a distance measured of another thing only when the question
// measures it from that very thing ("a tap 2.5 m below the free surface"
// for the height of the free surface above the hole): what it is of must
// be a word of the slot or of the capability ("the top edge" is not "the
// centroid"). A slot of no one thing ("depth below the free surface")
// takes the distance of whatever stands there, but for the depth of a
// liquid where the question puts the point in a side. What stands against
// the slot, or nullopt.
std::optional<std::string> distance_of_another_thing(const NamingPhrase& named, const CapabilityNames& names,
                                                     const SlotNames& slot, const SearchIndex& index,
                                                     const WordSet& said) {
  const auto says = [&](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return said.contains(w); });
  };
  // The words that give how deep a liquid stands ("3 m deep", "to a depth
  // of", "filled to", "a level of").
  const auto depth = [](const std::string& w) {
    return w == "deep"sv || w == "depth"sv || w == "height"sv || w == "high"sv || w == "level"sv ||
           w.starts_with("fill");
  };
  // Of a distance measured from nothing, what it is of: the name before the
  // value, else the words the sentence opens with.
  const std::vector<std::string>& of = named.owner.empty() ? named.subject : named.owner;
  // (The thing, not the filling: "a drum of oil is filled 1.5 m deep" is of
  // the drum.)
  const auto thing_of = [&] {
    const auto at = std::find_if(of.rbegin(), of.rend(), [](const std::string& w) { return !w.starts_with("fill"); });
    return at == of.rend() ? of.back() : *at;
  };
  // (A question that puts something in a side or wall, and nothing at the
  // bottom: "the foot of the dam wall", "the deepest point of the side" and
  // the greatest pressure on a wall are at the bottom.)
  const auto side_only = [&] {
    return says({"side", "wall", "face", "panel"}) &&
           !says({"bottom", "base", "floor", "foot", "bed", "deepest", "lowest", "maximum", "greatest", "highest"});
  };
  // A depth, height, level or filling of a thing, measured from nothing, in
  // a question that puts something in a side and nothing at the bottom.
  const auto depth_beside_side = [&] {
    return named.measured_from.empty() && !of.empty() &&
           std::any_of(named.content.begin(), named.content.end(), depth) && side_only();
  };
  if (slot.owner_words.empty()) {
    // "A tank is filled with water to a depth of 3 m. There is a leak in the
    // side wall. What is the gauge pressure at the leak?": the depth a
    // liquid stands to, or its container's, is the depth of the bottom, not
    // of a point the question puts in the side or wall at no stated depth.
    // (A depth of another thing, "a diver 10 m deep beside the dam
    // wall", is that thing's own; a flow's depth is no depth below a
    // surface.)
    const auto below = [](const PhraseWords& p) { return std::find(p.begin(), p.end(), "below") != p.end(); };
    if (!slot.phrases.empty() && below(slot.phrases.front()) && depth_beside_side() &&
        (std::any_of(of.begin(), of.end(), [](const std::string& w) { return in_word_class(LIQUID_WORDS, w); }) ||
         says({"filled", "holds", "holding", "contains", "containing", "full"})))
      return thing_of();
    return std::nullopt;
  }
  // (The thing the slot is measured up from, "the hole" of "the height of
  // the free surface above the hole".)
  const std::optional<SlotDistance> own = distance_from_thing(slot);
  const bool measured_up = own && own->place == "above"sv;
  if (!named.measured_from.empty()) {
    if (auto elsewhere = end_measured_elsewhere(named, names, slot, index)) return elsewhere;
    // (What the distance is of: its own words, else the sentence's opening.)
    const std::vector<std::string>& measured = named.measured_of.empty() ? named.subject : named.measured_of;
    // "A vent hole in a water tank is 15 cm above the water surface": the
    // thing a slot is measured up from, put up from the slot's own thing,
    // stands the other way round.
    if (measured_up && named.measured_above && named.measured_from != own->from &&
        slot.owner_words.contains(named.measured_from)) {
      if (std::any_of(measured.begin(), measured.end(),
                      [&](const std::string& w) { return names_slot_end(w, *own, names, index); }))
        return named.measured_from;
    }
    // "The water level in an open tank is 40 cm below the rim": the thing a
    // slot is measured up from ("the free surface above the hole") put
    // down from another thing is under that thing, which is then no hole
    // under it. (The water level is the free surface, and so is the water
    // itself: "The water in a tank is 30 cm below the rim".)
    if (measured_up && !named.measured_above && named.measured_from != own->from &&
        !slot.owner_words.contains(named.measured_from)) {
      if (std::any_of(measured.begin(), measured.end(), [&](const std::string& w) {
            return w == "level"sv || in_word_class(LIQUID_WORDS, w) ||
                   (w != own->from && w != own->place && slot.owner_words.contains(w));
          }))
        return named.measured_from;
    }
  }
  const bool from_owner = std::any_of(named.content.begin(), named.content.end(),
                                      [&](const std::string& w) { return slot.owner_words.contains(w); });
  if (from_owner) return std::nullopt;
  if (own && named.measured_from.empty() && !of.empty()) {
    // "A water tank is 3 m deep and a small hole is punched in its side":
    // the depth of a tank or of its water is the height of the free surface
    // above a hole in its bottom, not above one the question puts in its
    // side or wall at no stated height. (A depth of the hole itself, "a hole
    // at a depth of 2 m", or of a thing of a situation the capability's name
    // states, "an orifice 2 m deep", is its own; one near the bottom is left
    // as the depth.)
    const auto own_end = [&](const std::string& w) { return names_slot_end(w, *own, names, index); };
    if (measured_up && depth_beside_side() && std::none_of(of.begin(), of.end(), own_end) &&
        std::none_of(named.content.begin(), named.content.end(), own_end))
      return thing_of();
    // "A tank 5 ft in height has a hole at its bottom and contains water":
    // the slot's own measure said of a thing that is neither the slot's
    // thing nor a liquid, nor filled, is that thing's size: the tank's
    // height, not the height of the free surface in it ("A barrel with a
    // height of 1.2 m"). A tank said to be full holds its liquid to its
    // height.
    if (std::find(named.content.begin(), named.content.end(), "height") != named.content.end() &&
        !says({"full", "brim"}) && std::none_of(of.begin(), of.end(), [&](const std::string& w) {
          return slot.owner_words.contains(w) || in_word_class(LIQUID_WORDS, w) || w.starts_with("fill");
        }))
      return of.back();
  }
  // Only words the model knows say what the distance is of: "drilled" of
  // "a hole is drilled 1 m above the floor" is a verb. When none of them is
  // such a word, the distance is still not the slot's, and the thing it is
  // measured from is quoted ("floor"), which is what stands against it.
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
  return std::nullopt;
}

// A compound of the name ("film-wise") whose two words the slot's
// phrases hold in the other order only; nullopt when none is.
std::optional<std::string> compound_in_other_order(const NamingPhrase& named, const SlotNames& slot) {
  for (const auto& compound : named.compounds) {
    // Named apart: a lambda may not capture a structured binding.
    const std::string& a = compound.first;
    const std::string& b = compound.second;
    if (a == b) continue;
    if (slot.any_phrase([&](const PhraseWords& p) { return stands_before(p, b, a) && !stands_before(p, a, b); }))
      return a + "-" + b;
  }
  return std::nullopt;
}

}  // namespace

[[gnu::cold]] std::optional<std::string> end_measured_elsewhere(const NamingPhrase& named, const CapabilityNames& names,
                                                                const SlotNames& slot, const SearchIndex& index) {
  // "A hole 0.5 m above the floor" beside the height of the free surface
  // above the hole: a distance of the thing the slot is measured from (or
  // of a thing of the capability's situation, "an orifice"), the same way
  // as the slot's own ("above"), is that thing's height over something
  // else; the free surface is never above the hole the other way round.
  if (named.measured_from.empty() || slot.owner_words.empty()) return std::nullopt;
  if (const std::optional<SlotDistance> own = distance_from_thing(slot);
      own && named.measured_above == (own->place == "above"sv) && !slot.owner_words.contains(named.measured_from) &&
      !in_word_class(OBJECT_PRONOUNS, named.measured_from)) {
    // (Or a word of a context phrase of a situation the capability's name
    // states: "orifice" beside "Speed of efflux from a hole".)
    const auto of_own_end = [&](const std::vector<std::string>& of) {
      return std::any_of(of.begin(), of.end(),
                         [&](const std::string& w) { return names_slot_end(w, *own, names, index); });
    };
    // ("The hole is 0.4 m above the floor": where no word the model knows
    // names what the distance is of, the thing the sentence opens with may;
    // so it may where the distance is measured from that thing's own part,
    // "A hole is drilled in a water tank 0.4 m above its bottom", which no
    // thing is above.)
    // (Nor does a word of the slot's own measure: "A small hole is at a
    // height of 0.5 m above the floor" is of the hole.)
    const bool of_known = !named.measured_from_its &&
                          std::any_of(named.measured_of.begin(), named.measured_of.end(), [&](const std::string& w) {
                            return index.model_words.contains(w) && (w == own->from || !slot.words.contains(w));
                          });
    if (of_own_end(of_known ? named.measured_of : named.subject) ||
        (named.measured_from_its && of_own_end(named.measured_of)))
      return named.measured_from;
  }
  return std::nullopt;
}

std::optional<std::string> naming_conflict(const NamingPhrase& named, const CapabilityNames& names,
                                           const SlotNames& slot, std::string_view target, const SearchIndex& index,
                                           const WordSet& said) {
  if (goes_elsewhere(named, slot)) return named.destination->phrase;
  // The substance a value is of tells which fluid's quantity it is only
  // where the capability has another slot of the dimension to tell apart.
  // A share of a substance ("50% excess air") is read below.
  if (!named.percentage && !slot.dimension.is_dimensionless() && !has_rival_of_dimension(names, slot, target) &&
      names_only_substance(named, index))
    return std::nullopt;
  if (auto word = word_naming_another(named, names, slot, target, index)) return word;
  if (auto share = share_of_qualified_thing(named, slot, index)) return share;
  if (auto distance = distance_of_another_thing(named, names, slot, index, said)) return distance;
  if (auto compound = compound_in_other_order(named, slot)) return compound;
  // A label of another role of the slot's kind that adds to what the slot
  // names, in the words the question says.
  if (named.label && !named.label_tied && named.label->kind == slot.kind && !slot.roles.contains(named.label->role) &&
      named.label->role != "plain"sv && slot_adds_to(slot, *named.label, said))
    return named.label->phrase;
  return std::nullopt;
}

}  // namespace vo
