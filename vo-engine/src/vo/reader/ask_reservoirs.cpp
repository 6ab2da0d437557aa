#include "vo/reader/ask_reservoirs.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// How many words before a value stated after "at" its clause of heat is
// read back for ("is discharged by a Carnot engine to the atmosphere at").
constexpr std::size_t kHeatClauseWords = 10;

// The word of HEAT_PLACE_PREPOSITIONS that `w` is, as the table writes it
// (it outlives the question's words); "by" for any other word.
std::string_view heat_preposition(std::string_view w) {
  const auto at = std::find(HEAT_PLACE_PREPOSITIONS.begin(), HEAT_PLACE_PREPOSITIONS.end(), w);
  return at == HEAT_PLACE_PREPOSITIONS.end() ? std::string_view("by") : *at;
}

// The device a question names, by the way it moves heat: an engine takes
// heat in at its hot reservoir; a heat pump that heats and a refrigerator,
// freezer or air conditioner (or a heat pump said to cool) take it in at
// their cold one, and differ in which side their surroundings are.
enum class HeatDevice { none, engine, heating, cooling };

HeatDevice heat_device(std::span<const Token> tokens) {
  // The first letters of the words of a device: a word of another letter is
  // passed at once (every word of the question passes here, often more than
  // once a question).
  static const std::array<bool, 256> first_letters = [] {
    std::array<bool, 256> out{};
    out[static_cast<unsigned char>('p')] = true;
    for (std::string_view w : HEAT_RAISING_DEVICES) out[static_cast<unsigned char>(w.front())] = true;
    for (std::string_view w : HEAT_ENGINE_WORDS) out[static_cast<unsigned char>(w.front())] = true;
    for (std::string_view w : COOLING_DEVICE_WORDS) out[static_cast<unsigned char>(w.front())] = true;
    return out;
  }();
  bool raising = false, engine = false, heat_pump = false, cooling = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].text.empty() ||
        !first_letters[static_cast<unsigned char>(tokens[i].text.front())])
      continue;
    const std::string& w = tokens[i].text;
    const bool pump = (w == "pump"sv || w == "pumps"sv) && i > 0 && tokens[i - 1].text == "heat"sv;
    heat_pump = heat_pump || pump;
    raising = raising || pump || in_word_class(HEAT_RAISING_DEVICES, w);
    cooling = cooling || in_word_class(HEAT_RAISING_DEVICES, w) || in_word_class(COOLING_DEVICE_WORDS, w);
    engine = engine || in_word_class(HEAT_ENGINE_WORDS, w);
  }
  if (raising == engine) return HeatDevice::none;
  if (engine) return HeatDevice::engine;
  return heat_pump && !cooling ? HeatDevice::heating : HeatDevice::cooling;
}

std::optional<std::string_view> reservoir_of(HeatDevice device, bool intake) {
  if (device == HeatDevice::none) return std::nullopt;
  return intake != (device != HeatDevice::engine) ? std::string_view("hot") : std::string_view("cold");
}

// What a heat word says of the way heat goes for the device.
enum class HeatWord { none, intake, rejection, giving, given, space_heated, space_cooled };

bool is_word(std::span<const Token> tokens, std::size_t i) { return i < tokens.size() && tokens[i].kind == TokenKind::Word; }

HeatWord heat_word(std::span<const Token> tokens, std::size_t i) {
  if (!is_word(tokens, i)) return HeatWord::none;
  const std::string& w = tokens[i].text;
  // "its exhaust gases", "the discharge": a bare verb form after a
  // determiner is a noun.
  if (i > 0 && is_word(tokens, i - 1) && is_determiner(tokens[i - 1].text) && !w.ends_with("s") && !w.ends_with("ed") &&
      w != "source"sv && w != "sink"sv)
    return HeatWord::none;
  if (in_word_class(HEAT_INTAKE_WORDS, w)) return HeatWord::intake;
  if (in_word_class(HEAT_REJECTION_WORDS, w)) return HeatWord::rejection;
  if (in_word_class(HEAT_GIVING_VERBS, w)) {
    // "gives off heat", "gives up heat to a river".
    if (is_word(tokens, i + 1) && in_word_class(GIVING_OFF_PARTICLES, tokens[i + 1].text))
      return HeatWord::rejection;
    // "heat is supplied at 600 K", "is supplied with heat": given to the
    // thing the clause is about; "has supplied" is the active voice.
    if (in_word_class(HEAT_GIVEN_PARTICIPLES, w) &&
        !(i > 0 && is_word(tokens, i - 1) && in_word_class(PERFECT_AUXILIARIES, tokens[i - 1].text)))
      return HeatWord::given;
    return HeatWord::giving;
  }
  if (in_word_class(SPACE_HEATING_VERBS, w)) return HeatWord::space_heated;
  if (in_word_class(SPACE_COOLING_VERBS, w)) return HeatWord::space_cooled;
  return HeatWord::none;
}

// Whether the word at `i` names the device itself ("the engine", "it",
// "a heat pump").
bool names_device(std::span<const Token> tokens, std::size_t i) {
  if (!is_word(tokens, i)) return false;
  const std::string& w = tokens[i].text;
  return in_word_class(HEAT_DEVICE_NOUNS, w) ||
         ((w == "pump"sv || w == "pumps"sv) && i > 0 && is_word(tokens, i - 1) && tokens[i - 1].text == "heat"sv);
}


// A clause that says where heat goes, as read around a place (a value
// stated after "at", or the asked quantity): the verb of heat, the
// preposition that ties the place to it ("to", "into", "from", "by") and
// whether what follows the preposition is the device itself.
struct HeatClause {
  HeatWord verb = HeatWord::none;
  std::string_view preposition;
  bool to_device = false;
  bool heat = false;
};

// The way heat goes at the clause's place: true when the device takes heat
// in there; nothing when the clause does not say.
std::optional<bool> taken_in(const HeatClause& c, HeatDevice device) {
  const std::string_view p = c.preposition;
  if (p == "to"sv || p == "into"sv || p == "from"sv) {
    const bool from = p == "from"sv;
    // "heat is supplied to it at 600 K", "rejected from the engine at 300 K".
    if (c.to_device) return (c.heat || c.verb != HeatWord::none) ? std::optional<bool>(!from) : std::nullopt;
    // "rejects heat to a river at 12 °C", "draws heat from outside air":
    // what the device does.
    const bool device_acts = c.verb == HeatWord::intake || c.verb == HeatWord::rejection ||
                             c.verb == HeatWord::giving || c.verb == HeatWord::given;
    if (device_acts) return from;
    return std::nullopt;
  }
  if (p == "by"sv) {
    // "heat is rejected by the engine at 300 K": the device's own verb.
    if (c.to_device) {
      if (c.verb == HeatWord::intake) return true;
      if (c.verb == HeatWord::rejection || c.verb == HeatWord::giving || c.verb == HeatWord::given) return false;
      return std::nullopt;
    }
    // "heat supplied by a furnace at 900 K", "absorbed by a river at 12 °C".
    if (c.verb == HeatWord::giving || c.verb == HeatWord::given) return true;
    if (c.verb == HeatWord::intake) return false;
    return std::nullopt;
  }
  switch (c.verb) {
    case HeatWord::intake: return true;
    case HeatWord::rejection: return false;
    // "a heat pump delivers heat at 35 °C".
    case HeatWord::giving: return false;
    // "heat is supplied at 600 K": to an engine, which takes it in; a heat
    // pump is what supplies heat, at its hot side; of a refrigerator the
    // words do not say.
    case HeatWord::given:
      if (device == HeatDevice::engine) return true;
      if (device == HeatDevice::heating) return false;
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<std::string_view> reservoir_of_clause(const HeatClause& c, HeatDevice device) {
  if (device == HeatDevice::none) return std::nullopt;
  if (c.verb == HeatWord::space_heated) return std::string_view("hot");
  if (c.verb == HeatWord::space_cooled) return std::string_view("cold");
  const std::optional<bool> intake = taken_in(c, device);
  if (!intake) return std::nullopt;
  return reservoir_of(device, *intake);
}

// Whether the words from `from` up to `to` (not included) name the device.
bool names_device_in(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to && k < tokens.size(); ++k)
    if (names_device(tokens, k)) return true;
  return false;
}

}  // namespace

std::optional<std::string_view> reservoir_taking(std::span<const Token> tokens, bool intake) {
  return reservoir_of(heat_device(tokens), intake);
}

std::optional<std::string_view> reservoir_named(std::span<const Token> tokens, std::string_view word) {
  if (in_word_class(HEAT_INTAKE_WORDS, word)) return reservoir_taking(tokens, true);
  if (in_word_class(HEAT_REJECTION_WORDS, word)) return reservoir_taking(tokens, false);
  return std::nullopt;
}

bool is_heat_way_word(std::string_view word) {
  return word != "source"sv && word != "sink"sv &&
         (in_word_class(HEAT_INTAKE_WORDS, word) || in_word_class(HEAT_REJECTION_WORDS, word) ||
          in_word_class(HEAT_GIVING_VERBS, word));
}

std::optional<std::string_view> reservoir_of_surroundings(std::span<const Token> tokens, std::string_view word) {
  if (!in_word_class(AMBIENT_WORDS, word)) return std::nullopt;
  switch (heat_device(tokens)) {
    case HeatDevice::engine:
    case HeatDevice::heating: return std::string_view("cold");
    case HeatDevice::cooling: return std::string_view("hot");
    default: return std::nullopt;
  }
}

// Which reservoir a temperature stated after "at" belongs to by the way heat
// goes there ("rejects heat to a river at 10 °C", "a heat source at 900
// K", "heat is supplied to it at 600 K"): the clause before the value is
// read back to its verb of heat. The preposition nearest the value ties it
// to the verb: heat that goes "to" or "into" a place other than the device
// leaves the device there, heat "from" such a place comes into it, and
// "to the engine" or "from the engine" turn that round; "by" names who
// gives or takes it. Without a preposition the verb and its voice say it.
std::optional<std::string_view> reservoir_by_heat_flow(std::span<const Token> tokens, std::size_t position) {
  if (position < 2 || tokens[position - 1].kind != TokenKind::Word || tokens[position - 1].text != "at"sv)
    return std::nullopt;
  const HeatDevice device = heat_device(tokens);
  if (device == HeatDevice::none) return std::nullopt;
  HeatClause c;
  std::size_t place_end = position - 1;  // the words of the place end here
  for (std::size_t i = position - 1, words = 0; i-- > 0 && words < kHeatClauseWords; ++words) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) break;
    const std::string& w = t.text;
    const HeatWord verb = heat_word(tokens, i);
    if (verb != HeatWord::none) {
      c.verb = verb;
      break;
    }
    if (in_word_class(HEAT_NOUNS, w)) c.heat = true;
    if (in_word_class(HEAT_PLACE_PREPOSITIONS, w)) {
      if (c.preposition.empty()) {
        c.preposition = heat_preposition(w);
        c.to_device = names_device_in(tokens, i + 1, place_end);
      }
      place_end = i;
      continue;
    }
    // A word that ends the clause (a mark or number has ended it above).
    if (in_word_class(HEAT_CLAUSE_ENDS, w)) break;
  }
  return reservoir_of_clause(c, device);
}

// The reservoir the clause after the asked quantity names ("At what
// temperature is heat supplied to it?", "the outside air from which it
// extracts heat", "the house it heats"), read as a stated value's: the
// first verb of heat in the asking sentence after `from`, and the
// preposition that ties the asked place to it, before the verb ("from
// which") or after it ("supplied to it").
std::optional<std::string_view> reservoir_of_asked_clause(std::span<const Token> tokens, std::size_t from) {
  const HeatDevice device = heat_device(tokens);
  if (device == HeatDevice::none) return std::nullopt;
  std::size_t end = from;
  while (end < tokens.size() && !is_mark_in(tokens[end], ".?!;")) ++end;
  HeatClause c;
  std::size_t verb = end;
  for (std::size_t i = from; i < end; ++i)
    if (const HeatWord w = heat_word(tokens, i); w != HeatWord::none) {
      c.verb = w;
      verb = i;
      break;
    }
  if (verb == end) return std::nullopt;
  for (std::size_t i = from; i < end; ++i) {
    if (!is_word(tokens, i)) continue;
    const std::string& w = tokens[i].text;
    if (in_word_class(HEAT_NOUNS, w)) c.heat = true;
    if (i == verb || !in_word_class(HEAT_PLACE_PREPOSITIONS, w)) continue;
    // "from which": the asked place itself.
    std::size_t object_end = i + 1;
    while (object_end < end && is_word(tokens, object_end) && !is_connector_word(tokens[object_end].text) &&
           heat_word(tokens, object_end) == HeatWord::none)
      ++object_end;
    if (c.preposition.empty()) {
      c.preposition = heat_preposition(w);
      c.to_device = names_device_in(tokens, i + 1, object_end);
    }
  }
  return reservoir_of_clause(c, device);
}

// Which end of a pair "between X and Y" the value at `position` is: 1 for X,
// 2 for Y, 0 when it is neither (the other end stands in the same sentence,
// right after "and" or right after "between").
int between_end(std::span<const Token> tokens, std::size_t position) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word) return 0;
  const std::string& before = tokens[position - 1].text;
  // "between" right before the value, or before a few words that name the
  // pair ("between radii of 0.1 m and 0.15 m", "between two thermal
  // reservoirs at 600 K and 350 K").
  auto after_between = [&](std::size_t p) {
    for (std::size_t i = p, words = 0; i-- > 0 && words <= 4; ++words) {
      if (tokens[i].kind != TokenKind::Word) return false;
      if (tokens[i].text == "between"sv) return true;
      if (tokens[i].text != "of"sv && tokens[i].text != "at"sv && is_connector_word(tokens[i].text)) return false;
    }
    return false;
  };
  if (before != "and"sv && after_between(position)) {
    for (std::size_t i = position + 1;
         i < tokens.size() && !ends_sentence(tokens[i]) && i <= position + kMaxUnitTokens + 2; ++i)
      if (word_opens_number(tokens, i, "and")) return 1;
  } else if (before == "and"sv) {
    for (std::size_t i = position - 1; i-- > 0 && !ends_sentence(tokens[i]) && i + kMaxUnitTokens + 3 >= position;)
      if (tokens[i].kind == TokenKind::Number) return after_between(i) ? 2 : 0;
  }
  return 0;
}

}  // namespace vo
