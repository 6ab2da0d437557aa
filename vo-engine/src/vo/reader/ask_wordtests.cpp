#include "vo/reader/ask_wordtests.hpp"

#include <algorithm>
#include <array>

#include "vo/core/text.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"

namespace vo {

namespace {

// Whether a character is a "-" or an apostrophe, the marks that cut a word
// into pieces or leave it: most words hold neither and are read whole. (A
// loop over a short word's characters costs less than a search for either
// of two marks, which looks the pair up once for every character.)
constexpr auto is_piece_mark = [](char c) { return c == '-' || c == '\''; };

constexpr std::size_t kMaxHeadWords = 8;
constexpr std::size_t kMaxQualifierWords = 6;

// Whether the part of a question from `start` opens with a value's name: a
// word followed by "=" or by a number ("T = 25 °C", "T 25 °C").
bool states_values(std::span<const Token> tokens, std::size_t start) {
  if (start + 1 >= tokens.size() || tokens[start].kind != TokenKind::Word) return false;
  const Token& next = tokens[start + 1];
  return next.kind == TokenKind::Number || (next.kind == TokenKind::Mark && next.raw == "="sv);
}

}  // namespace

bool is_starter_word(std::string_view w) { return in_word_class(STARTER_WORDS, w); }
bool is_request_word(std::string_view w) { return in_word_class(REQUEST_WORDS, w); }
bool is_collection_word(std::string_view w) {
  static const SortedWords<COLLECTION_WORDS.size()> sorted(COLLECTION_WORDS);
  return sorted.contains(w);
}
bool is_content_word(std::string_view w) { return !is_stop_word(w) && !is_collection_word(w); }
bool is_telling_piece(std::string_view w) { return is_telling_word(w) && !is_collection_word(w); }
bool disregarded_from(const std::vector<std::string>& words, std::size_t end) {
  constexpr std::array<std::string_view, 4> disregarded = {"neglected", "ignored", "disregarded", "omitted"};
  // "with friction losses neglected": the nouns of the loss after the
  // phrase ("with friction") are of the loss that is left out.
  while (end < words.size() && !loss_subject_noun(words[end]).empty()) ++end;
  if (end < words.size() && std::find(disregarded.begin(), disregarded.end(), words[end]) != disregarded.end())
    return true;
  return end + 1 < words.size() && words[end] == "being"sv && words[end + 1] == "negligible"sv;
}

namespace {

// Whether a word of departure stands right before `from` or one word
// earlier ("far from", "deviates strongly from").
[[gnu::noinline]] bool departs_before(const std::vector<std::string>& words, std::size_t from) {
  constexpr std::array<std::string_view, 8> departing = {"far",     "deviates",  "deviate", "deviating",
                                                         "departs", "departing", "depart",  "different"};
  const auto departs = [&](std::size_t k) {
    return std::find(departing.begin(), departing.end(), words[k]) != departing.end();
  };
  return departs(from - 1) || (from >= 2 && departs(from - 2));
}

}  // namespace

bool denies_situation_at(const std::vector<std::string>& words, std::size_t at, std::size_t end) {
  if (at == 0 || at > words.size()) return false;
  if (words[at - 1] == "not"sv) return true;
  if (at >= 2 && ((words[at - 2] == "rather"sv && words[at - 1] == "than"sv) ||
                  (words[at - 2] == "instead"sv && words[at - 1] == "of"sv)))
    return true;
  // "far from ideal-gas behaviour", "deviates strongly from ideal-gas
  // behaviour": a word of departure before "from", with at most one word
  // between.
  if (at >= 2 && words[at - 1] == "from"sv) return departs_before(words, at - 1);
  // "above the laminar limit": the bound of the situation ("limit",
  // "range") that the flow is past ("above", "beyond", "clear of").
  constexpr std::array<std::string_view, 5> bounds = {"limit", "range", "regime", "threshold", "region"};
  constexpr std::array<std::string_view, 7> past = {"above", "beyond", "past", "outside", "over", "exceed", "exceeds"};
  if (end >= words.size() || std::find(bounds.begin(), bounds.end(), words[end]) == bounds.end() || at < 3 ||
      words[at - 1] != "the"sv)
    return false;
  const std::string_view before = words[at - 2];
  return std::find(past.begin(), past.end(), before) != past.end() ||
         (before == "of"sv && (words[at - 3] == "clear"sv || words[at - 3] == "out"sv));
}

namespace {

// "which" after a preposition that follows a word ("a liquid in which the
// pressure is ...") opens a relative clause: it asks for nothing. One that
// opens its sentence ("At which temperature ...?") asks.
bool is_relative_which(std::span<const Token> tokens, std::size_t i) {
  return tokens[i].text == "which"sv && i > 1 && tokens[i - 1].kind == TokenKind::Word &&
         is_connector_word(tokens[i - 1].text) && tokens[i - 2].kind == TokenKind::Word;
}

}  // namespace

std::vector<std::pair<std::string, std::size_t>> multipliers_in(std::span<const Token> tokens) {
  std::vector<std::pair<std::string, std::size_t>> out;
  std::size_t index = 0;           // of the token's first piece among the question words
  std::string_view before;         // the word token before, as written in lower case
  std::vector<std::string> pieces;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    // A word without "-" or an apostrophe is its one piece: read in place.
    if (std::none_of(t.text.begin(), t.text.end(), is_piece_mark)) {
      const std::string_view w = t.text;
      // ("Friction and heat loss are both neglected": a "both" after its
      // verb gathers the subjects named before it and counts nothing.)
      if (!w.empty() &&
          (is_multiplier_word(w) ||
           (is_ordinal(w) && (before == "a"sv || before == "an"sv || before == "one"sv || is_cardinal(before)))) &&
          !(w == "both"sv && (before == "are"sv || before == "were"sv)))
        out.emplace_back(std::string(w), index);
      index += w.empty() ? 0 : 1;
      before = t.text;
      continue;
    }
    pieces.clear();
    append_question_words(t, pieces);
    if (pieces.size() > 1) {
      // A hyphenated number ("two-thirds", "twenty-five") is one; a
      // compound of a number word with another word is an adjective of its
      // own ("double-pipe", "two-phase", "quarter-scale", "half-full",
      // "half-thickness") and no multiplier.
      if (std::all_of(pieces.begin(), pieces.end(), [](const std::string& p) { return is_number_word(p); })) {
        std::string number = pieces.front();
        for (std::size_t k = 1; k < pieces.size(); ++k) number += "-" + pieces[k];
        out.emplace_back(std::move(number), index);
      }
    } else if (pieces.size() == 1) {
      const std::string& w = pieces.front();
      const bool counted = before == "a"sv || before == "an"sv || before == "one"sv || is_cardinal(before);
      if (is_multiplier_word(w) || (is_ordinal(w) && counted)) out.emplace_back(w, index);
    }
    index += pieces.size();
    before = t.text;
  }
  return out;
}

std::vector<bool> number_compound_pieces(std::span<const Token> tokens) {
  std::vector<bool> out;
  out.reserve(tokens.size());
  std::vector<std::string> pieces;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    // (A word with no "-" and no apostrophe is one piece, and no compound:
    // most words, told without cutting them.)
    if (std::none_of(t.text.begin(), t.text.end(), is_piece_mark)) {
      if (!t.text.empty()) out.push_back(false);
      continue;
    }
    pieces.clear();
    append_question_words(t, pieces);
    const bool compound = pieces.size() > 1 &&
                          (is_number_word(pieces.front()) || is_multiplier_word(pieces.front())) &&
                          !std::all_of(pieces.begin(), pieces.end(), [](const std::string& p) { return is_number_word(p); });
    for (std::size_t k = 0; k < pieces.size(); ++k) out.push_back(compound && k > 0);
  }
  return out;
}

bool slash_joins_words(std::span<const Token> tokens, std::size_t i, bool after_number_is_unit) {
  if (i == 0 || i + 1 >= tokens.size() || tokens[i - 1].kind != TokenKind::Word ||
      tokens[i + 1].kind != TokenKind::Word)
    return false;
  const Token& t = tokens[i];
  return t.kind == TokenKind::Mark && t.raw == "/"sv &&
         !(after_number_is_unit && i >= 2 && tokens[i - 2].kind == TokenKind::Number);
}

namespace {

// The position read once for the question being read on this thread.
thread_local const RequestPositionOnce* request_position_once = nullptr;

RequestPosition read_request_word_position(std::span<const Token> tokens) {
  RequestPosition r;
  // "What lift coefficient does a thin airfoil give ...": a request verb
  // after "what", "which" or "how" and an auxiliary of the same sentence is
  // that question's own verb; the question asks with "what".
  bool asked_with_auxiliary = false;
  bool interrogative = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".?!;").find(t.raw[0]) != std::string_view::npos) {
      asked_with_auxiliary = interrogative = false;
      continue;
    }
    if (t.kind != TokenKind::Word) continue;
    if (interrogative && in_word_class(AUXILIARY_WORDS, t.text)) asked_with_auxiliary = true;
    if (!is_request_word(t.text) || is_relative_which(tokens, i)) continue;
    // "What is the enthalpy of the air, which is at 12.8 °C ...?": after a
    // comma, in a sentence that asks already, "which" opens a clause about
    // the noun before it.
    if (interrogative && t.text == "which"sv && i > 0 && is_mark_in(tokens[i - 1], ",")) continue;
    const bool question_word = in_word_class(INTERROGATIVE_WORDS, t.text);
    if (!question_word && asked_with_auxiliary) continue;
    r.position = i;
    if (question_word) {
      interrogative = true;
      asked_with_auxiliary = false;
    }
  }
  r.end = tokens.size();
  for (std::size_t i = r.position + 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".?!;").find(t.raw[0]) != std::string_view::npos) {
      r.end = i;
      break;
    }
  }
  return r;
}

}  // namespace

RequestPositionOnce::RequestPositionOnce(std::span<const Token> tokens)
    : previous_(request_position_once), tokens_(tokens), position_(read_request_word_position(tokens)) {
  request_position_once = this;
}

RequestPositionOnce::~RequestPositionOnce() { request_position_once = previous_; }

RequestPosition request_word_position(std::span<const Token> tokens) {
  const RequestPositionOnce* once = request_position_once;
  if (once && once->tokens_.data() == tokens.data() && once->tokens_.size() == tokens.size()) return once->position_;
  return read_request_word_position(tokens);
}

bool asks_rate_of_heat(std::span<const Token> tokens, const RequestPosition& rp) {
  if (!at_request_word(tokens, rp)) return false;
  bool rate = word_at(tokens, rp.position + 1, "rate");
  bool heat = false;
  for (std::size_t i = rp.position + 1; i < rp.end && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    heat = heat || tokens[i].text == "heat"sv;
    if (in_word_class(PER_WORDS, tokens[i].text) &&
        word_at(tokens, i + 1, "second"))
      rate = true;
  }
  return rate && heat;
}

std::string_view how_far_noun(std::span<const Token> tokens, const RequestPosition& rp) {
  if (!word_at(tokens, rp.position, "how") || !word_at(tokens, rp.position + 1, "far") ||
      rp.position + 2 >= tokens.size() || tokens[rp.position + 2].kind != TokenKind::Word)
    return {};
  for (const auto& [word, noun] : HOW_FAR_NOUNS)
    if (tokens[rp.position + 2].text == word) return noun;
  return {};
}

TokenRange sentence_of(std::span<const Token> tokens, std::size_t i) {
  TokenRange s{i, i + 1};
  while (s.from > 0 && !is_mark_in(tokens[s.from - 1], ".;?!")) --s.from;
  while (s.to < tokens.size() && !is_mark_in(tokens[s.to], ".;?!")) ++s.to;
  return s;
}

bool at_request_word(std::span<const Token> tokens, const RequestPosition& rp) {
  return rp.position < tokens.size() && tokens[rp.position].kind == TokenKind::Word &&
         is_request_word(tokens[rp.position].text);
}

std::vector<std::string> request_sentence_pieces(std::span<const Token> tokens, const RequestPosition& rp) {
  std::vector<std::string> out;
  for (std::size_t i = rp.position + 1; i < rp.end && i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word) append_hyphen_pieces(out, without_apostrophes(tokens[i].text));
  return out;
}

namespace {

// The most letters of the mark of a part of a question ("(iii)", "(b)").
constexpr std::size_t kPartMarkLetters = 4;

// The tokens of a part mark written in brackets at `i` ("(i)", "(b)",
// "(2)"): a number, or a letter or roman numeral of at most
// kPartMarkLetters letters; 0 when none stands there.
std::size_t part_mark_length(std::span<const Token> tokens, std::size_t i) {
  if (i + 2 >= tokens.size() || tokens[i].kind != TokenKind::Mark || tokens[i].raw != "("sv ||
      tokens[i + 2].kind != TokenKind::Mark || tokens[i + 2].raw != ")"sv)
    return 0;
  const Token& mark = tokens[i + 1];
  if (mark.kind == TokenKind::Number) return 3;
  if (mark.kind != TokenKind::Word) return 0;
  const std::string& w = mark.text;
  const bool roman = !w.empty() && w.size() <= kPartMarkLetters && w.find_first_not_of("ivx") == std::string::npos;
  return roman || w.size() == 1 ? 3 : 0;
}

// The most tokens between the auxiliary and the verb of "does a pump
// lose": the machine and the words that qualify it ("a 60 %-efficient
// centrifugal pump").
constexpr std::size_t kLosingSubjectTokens = 8;

// Whether the tokens from `i` say that a machine loses the asked quantity:
// an auxiliary ("does", "will"), a subject that names a machine, and a verb
// of losing ("does a pump lose", "will the motor waste"). A thing that is
// no machine loses what it gives off ("How much heat does the wall
// lose?"), which is the quantity itself.
bool machine_loses(std::span<const Token> tokens, std::size_t i, std::size_t limit) {
  if (i >= limit || tokens[i].kind != TokenKind::Word || !in_word_class(QUESTION_AUXILIARIES, tokens[i].text)) return false;
  bool machine = false;
  for (std::size_t k = i + 1; k < limit && k <= i + kLosingSubjectTokens && !is_mark_in(tokens[k], ".?!;:,"); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    if (in_word_class(LOSING_VERBS, tokens[k].text)) return machine;
    machine = machine || is_machine_word(tokens[k].text);
  }
  return false;
}

}  // namespace

AskedPhrase asked_phrase(std::span<const Token> tokens, std::size_t start, std::size_t end) {
  AskedPhrase out;
  const std::size_t limit = std::min(end, tokens.size());
  std::size_t i = start;
  // Head phase.
  while (i < limit) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) {
      if (!out.head.empty()) break;
      if (t.kind == TokenKind::Number || (t.kind == TokenKind::Mark && (t.raw == "'"sv || t.raw == "%"sv))) {
        ++i;
        continue;
      }
      // "find (i) the power ...", "determine (b) the head": the mark of a
      // part of the question stands before the asked words.
      if (const std::size_t n = part_mark_length(tokens, i); n > 0) {
        i += n;
        continue;
      }
      break;
    }
    std::string w = without_apostrophes(t.text);
    if (out.head.empty()) {
      if (in_word_class(LEADING_FILLER, w)) {
        ++i;
        continue;
      }
    } else if (is_connector_word(w) || in_word_class(SUBJECT_PRONOUNS, w) ||
               is_arrival_verb(w, i + 1 < limit && tokens[i + 1].kind == TokenKind::Word
                                      ? std::string_view(tokens[i + 1].text)
                                      : std::string_view())) {
      // "the head it develops": a pronoun after the asked noun opens a
      // clause about it, no word of its name; so does a verb by which it
      // arrives at a thing ("What power reaches the oil?", "How much power
      // ends up in the water?").
      break;
    }
    out.head.push_back(std::move(w));
    if (out.head.size() == kMaxHeadWords) {
      ++i;
      break;
    }
    ++i;
  }
  // "How much power is lost in the pump?": a participle of a share after
  // "is" makes the asked quantity that share; it is read as a word of its
  // name ("heat lost"), and one no name holds is an asked word the capability
  // does not read.
  if (!out.head.empty() && out.head.size() < kMaxHeadWords && i + 1 < limit && tokens[i].kind == TokenKind::Word &&
      tokens[i + 1].kind == TokenKind::Word && in_word_class(LINK_WORDS, tokens[i].text) && tokens[i].text != "of"sv) {
    if (in_word_class(SHARE_PARTICIPLES, tokens[i + 1].text)) {
      out.head.push_back(tokens[i + 1].text);
      i += 2;
    } else if (i + 3 < limit && in_word_class(CONVERSION_PARTICIPLES, tokens[i + 1].text) &&
               (word_at(tokens, i + 2, "into") || word_at(tokens, i + 2, "to")) && word_at(tokens, i + 3, "heat")) {
      // "is turned into heat", "is converted to heat": lost as well.
      out.head.emplace_back("lost");
      i += 4;
    }
  } else if (!out.head.empty() && out.head.size() < kMaxHeadWords && machine_loses(tokens, i, limit)) {
    // "How much power does a pump lose?": the share the machine loses.
    out.head.emplace_back("lost");
  }
  out.head_end = i;
  if (out.head.size() == kMaxHeadWords) --i;
  // Qualifier phase.
  if (i < limit && in_word_class(QUALIFIER_OPENERS, tokens[i].text)) {
    ++i;
    while (i < limit && out.qualifiers.size() < kMaxQualifierWords && tokens[i].kind == TokenKind::Word) {
      std::string w = without_apostrophes(tokens[i].text);
      ++i;
      if (in_word_class(QUALIFIER_FILLER, w)) continue;
      if (is_connector_word(w)) {
        // "of air moving through the duct": a word in "-ing" after the noun
        // and before a preposition opens a clause that says what the noun
        // does, no word of what the asked quantity is of.
        const std::string& last = out.qualifiers.empty() ? w : out.qualifiers.back();
        if (out.qualifiers.size() >= 2 && w != "of"sv && last.size() >= 6 && last.ends_with("ing"))
          out.qualifiers.pop_back();
        break;
      }
      out.qualifiers.push_back(std::move(w));
    }
  }
  return out;
}

namespace {

// The asked phrase of is_yes_no_question.
AskedPhrase phrase_asked_first(std::span<const Token> tokens, const RequestPosition& rp) {
  if (tokens.empty()) return {};
  if (at_request_word(tokens, rp)) return asked_phrase(tokens, rp.position + 1, rp.end);
  const std::size_t start = heading_end(tokens);
  const Token& first = tokens[start];
  if (first.kind != TokenKind::Word || is_starter_word(first.text)) return {};
  return asked_phrase(tokens, start, rp.end);
}

}  // namespace

std::vector<std::string> is_yes_no_question(std::span<const Token> tokens) {
  if (tokens.empty()) return {};
  return phrase_asked_first(tokens, request_word_position(tokens)).head;
}

TokenRange asked_span(std::span<const Token> tokens) {
  const RequestPosition rp = request_word_position(tokens);
  if (!at_request_word(tokens, rp)) return {};
  TokenRange span{rp.position, asked_phrase(tokens, rp.position + 1, rp.end).head_end};
  // "What plate Reynolds number gives an average skin-friction coefficient
  // of 0.002?": the asked words end at a verb of giving or receiving after
  // them, as the asked quantity's do (cut_at_transfer_verb); the words after
  // it name a stated value, and are no words that ask.
  for (std::size_t i = span.from + 2; i + 1 < span.to; ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i + 1].kind != TokenKind::Word || !is_determiner(tokens[i + 1].text) ||
        !(is_transfer_verb(tokens[i].text) || is_receiving_verb(tokens[i].text)))
      continue;
    // (Only after a word of the asked quantity's name.)
    for (std::size_t k = span.from + 1; k < i; ++k)
      if (tokens[k].kind == TokenKind::Word && !in_word_class(LEADING_FILLER, tokens[k].text) &&
          is_content_word(normalize_word(tokens[k].text))) {
        span.to = i + 1;
        return span;
      }
    break;
  }
  return span;
}

std::vector<std::string> asked_head_words(std::span<const Token> tokens) { return asked_phrase_of(tokens).head; }

std::size_t heading_end(std::span<const Token> tokens) {
  const bool headed = tokens.size() > 2 && tokens[0].kind == TokenKind::Word && tokens[1].kind == TokenKind::Mark &&
                      tokens[1].raw == ":"sv;
  // After a colon that lists values ("NTU: U 300 W/m2K, …") the word before
  // it is the asked one.
  return headed && !states_values(tokens, 2) ? 2 : 0;
}

AskedPhrase asked_phrase_of(std::span<const Token> tokens) {
  if (tokens.empty()) return {};
  return asked_phrase_of(tokens, request_word_position(tokens));
}

AskedPhrase asked_phrase_of(std::span<const Token> tokens, const RequestPosition& rp) {
  if (tokens.empty()) return {};
  const Token& last = tokens.back();
  const bool asks_at_end = last.kind == TokenKind::Mark && last.raw == "?"sv;
  if (!asks_at_end || at_request_word(tokens, rp)) return phrase_asked_first(tokens, rp);
  std::size_t start = tokens.size() - 1;
  while (start > 0) {
    const Token& t = tokens[start - 1];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".;!?:").find(t.raw[0]) != std::string_view::npos)
      break;
    --start;
  }
  // A last part that states values ("T = 25 °C, RH = 60%", "T 25 °C")
  // names no asked quantity: the question asks with its first part.
  if (start == 0 || states_values(tokens, start)) return phrase_asked_first(tokens, rp);
  const Token& first = tokens[start];
  if (first.kind != TokenKind::Word || is_starter_word(first.text)) return {};
  return asked_phrase(tokens, start, tokens.size() - 1);
}

void append_hyphen_pieces(std::vector<std::string>& out, std::string_view word) {
  for (std::string& p : split_pieces(word, '-')) out.push_back(std::move(p));
}

WordSet word_set(std::vector<std::string> words) {
  WordSet out;
  for (auto& w : words) out.insert(std::move(w));
  return out;
}

std::size_t shared_word_count(const WordSet& a, const WordSet& b) {
  if (b.empty()) return 0;
  std::size_t n = 0;
  for (const auto& w : a)
    if (b.count(w)) ++n;
  return n;
}

namespace {

// Whether the token at `i` is a number written with a unit of density.
bool is_density_at(std::span<const Token> tokens, std::size_t i) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Number) return false;
  const std::optional<UnitReading> unit = read_unit_tokens(tokens, i);
  return unit && unit->unit.dimension == mass_length_time(1, -3, 0);
}

}  // namespace

Dimension mass_length_time(int mass, int length, int time) {
  Dimension d;
  d.exponents[Dimension::Mass] = Rational{mass, 1};
  d.exponents[Dimension::Length] = Rational{length, 1};
  d.exponents[Dimension::Time] = Rational{time, 1};
  return d;
}

bool question_names_fluid(std::span<const Token> tokens, std::string_view noun) {
  if (noun.empty()) return false;
  if (is_fluid_word(noun)) return true;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].text != noun) continue;
    std::size_t k = i + 1;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Mark && tokens[k].raw == "("sv) ++k;
    // "glycol (density ...)", "crude 850 kg/m^3", "oil of density 860".
    if (word_at(tokens, k, "density") || word_at(tokens, k, "rho") || is_density_at(tokens, k)) return true;
    if ((word_at(tokens, k, "of") || word_at(tokens, k, "with")) &&
        (word_at(tokens, k + 1, "density") || word_at(tokens, k + 2, "density")))
      return true;
    // "glycol flows", "the slurry is pumped".
    if (word_at(tokens, k, "is") || word_at(tokens, k, "was") || word_at(tokens, k, "being")) ++k;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Word && in_word_class(FLOW_VERBS, tokens[k].text)) return true;
    // "0.05 m^3/s of glycol", "2 kg/s of the glycol".
    std::size_t of = i;
    if (of > 0 && tokens[of - 1].kind == TokenKind::Word && in_word_class(FLUID_LEAD_WORDS, tokens[of - 1].text)) --of;
    // The amount is the number whose unit ends at "of"; a number inside the
    // unit ("m^3/s") is not one.
    if (of >= 1 && word_at(tokens, of - 1, "of"))
      for (std::size_t n = of - 1; n-- > 0 && of - 1 - n <= kMaxUnitTokens + 1;) {
        if (tokens[n].kind != TokenKind::Number) continue;
        const std::optional<UnitReading> unit = read_unit_tokens(tokens, n);
        if (!unit || n + 1 + unit->token_count != of - 1) continue;
        if (unit->unit.dimension == mass_length_time(0, 3, -1) || unit->unit.dimension == mass_length_time(1, 0, -1))
          return true;
        break;
      }
  }
  return false;
}

}  // namespace vo
