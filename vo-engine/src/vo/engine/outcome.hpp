// The seven outcome codes of an answer.
//
// Code decides on the enum; a code becomes text only where an answer or a
// question result is written as JSON (`outcome_text`) or read back from it
// (`outcome_from_text`).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace vo {

enum class Outcome : std::uint8_t {
  Solved,
  NeedsInput,
  Ambiguous,
  OutOfScope,
  InvalidInput,
  UnrecognizedFormat,
  InternalError,
};

// The JSON text of an outcome: "SOLVED", "NEEDS_INPUT", "AMBIGUOUS",
// "OUT_OF_SCOPE", "INVALID_INPUT", "UNRECOGNIZED_FORMAT", "INTERNAL_ERROR".
constexpr std::string_view outcome_text(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved: return "SOLVED";
    case Outcome::NeedsInput: return "NEEDS_INPUT";
    case Outcome::Ambiguous: return "AMBIGUOUS";
    case Outcome::OutOfScope: return "OUT_OF_SCOPE";
    case Outcome::InvalidInput: return "INVALID_INPUT";
    case Outcome::UnrecognizedFormat: return "UNRECOGNIZED_FORMAT";
    case Outcome::InternalError: return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

// The outcome whose JSON text is exactly `text`; nothing for any other text.
constexpr std::optional<Outcome> outcome_from_text(std::string_view text) {
  for (Outcome o : {Outcome::Solved, Outcome::NeedsInput, Outcome::Ambiguous, Outcome::OutOfScope,
                    Outcome::InvalidInput, Outcome::UnrecognizedFormat, Outcome::InternalError})
    if (outcome_text(o) == text) return o;
  return std::nullopt;
}

// Writes the JSON text (for test and log messages).
std::ostream& operator<<(std::ostream& out, Outcome outcome);

}  // namespace vo
