// Classes of words the question reader reads by their meaning rather than as
// names: each table below says what its words mean to the reader. They are
// plain English words, the same for every model.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace vo {

// Opposite qualifiers: the two words of a pair name the two ends of one
// contrast, so a quantity qualified by one is not the quantity qualified by
// the other ("a higher heating value" is no lower heating value, "the
// outlet temperature" no inlet temperature). A value named with one word of
// a pair may not fill a slot whose own words hold the other and not it.
// Words are compared normalised (lower case, as normalize_word gives them).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> OPPOSITE_QUALIFIERS = {{
    {"higher", "lower"},
    {"inner", "outer"},
    {"inlet", "outlet"},
    {"upstream", "downstream"},
    {"hot", "cold"},
    {"initial", "final"},
    {"maximum", "minimum"},
    {"max", "min"},
}};

// The opposite of a qualifier of OPPOSITE_QUALIFIERS, if it is one.
inline std::optional<std::string_view> opposite_qualifier(std::string_view w) {
  for (const auto& [a, b] : OPPOSITE_QUALIFIERS) {
    if (w == a) return b;
    if (w == b) return a;
  }
  return std::nullopt;
}

// Verbs by which a thing is said to take in a quantity that goes to it ("What
// power does the water receive?"): the thing before such a verb is where the
// asked quantity goes, as "to the water" says in "power delivered to the
// water". As written, lower case.
inline constexpr std::array<std::string_view, 12> RECEIVING_VERBS = {
    "receive", "receives", "received", "gain",   "gains",   "gained",
    "absorb",  "absorbs",  "absorbed", "get",    "gets",    "acquire"};

inline bool is_receiving_verb(std::string_view w) {
  return std::find(RECEIVING_VERBS.begin(), RECEIVING_VERBS.end(), w) != RECEIVING_VERBS.end();
}

// Verbs of change: "reduced by 20 %", "increased by 10 %". A percentage
// after such a verb and "by" is a share by which the quantity named before
// the verb changes, not a quantity of its own. As written, lower case.
inline constexpr std::array<std::string_view, 18> CHANGE_VERBS = {
    "reduced",   "increased", "decreased", "raised",   "lowered", "cut",
    "reduces",   "increases", "decreases", "raises",   "lowers",  "drops",
    "dropped",   "rises",     "rose",      "falls",    "fell",    "grows"};

inline bool is_change_verb(std::string_view w) {
  return std::find(CHANGE_VERBS.begin(), CHANGE_VERBS.end(), w) != CHANGE_VERBS.end();
}

// Words that name a difference between two states: a slot whose own words
// hold one ("pressure drop", "temperature difference", "head loss") is a
// difference. An end of a range written "from X ... to Y" is a state, never
// such a difference. Normalised.
inline constexpr std::array<std::string_view, 7> DIFFERENCE_WORDS = {"drop",   "difference", "change", "rise",
                                                                    "loss",   "increase",   "decrease"};

}  // namespace vo
