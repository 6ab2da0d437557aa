// Words as search and question reading compare them: the stop-word table,
// the normal form of a word, the index words of a text, the characters of a
// word for edit distances, and the test for words whose case matters.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The 110 stop words, in their fixed order.
extern const std::array<std::string_view, 110> STOP_WORDS;

// True when `w` is byte for byte one of STOP_WORDS.
bool is_stop_word(std::string_view w);

// The fewest characters of a word that tells one quantity or thing from
// another: a shorter word is a symbol ("h") or a piece of one.
inline constexpr std::size_t kTellingWordLength = 3;

// A word of at least kTellingWordLength characters that is no stop word.
bool is_telling_word(std::string_view w);

// The form under which a word is indexed and looked up: single Greek letters
// become their names, simple plurals their singulars ("times" excepted).
std::string normalize_word(std::string_view w);

// The index words of a text, in text order, repeats kept.
std::vector<std::string> index_words(std::string_view text);
// Appends the index words of `text` to `out`.
void append_index_words(std::string_view text, std::vector<std::string>& out);

using WordSet = std::unordered_set<std::string>;

// Adds the index words of `text` to `set`.
void add_index_words(WordSet& set, std::string_view text);

// The non-empty pieces of `text` between occurrences of `sep` ("air-fuel"
// cut at "-" gives air and fuel).
std::vector<std::string> split_pieces(std::string_view text, char sep);

// The first `n` characters of `text` as code points.
std::vector<char32_t> word_chars(std::string_view text, std::size_t n);

// True for a word token whose case must be kept when comparing ("T", "Re",
// "kPa", "NTU"); never for stop words, numbers or marks.
bool is_case_sensitive_word(const Token& token);

// `w` without its apostrophes.
std::string without_apostrophes(std::string_view w);

// The words of a question: each word token's text cut at "-" into its
// non-empty pieces, apostrophes removed, in order.
std::vector<std::string> question_words(std::span<const Token> tokens);
// Appends the question words of one token to `out` (none for a token that
// is no word).
void append_question_words(const Token& token, std::vector<std::string>& out);
// How many question words one token gives, without making them.
std::size_t question_word_count(const Token& token);

// The words of a name or phrase text: lower-cased, "-" and "_" read as
// spaces, not normalised.
std::vector<std::string> text_words(std::string_view text);
// Appends the words of a name or phrase text to `out`.
void append_text_words(std::string_view text, std::vector<std::string>& out);

}  // namespace vo
