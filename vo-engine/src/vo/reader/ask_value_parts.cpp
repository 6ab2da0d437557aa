#include "vo/reader/ask_value_changes.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/core/text.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

// The end of the noun phrase that starts at `k`: a determiner, up to three
// words, and a value with its unit among them ("its volume", "a 20 m^2
// facade", "the 0.08 m^3/s").
std::size_t noun_phrase_end(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t k) {
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) ++k;
  for (std::size_t words = 0; k < tokens.size() && words < 3; ++words) {
    if (tokens[k].kind == TokenKind::Word && (is_determiner(tokens[k].text) || is_measured_from_word(tokens[k].text)))
      break;
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number) {
      const std::optional<UnitReading>& unit = units[k];
      k += 1 + (unit ? unit->token_count : 0);
      continue;
    }
    if (t.kind != TokenKind::Word || is_connector_word(t.text)) break;
    ++k;
  }
  return k;
}

// The words that make the percentage at `position` a share of something
// ("60 % of its volume", "30 % of a 20 m^2 facade"), else empty.
std::string share_words(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                        std::size_t span) {
  const std::size_t after = position + span + 1;
  if (span != 1 || tokens[position + 1].raw != "%"sv) return {};
  // "80 % full", "40 % immersed", "a valve 50 % open", "at 80 % capacity",
  // and "filled to 80 %", "opened to 40 %": a share of the thing's own
  // state, of its capacity or its volume.
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word && !is_determiner(tokens[after].text) &&
      (in_word_class(STATE_WORDS, tokens[after].text) || tokens[after].text == "capacity"sv))
    return written_between(tokens, position, after + 1);
  // ("60 % of its volume" names what the share is of before "filled to".)
  if (word_at(tokens, after, "of")) {
    const std::size_t end = noun_phrase_end(tokens, units, after + 1);
    if (end > after + 1) return written_between(tokens, position, end);
  }
  if (position >= 2 && word_at(tokens, position - 1, "to") && tokens[position - 2].kind == TokenKind::Word &&
      !is_determiner(tokens[position - 2].text) && in_word_class(STATE_WORDS, tokens[position - 2].text))
    return written_between(tokens, position - 2, after);
  return {};
}

// The words that take only a part of the value at `position` (its unit
// `span` tokens long): a share written before it ("30 % of a 20 m^2
// facade", "75 % of the 0.08 m^3/s"), or later in the sentence it opens
// ("Of the 0.08 m^3/s drawn from a well, only 75 % passes"); else empty.
std::string part_taken(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                       std::size_t span) {
  const std::size_t after = position + span + 1;
  // "40 % of the way along a 2 m plate", "halfway up a 10 m column": a
  // point part of the way along a stated length takes only a part of it.
  {
    std::size_t k = position;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && is_determiner(tokens[k - 1].text)) --k;
    if (k >= 2 && word_in(tokens, k - 1, WAY_WORDS)) {
      if (word_in(tokens, k - 2, PART_WAY_WORDS))
        return written_between(tokens, k - 2, noun_phrase_end(tokens, units, k));
      if (k >= 4 && word_at(tokens, k - 2, "way") && word_at(tokens, k - 3, "the") && word_at(tokens, k - 4, "of")) {
        std::size_t from = k - 4;
        if (from >= 2 && tokens[from - 1].raw == "%"sv && tokens[from - 2].kind == TokenKind::Number)
          from -= 2;
        else if (from >= 1 && tokens[from - 1].kind == TokenKind::Word &&
                 (is_multiplier_word(tokens[from - 1].text) || is_number_word(tokens[from - 1].text)))
          from -= from >= 2 && is_article(tokens[from - 2]) ? 2 : 1;
        return written_between(tokens, from, noun_phrase_end(tokens, units, k));
      }
    }
  }
  for (std::size_t k = position; k-- > 0 && position - k <= 2;) {
    if (!word_at(tokens, k, "of")) {
      if (tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) continue;
      break;
    }
    if (k >= 2 && tokens[k - 1].raw == "%"sv && tokens[k - 2].kind == TokenKind::Number)
      return written_between(tokens, k - 2, noun_phrase_end(tokens, units, k + 1));
    // "the midpoint of the 50 m deep water column": the middle of it.
    if (k >= 1 && word_in(tokens, k - 1, MIDDLE_WORDS)) {
      const std::size_t from = k >= 2 && tokens[k - 2].kind == TokenKind::Word && is_determiner(tokens[k - 2].text)
                                   ? k - 2
                                   : k - 1;
      return written_between(tokens, from, noun_phrase_end(tokens, units, k + 1));
    }
    // "Half of a 2 m^2 plate", "two-thirds of the 3 m^3 tank", "a third of
    // 45 m".
    if (k >= 1 && tokens[k - 1].kind == TokenKind::Word &&
        (is_multiplier_word(tokens[k - 1].text) || is_number_word(tokens[k - 1].text))) {
      const std::size_t from = k >= 2 && is_article(tokens[k - 2]) ? k - 2 : k - 1;
      return written_between(tokens, from, noun_phrase_end(tokens, units, k + 1));
    }
    if (k == 0 || is_mark_in(tokens[k - 1], ".;:"))
      for (std::size_t i = after; i + 1 < tokens.size(); ++i) {
        if (ends_sentence(tokens[i])) break;
        if (tokens[i].kind == TokenKind::Number && tokens[i + 1].raw == "%"sv)
          return written_between(tokens, k, after) + " ... " + written_between(tokens, i, i + 2);
      }
    break;
  }
  return {};
}

ExtentLine extent_line_of(std::string_view word) {
  if (in_word_class(VERTICAL_EXTENT_WORDS, word)) return ExtentLine::vertical;
  if (in_word_class(ALONG_EXTENT_WORDS, word)) return ExtentLine::along;
  if (in_word_class(ACROSS_EXTENT_WORDS, word)) return ExtentLine::across;
  if (in_word_class(THROUGH_EXTENT_WORDS, word)) return ExtentLine::through;
  return ExtentLine::none;
}

bool is_extent_along(const NamingPhrase& named, ExtentLine line) {
  bool other_extent = false;
  for (const std::string& piece : named.pieces) {
    const ExtentLine of = extent_line_of(piece);
    if (of == line || (line == ExtentLine::any && (of == ExtentLine::vertical || of == ExtentLine::along)))
      return true;
    other_extent = other_extent || of != ExtentLine::none;
  }
  // A length no word names ("Water fills a tank to 8 m") is the depth a
  // point up or down it is part of the way along; along or across a thing
  // such a length may be its size across ("a 10 cm pipe").
  return line == ExtentLine::vertical && !other_extent && named.label == nullptr;
}

std::size_t fraction_start(std::span<const Token> tokens, std::size_t i) {
  const std::size_t none = tokens.size();
  if (tokens[i].kind != TokenKind::Word) return none;
  const std::string_view text = tokens[i].text;
  const std::size_t dash = text.rfind('-');
  const std::string_view last = dash == std::string_view::npos ? text : text.substr(dash + 1);
  // (Ordinals end in "th" but "third"; a cheap test first, as every word of
  // the question passes here.)
  const bool fraction = is_fraction_word(last);
  const bool ordinal =
      !fraction && (last.ends_with("th") || last == "third"sv) && is_number_word(last) && !is_multiplier_word(last);
  if (!fraction && !ordinal) return none;
  if (dash != std::string_view::npos) {
    for (std::size_t from = 0; from <= dash;) {
      const std::size_t to = std::min(text.find('-', from), text.size());
      if (!is_number_word(text.substr(from, to - from))) return none;
      from = to + 1;
    }
    return i;
  }
  if (i > 0 && tokens[i - 1].kind == TokenKind::Word && (is_article(tokens[i - 1]) || is_number_word(tokens[i - 1].text)))
    return i - 1;
  return fraction ? i : none;
}

bool valued_after(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t k) {
  const std::size_t end = noun_phrase_end(tokens, units, k);
  for (std::size_t w = k; w < end; ++w)
    if (tokens[w].kind == TokenKind::Number) return true;
  return false;
}

namespace {

// The line of a way word: up and down, along, or either ("between").
ExtentLine way_line(std::string_view way) {
  if (way == "up"sv || way == "down"sv) return ExtentLine::vertical;
  if (way == "between"sv) return ExtentLine::any;
  return ExtentLine::along;
}

// The line of the first extent word among the words from `from` to `to`.
ExtentLine extent_line_in(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k)
    if (tokens[k].kind == TokenKind::Word)
      if (const ExtentLine line = extent_line_of(tokens[k].text); line != ExtentLine::none) return line;
  return ExtentLine::none;
}

}  // namespace

namespace {

// Whether a fraction word and the words of the quantity after it, past
// their determiner ("half", "thickness" of "half its thickness"), hold a
// phrase label of the model
// with the fraction in it ("half thickness").
bool names_own_quantity(const PhraseTables& phrases, const std::string& fraction, const std::vector<std::string>& words) {
  std::vector<std::string> named;
  append_hyphen_pieces(named, fraction);
  const std::size_t fraction_words = named.size();
  for (const std::string& w : words)
    if (!is_determiner(w)) named.push_back(w);
  const LongestLabel label = longest_label(phrases, named);
  if (!label.label || label.tied) return false;
  return std::any_of(label.label->words.begin(), label.label->words.end(), [&](const std::string& w) {
    return std::find(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(fraction_words), w) !=
           named.begin() + static_cast<std::ptrdiff_t>(fraction_words);
  });
}

}  // namespace

std::vector<NamedChange> named_parts(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                     const PhraseTables& phrases) {
  std::vector<NamedChange> out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    // "40 % of the way down a fjord that is 300 m deep": a share of the way
    // along an extent; "with its lower 40 % immersed": a share of a thing's
    // volume under the surface.
    if (t.kind == TokenKind::Number && i + 2 < tokens.size() && tokens[i + 1].raw == "%"sv) {
      const std::size_t j = i + 2;
      if (word_at(tokens, j, "of") && word_at(tokens, j + 1, "the") && word_at(tokens, j + 2, "way") &&
          word_in(tokens, j + 3, WAY_WORDS) && !valued_after(tokens, units, j + 4))
        out.push_back({i, "length", written_between(tokens, i, j + 4), true, way_line(tokens[j + 3].text)});
      else if (word_in(tokens, j, SUBMERGED_WORDS) && !is_measured_from_word(tokens[j].text))
        out.push_back({i, "volume", written_between(tokens, i, j + 1), true});
      else if (word_at(tokens, j, "full") || word_at(tokens, j, "filled"))  // "75 % full"
        out.push_back({i, "length", written_between(tokens, i, j + 1), true, ExtentLine::vertical});
      continue;
    }
    if (t.kind != TokenKind::Word) continue;
    // "a log ... floats partly submerged", "with part of it under water": a
    // share of a thing's volume under the surface that no number states.
    if (in_word_class(UNSTATED_SHARE_WORDS, t.text) && word_in(tokens, i + 1, SUBMERGED_WORDS) &&
        !is_measured_from_word(tokens[i + 1].text)) {
      out.push_back({i, "volume", written_between(tokens, i, i + 2), true});
      continue;
    }
    if (t.text == "part"sv && word_at(tokens, i + 1, "of") &&
        (word_at(tokens, i + 2, "it") || word_at(tokens, i + 2, "them")) && word_in(tokens, i + 3, SUBMERGED_WORDS)) {
      out.push_back({i, "volume", written_between(tokens, i, i + 4), true});
      continue;
    }
    // "a hole at mid-height", "at mid-depth of the lake": the middle of an
    // extent.
    if (t.text.starts_with("mid") && t.text.size() > 3) {
      const std::string_view rest = std::string_view(t.text).substr(t.text[3] == '-' ? 4 : 3);
      if (const ExtentLine line = extent_line_of(rest); line != ExtentLine::none) {
        out.push_back({i, "length", t.raw, true, line});
        continue;
      }
    }
    // "an orifice halfway down", "partway up the column": a point part of
    // the way along an extent whose value is stated elsewhere (with the
    // value right after it, it is read with that value: part_taken).
    // ("halfway between the free surface and the bottom": a point between
    // two ends of an extent the words do not name.)
    if (in_word_class(PART_WAY_WORDS, t.text) &&
        (word_in(tokens, i + 1, WAY_WORDS) || word_at(tokens, i + 1, "between"))) {
      if (!valued_after(tokens, units, i + 2))
        out.push_back({i, "length", written_between(tokens, i, i + 2), true, way_line(tokens[i + 1].text)});
      continue;
    }
    // "the middle of the pipe", "at the midpoint of the plate".
    if (in_word_class(MIDDLE_WORDS, t.text) && word_at(tokens, i + 1, "of")) {
      const std::size_t end = noun_phrase_end(tokens, units, i + 2);
      if (!valued_after(tokens, units, i + 2)) {
        const ExtentLine named = extent_line_in(tokens, i + 2, end);
        out.push_back({i, "length", written_between(tokens, i, end), true,
                       named == ExtentLine::none ? ExtentLine::any : named});
      }
      continue;
    }
    // "three quarters of its volume", "the first quarter of its length",
    // "half the depth": a fraction of a quantity named without a value.
    const std::size_t from = fraction_start(tokens, i);
    if (from == tokens.size()) continue;
    std::size_t j = i + 1;
    const bool of = word_at(tokens, j, "of");
    if (of) ++j;
    // "with two-thirds of it under the surface": a share of a thing's volume.
    if (of && (word_at(tokens, j, "it") || word_at(tokens, j, "them")) && word_in(tokens, j + 1, SUBMERGED_WORDS)) {
      out.push_back({from, "volume", written_between(tokens, from, j + 2), true});
      continue;
    }
    if (j >= tokens.size() || tokens[j].kind != TokenKind::Word ||
        !(of ? is_determiner(tokens[j].text)
             : (tokens[j].text == "its"sv || tokens[j].text == "the"sv || tokens[j].text == "their"sv)))
      continue;
    // "a quarter of the way up from the floor": a point part of the way.
    if (of && word_at(tokens, j, "the") && word_at(tokens, j + 1, "way")) {
      if (word_in(tokens, j + 2, WAY_WORDS) && !valued_after(tokens, units, j + 3))
        out.push_back({from, "length", written_between(tokens, from, j + 3), true, way_line(tokens[j + 2].text)});
      continue;
    }
    const std::size_t end = noun_phrase_end(tokens, units, j);
    if (valued_after(tokens, units, j)) continue;  // a part of a stated value is read with that value
    std::vector<std::string> words;
    for (std::size_t w = j; w < end; ++w)
      if (tokens[w].kind == TokenKind::Word) append_hyphen_pieces(words, without_apostrophes(tokens[w].text));
    // "half its thickness" is the half thickness, a quantity the model
    // names with the fraction ("half thickness"), not a part of one.
    if (names_own_quantity(phrases, t.text, words)) continue;
    if (const ExtentLine line = extent_line_in(tokens, j, end); line != ExtentLine::none) {
      out.push_back({from, "length", written_between(tokens, from, end), true, line});
      continue;
    }
    const LongestLabel label = longest_label(phrases, words);
    if (label.label && !label.tied) {
      out.push_back({from, label.label->kind, written_between(tokens, from, end), true});
      continue;
    }
    // "half the flow": a noun no label reads alone takes the kinds of the
    // labels it opens or heads.
    const std::vector<std::string> kinds =
        words.empty() ? std::vector<std::string>() : kinds_headed_by(phrases, words.back());
    // A part of a thing ("the first half of the tube") takes a part of its
    // extents.
    for (const std::string& kind : kinds)
      out.push_back({from, kind, written_between(tokens, from, end), true,
                     kind == "length"sv ? ExtentLine::any : ExtentLine::none});
    if (kinds.empty() && !label.label)
      out.push_back({from, "length", written_between(tokens, from, end), true, ExtentLine::any});
  }
  return out;
}

namespace {

// The most words between "each" and the value it states ("each with a
// rated power of 3 kW").
constexpr std::size_t kEachWordsBefore = 5;

// Whether several things are counted in the sentence before the token at
// `end` ("four identical heaters", "both pumps", "3 pumps").
bool several_counted_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t from,
                            std::size_t end) {
  for (std::size_t k = from; k < end; ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Word && (in_word_class(SMALL_CARDINALS, t.text) || in_word_class(SEVERAL_WORDS, t.text)))
      return true;
    // "3 pumps": a count is a number with no unit before a plural word.
    if (t.kind == TokenKind::Number && k + 1 < end && tokens[k + 1].kind == TokenKind::Word &&
        tokens[k + 1].text.size() > 3 && tokens[k + 1].text.back() == 's' && !units[k])
      return true;
  }
  return false;
}

// Where the value whose number or unit ends at `k` starts: the number of a
// value whose unit's last token is at `k` (or the number itself, alone);
// else `k + 1`.
std::size_t value_start_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t k) {
  for (std::size_t n = k + 1; n-- > 0 && k - n <= kMaxUnitTokens;) {
    if (tokens[n].kind != TokenKind::Number) continue;
    const std::optional<UnitReading>& unit = units[n];
    if (n + (unit ? unit->token_count : 0) == k) return n;
    break;
  }
  return k + 1;
}

}  // namespace

std::string stated_for_each(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                            std::size_t span) {
  const std::size_t after = position + span + 1;
  std::size_t each = tokens.size();
  std::size_t end = after;
  if (word_at(tokens, after, "each") || word_at(tokens, after, "apiece")) {
    each = after;
    end = after + 1;
  } else {
    // ("each add 15 m of head to 0.02 m^3/s", "each deliver 0.01 m^3/s
    // against 20 m": a value stated before in the verb phrase "each" opens
    // is passed over, its number and unit counting as no word.)
    for (std::size_t k = position, words = 0; k-- > 0 && words <= kEachWordsBefore; ++words) {
      if (const std::size_t value = value_start_before(tokens, units, k); value < k + 1) {
        k = value;
        if (k == 0) break;
        --words;
        continue;
      }
      const Token& t = tokens[k];
      if (t.kind != TokenKind::Word) break;
      if (t.text == "each"sv) {
        each = k;
        break;
      }
      if (t.text == "and"sv || t.text == "which"sv || t.text == "while"sv || t.text == "where"sv) break;
    }
  }
  if (each == tokens.size()) return {};
  const std::size_t first = std::min(each, position);
  if (!several_counted_before(tokens, units, sentence_of(tokens, first).from, first)) return {};
  return written_between(tokens, first, end);
}

bool counts_layers_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position) {
  for (std::size_t k = sentence_of(tokens, position).from; k + 1 < position; ++k) {
    const Token& t = tokens[k];
    const bool count = (t.kind == TokenKind::Word && in_word_class(SMALL_CARDINALS, t.text)) ||
                       (t.kind == TokenKind::Number && !units[k]);
    if (!count) continue;
    // The count's noun: its first plural word within two words after it.
    for (std::size_t n = k + 1; n < position && n <= k + 3; ++n)
      if (tokens[n].kind == TokenKind::Word && in_word_class(LAYER_WORDS, tokens[n].text)) return true;
  }
  return false;
}

bool names_head(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  if (word_in(tokens, after, HEAD_WORDS)) return true;
  if (word_at(tokens, after, "of") && word_in(tokens, after + 1, HEAD_WORDS)) return true;
  return position >= 2 && word_at(tokens, position - 1, "of") && word_in(tokens, position - 2, HEAD_WORDS);
}

bool share_is_slot_ratio(const NamingPhrase& named, std::string_view slot_text) {
  if (named.fraction_of.empty() || !named.changed_later_by.empty() || !named.whole_taken_in_part.empty() ||
      !named.each_of_several.empty() || !named.unread_unit.empty() || slot_text.find('/') == std::string_view::npos)
    return false;
  // The thing the share is of: the last word of "0.05 % of the pipe
  // diameter".
  const std::vector<Token> of = tokenize(named.fraction_of);
  const auto whole = std::find_if(of.rbegin(), of.rend(), [](const Token& t) { return t.kind == TokenKind::Word; });
  if (whole == of.rend()) return false;
  const std::vector<Token> slot = tokenize(slot_text);
  for (std::size_t k = 1; k + 1 < slot.size(); ++k) {
    if (!is_mark_in(slot[k], "/") || slot[k - 1].kind != TokenKind::Word || slot[k + 1].kind != TokenKind::Word) continue;
    const std::string part = normalize_word(slot[k - 1].text);
    if (normalize_word(slot[k + 1].text) == normalize_word(whole->text) &&
        std::find(named.content.begin(), named.content.end(), part) != named.content.end())
      return true;
  }
  return false;
}

std::optional<std::string> share_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.fraction_of.empty()) return std::nullopt;
  return std::string(label) + " is a share of another value ('" + named.fraction_of +
         "'), which this reader does not work out";
}

std::optional<std::string> part_doubt(const NamingPhrase& named, std::string_view label) {
  if (!named.each_of_several.empty())
    return std::string(label) + " is stated for each of several ('" + named.each_of_several +
           "'), which this reader does not combine";
  if (named.whole_taken_in_part.empty()) return std::nullopt;
  return std::string(label) + " is taken only in part ('" + named.whole_taken_in_part +
         "'), which this reader does not work out";
}


std::optional<std::string> changed_doubt(const NamingPhrase& named, std::string_view label) {
  if (!named.bound.empty()) return std::string(label) + " is a limit ('" + named.bound + "'), not the value itself";
  if (named.changed_later_by.empty()) return std::nullopt;
  return std::string(label) + " is changed by '" + named.changed_later_by + "', which this reader does not work out";
}

namespace {

// Which way the change written `words` goes: -1 down ("drops by 300 J/K",
// "goes down by 5 K", "300 K colder"), 1 up, 0 where its words do not say.
int change_direction(std::string_view words) {
  for (std::size_t from = 0; from < words.size();) {
    const std::size_t to = std::min(words.find(' ', from), words.size());
    const std::string w = lower_text(words.substr(from, to - from));
    if (in_word_class(FALLING_CHANGE_WORDS, w)) return -1;
    if (in_word_class(RISING_CHANGE_WORDS, w)) return 1;
    from = to + 1;
  }
  return 0;
}

}  // namespace

std::optional<std::string> stated_as_no_quantity(const NamingPhrase& named, const SlotNames& slot) {
  if (named.amount_of_change.empty() && !named.range_end) return std::nullopt;
  const auto holds_any = [&](const auto& words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return slot.words.contains(std::string(w)); });
  };
  const bool difference = holds_any(DIFFERENCE_WORDS);
  if (!named.amount_of_change.empty() && (named.percentage || !difference))
    return std::string(named.amount_compares ? "the amount of a difference ('" : "the amount of a change ('") +
           named.amount_of_change + "')";
  // "its entropy drops by 300 J/K" beside an entropy change, "the pressure
  // rises by 30 kPa" beside a pressure drop: a change that goes the other
  // way than the slot counts is the slot's value with its sign turned.
  if (!named.amount_of_change.empty()) {
    const bool counts_fall = holds_any(FALL_DIFFERENCE_WORDS);
    const int way = change_direction(named.amount_of_change);
    if (counts_fall != holds_any(RISE_DIFFERENCE_WORDS) && way != 0 && (way < 0) != counts_fall)
      return std::string(way < 0 ? "the amount of a fall" : "the amount of a rise") + " ('" + named.amount_of_change +
             "')";
  }
  if (named.range_end && difference) return "an end of a range from one state to another";
  return std::nullopt;
}

}  // namespace vo
