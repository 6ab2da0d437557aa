// The question's shared facts: what more than one stage of the reader reads
// about one question, read once per question in this one place and then
// only read. The driver fills them in two steps around the formula reader,
// which reads the asked quantity for itself and hands it on:
//   1. read_number_facts, before both readers: the numbers as written, the
//      tokens that both readers read and the unit after each number.
//   2. read_asked_facts, after the formula reader and before the procedure
//      reader: the asked quantity, the asked words, which procedures give
//      the asked quantity, the situation check, the multiplier words and
//      the negation words, which the vetting (ask_vetting.hpp) reads.
// The readers also read some facts of their own from the same tokens: the
// formula reader its stated values, context tags and notes (QuestionFacts,
// ask_formula_facts.cpp), the procedure reader its question words and
// numbers per procedure (procedure_reader::State).
#pragma once

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_gives.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_situation.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_numbers.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// The negation words (NEGATION_WORDS, search/ask_word_classes.hpp) among
// the question words: the first outside every context phrase of `terms`
// that occurs there, and those inside one ("neglecting friction"), each
// with its phrase. A negation whose object is a loss ("ignoring losses")
// counts as inside the model's phrase that says that loss is absent ("no
// losses").
struct Negations {
  std::optional<std::string> free;
  std::vector<std::pair<std::string, const ContextTerm*>> in_situations;
};

struct SharedFacts {
  // Step 1.
  // The numbers as written ("50,000" or "2×10^5" is one number) and the
  // doubts of texts with more than one reading ("1,000,2,000").
  WrittenNumbers written;
  // The tokens both readers and every later step read: numbers joined as
  // written, each unclear text one mark token, so no fragment of it is
  // read as a value.
  std::vector<Token> tokens;
  // The unit written after each number of those tokens
  // (read_units_after_numbers), read once here for every later step that
  // asks which unit a stated number is written in.
  UnitsAfterNumbers units;
  // The question words of those tokens (question_words): read once here
  // for every later step that reads the words.
  std::vector<std::string> words;
  // The limits the question states (read_stated_limits).
  StatedLimits limits;
  // The context phrases that stand in those words (situation_phrases_at),
  // found once for the formula reader's tags and the situation check.
  std::vector<SituationPhraseAt> situation_phrases;

  // Step 2.
  AskedQuantity asked;  // the formula reader's reading of the asked quantity
  AskedWords asked_words;  // the asked words, read for the capability tests
  // For each procedure of the pack (pack order), whether it gives the asked
  // quantity: not when every relation of the asked kind excludes the asked
  // words.
  std::vector<bool> gives;
  // The situations the question names, against each capability's own.
  std::optional<SituationCheck> situations;
  // The multiplier and fraction words, in order, each once.
  std::vector<std::string> multipliers;
  // The stated values a multiplier word names ("Half of a 0.4 m^3 buoy"),
  // as (the word, the value's text as bound); the formula reader's.
  std::vector<std::pair<std::string, std::string>> multiplied;
  // Whether the thing asked about is said to be without losses
  // (asked_thing_lossless, as the formula reader reads it).
  bool asked_lossless = false;
  // Whether a candidate relation that gives the asked quantity excludes a
  // situation the question states, or gives another state of it, and
  // places every stated value (FormulaReadings::excluded_placed_all).
  bool excluded_placed_all = false;
  // Those relations (FormulaReadings::excluded).
  std::vector<const Relation*> excluded;
  // The words that change the question's meaning (NEGATION_WORDS), lower
  // case, apostrophes removed: the first the readers do not read, and those
  // a situation phrase holds.
  Negations negations;
};

// Step 1, from the question's tokens as typed; `phrases`, the model's, tell a
// label "<noun> number" from a name ("Mach number 2", "tank number 4").
SharedFacts read_number_facts(std::span<const Token> tokens, const PhraseTables* phrases = nullptr);

// Step 2. `asked` is the formula reader's asked quantity; nothing when the
// pack has no formula relations, and then it is read here.
void read_asked_facts(SharedFacts& facts, const Pack& pack, const SearchIndex& index,
                      std::optional<AskedQuantity> asked);

// The negations of the question words (see Negations).
// `limits`: how many negations open a limit the question states
// (StatedLimits::negated); that many negations before a comparative and
// "than" or a form of "exceed" are read with their limits.
Negations read_negations(const std::vector<std::string>& words, const QuestionTerms& terms, std::size_t limits = 0);

}  // namespace vo
