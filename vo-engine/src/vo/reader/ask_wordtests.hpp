// Word tests over a tokenized question shared by the ask driver and both
// readers: where the request word stands and where its sentence ends, which
// words name the asked quantity, the words of a question, and small word-set
// operations. All comparisons are exact byte comparisons of lower-case texts.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_set>
#include <vector>

#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/units/units.hpp"

namespace vo {

// Whether a word is one of STARTER_WORDS, REQUEST_WORDS or COLLECTION_WORDS
// (search/ask_word_classes.hpp).
bool is_starter_word(std::string_view w);
bool is_request_word(std::string_view w);
bool is_collection_word(std::string_view w);
// Neither a stop word nor a collection word.
bool is_content_word(std::string_view w);
// A content word of at least kTellingWordLength characters.
bool is_telling_piece(std::string_view w);
// Whether the words right before `at` (question words) say that what
// stands at `at` does not hold: "not", "rather than", "instead of"
// ("heated, not cooled", "cooled rather than heated"); or, where the
// situation's words end at `end`, that the flow is past its bounds: "well
// above the laminar limit", "beyond the laminar range", "clear of the
// laminar regime".
bool denies_situation_at(const std::vector<std::string>& words, std::size_t at,
                         std::size_t end = static_cast<std::size_t>(-1));
// Whether the words from `end` on say that what stands right before them
// is left out of account: "neglected", "ignored", "disregarded",
// "omitted", "being negligible" ("with losses neglected", "with friction
// being negligible"), after the nouns of a loss that follow it ("with
// friction losses neglected").
bool disregarded_from(const std::vector<std::string>& words, std::size_t end);

// The multipliers and fractions in words of a question, as (word, index of
// its first piece among question_words): the words of is_multiplier_word
// (search/ask_word_classes.hpp),
// an ordinal after "a", "an", "one" or a cardinal ("a third"), and a
// hyphenated word all of whose pieces are number words, kept whole
// ("two-thirds"). A hyphenated compound of a number word with another word
// ("double-pipe", "two-phase", "quarter-scale", "half-full") is no
// multiplier.
std::vector<std::pair<std::string, std::size_t>> multipliers_in(std::span<const Token> tokens);

// Per question word (as question_words gives them), whether it is a piece
// after the first of a hyphenated word that a number or multiplier word
// leads and that is no hyphenated number ("pipe" of "double-pipe", "phase"
// of "two-phase"): such a compound is one adjective of the noun after it,
// and its pieces name nothing alone (a double-pipe heat exchanger is no
// pipe).
std::vector<bool> number_compound_pieces(std::span<const Token> tokens);

// Whether the token at `i` is a "/" between two words that joins them into
// one compound ("fuel/air", "Cmin/Cmax"). With `after_number_is_unit`, a
// slash whose first word stands right after a number is the slash of a unit
// ("2 m/s") and joins nothing; a reader whose words never hold the unit
// read after a number passes false.
bool slash_joins_words(std::span<const Token> tokens, std::size_t i, bool after_number_is_unit);

// position: index of the last word token that is a request word (0 when
// none); end: index of the first mark among ". ? ! ;" after position, or the
// token count.
struct RequestPosition {
  std::size_t position = 0;
  std::size_t end = 0;
};
RequestPosition request_word_position(std::span<const Token> tokens);

// While one stands on a thread, request_word_position of exactly these
// tokens (the same storage and count) gives the position read once when it
// was made: the readers ask for it of the question's tokens many times.
// The tokens must stay unchanged while it stands.
class RequestPositionOnce {
 public:
  explicit RequestPositionOnce(std::span<const Token> tokens);
  ~RequestPositionOnce();
  RequestPositionOnce(const RequestPositionOnce&) = delete;
  RequestPositionOnce& operator=(const RequestPositionOnce&) = delete;

 private:
  friend RequestPosition request_word_position(std::span<const Token> tokens);
  const RequestPositionOnce* previous_;
  std::span<const Token> tokens_;
  RequestPosition position_;
};

// Whether the asking sentence asks for a rate of heat in words that hold no
// label of it: "At what rate is heat lost ...?", "How much heat per second
// ...?", "How much heat does the water take up each second?".
bool asks_rate_of_heat(std::span<const Token> tokens, const RequestPosition& rp);

// The noun "how far" at the request word asks for when a word of place
// follows it ("How far below the surface ...?": "depth"; "how far above":
// "height"), else empty.
std::string_view how_far_noun(std::span<const Token> tokens, const RequestPosition& rp);

// Whether the token at `rp.position` is a request word (false for no tokens).
bool at_request_word(std::span<const Token> tokens, const RequestPosition& rp);

// The words after the request word up to the end of its sentence, without
// apostrophes and cut at "-".
std::vector<std::string> request_sentence_pieces(std::span<const Token> tokens, const RequestPosition& rp);

// Head words (at most 8) and qualifier words (at most 6) of the phrase read
// from `start` up to min(end, token count). Nothing is normalised.
struct AskedPhrase {
  std::vector<std::string> head;
  std::vector<std::string> qualifiers;
  std::size_t head_end = 0;  // the token after the last head word
};
AskedPhrase asked_phrase(std::span<const Token> tokens, std::size_t start, std::size_t end);

// The asked words of a question: the head words of its asked phrase, or
// nothing for a yes/no question or a statement.
std::vector<std::string> is_yes_no_question(std::span<const Token> tokens);

// Tokens [from, to) of a question.
struct TokenRange {
  std::size_t from = 0;
  std::size_t to = 0;
  bool contains(std::size_t i) const { return from <= i && i < to; }
};

// The tokens of the sentence that holds the token at `i`, between the marks
// that end sentences (". ? ! ;").
TokenRange sentence_of(std::span<const Token> tokens, std::size_t i);

// The request word and the head words of the asked phrase after it: the
// words that ask, which never name a stated value. Empty without a request
// word (in "the outlet temperature 350 K" the first words name the value).
TokenRange asked_span(std::span<const Token> tokens);

// The words that name what a question asks for. A question without a
// request word that ends in "?" after an earlier sentence or a colon asks
// with its last part ("... 35 ft of water. Absolute pressure?"): the head
// words of that part, or nothing when it opens with a starter word. A part
// that opens with a value's name ("Dew point: T = 25 °C, RH = 60%?") is no
// asked part. Any other question: is_yes_no_question.
std::vector<std::string> asked_head_words(std::span<const Token> tokens);

// Where a question without a request word starts asking: after a lone word
// and a colon that head it ("Homework: blackbody emissive power, T 800 K"),
// which name nothing after the colon, unless values follow the colon
// ("NTU: U 300 W/m2K, …", where the word before it is the asked one); else
// at its first token.
std::size_t heading_end(std::span<const Token> tokens);
// The whole asked phrase whose head asked_head_words gives, with its
// qualifiers ("regenerative Brayton cycle" of "Efficiency of a
// regenerative Brayton cycle?").
AskedPhrase asked_phrase_of(std::span<const Token> tokens);
// The same with the request word's position read already.
AskedPhrase asked_phrase_of(std::span<const Token> tokens, const RequestPosition& rp);


// Appends the pieces of `word` cut at "-" to `out`.
void append_hyphen_pieces(std::vector<std::string>& out, std::string_view word);

// The dimension with these exponents of mass, length and time, and no
// other.
Dimension mass_length_time(int mass, int length, int time);

// Whether `noun` (as written, lower case) is a fluid: a word of
// FLUID_WORDS, or a thing the question itself treats as one, given a
// density ("glycol (density 1110 kg/m^3)", "crude 850 kg/m^3", "a slurry
// with a density of"), said to flow or be pumped ("glycol flows", "is
// pumped"), or measured by a flow rate ("0.05 m^3/s of glycol").
bool question_names_fluid(std::span<const Token> tokens, std::string_view noun);

// The distinct words of a list.
WordSet word_set(std::vector<std::string> words);

// How many words of `a` are also in `b`.
std::size_t shared_word_count(const WordSet& a, const WordSet& b);


}  // namespace vo
