// The asked output of a procedure reading, the qualifying words of its
// meaning, and the read score: how well the question's asked phrase names
// the output, with doubts when it names an input, a bare symbol or words the
// capability does not have.
#include <algorithm>
#include <utility>

#include "vo/reader/ask_asked.hpp"
#include "vo/reader/ask_procedure_steps.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo::procedure_reader {

namespace {

// The normalised pieces of a word cut at "-".
std::vector<std::string> hyphen_pieces(std::string_view word) {
  std::vector<std::string> pieces = split_pieces(word, '-');
  for (std::string& p : pieces) p = normalize_word(p);
  return pieces;
}

const ProcedureOutput* output_named(const Procedure& p, std::string_view symbol) {
  for (const ProcedureOutput& out : p.outputs)
    if (out.symbol == symbol) return &out;
  return nullptr;
}

void add_asked_word(WordSet& asked, std::string_view word) {
  std::string n = normalize_word(word);
  if (is_content_word(n)) asked.insert(std::move(n));
}

// The words of the target's output (output_words), with its symbol's "_"
// pieces or without them.
WordSet target_words(const Procedure& p, std::string_view target, bool with_pieces) {
  const ProcedureOutput* out = output_named(p, target);
  return out ? output_words(*out, with_pieces) : WordSet();
}

// The first asked head word that the capability does not have, as a doubt:
// a word neither of its own name words (`named`), nor of its target's
// output (`target`), nor a choice of one of its inputs.
std::optional<std::string> asked_word_doubt(const Procedure& p, const std::vector<std::string>& head,
                                            const WordSet& named, const WordSet& target) {
  // A choice of an input is a word of the capability ("parallel" flow of an
  // arrangement, "methane" of a fuel).
  auto chosen = [&](const std::string& w) {
    return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const ProcedureInput& in) {
      return std::any_of(in.choices.begin(), in.choices.end(),
                         [&](const std::string& c) { return normalize_word(lower_text(c)) == w; });
    });
  };
  auto has = [&](const std::string& w) { return named.contains(w) || target.contains(w) || chosen(w); };
  for (const std::string& w : head) {
    const std::string n = normalize_word(w);
    if (!is_content_word(n)) continue;
    if (char_count(n) < kTellingWordLength) return "the asked quantity is written as the symbol '" + n + "'";
    const std::string doubt = "the asked '" + n + "' is not a word of this capability";
    if (w.find('-') == std::string::npos) {
      if (!has(n)) return doubt;
      continue;
    }
    if (has(n)) continue;
    for (const std::string& piece : hyphen_pieces(w))
      if (is_telling_piece(piece) && !has(piece)) return doubt;
  }
  return std::nullopt;
}

// Whether a word names the thing of a situation the procedure's own texts
// name ("air" of moist air beside a dew point read from a relative
// humidity): its results are that thing's.
bool names_own_situation(const State& s, const CapabilityNames& names, const std::string& word) {
  const auto& by_word = s.index.phrases.terms.tags_by_word;
  const auto tags = by_word.find(normalize_word(word));
  return tags != by_word.end() && std::any_of(tags->second.begin(), tags->second.end(), [&](const std::string& t) {
           return names.catalogue_tags.contains(t);
         });
}

// Whether any of the capability's own texts holds the word. (The index
// lists the relations, then the procedures, each in pack order: the
// procedure's entry is found by its place, checked by its key.)
bool capability_mentions(const State& s, std::string_view w) {
  const auto& procedures = s.pack.procedures;
  if (procedures.empty() || &s.procedure < procedures.data() || &s.procedure >= procedures.data() + procedures.size())
    return false;
  const std::size_t at = s.pack.relations.size() + static_cast<std::size_t>(&s.procedure - procedures.data());
  if (at >= s.index.entries.size() || s.index.entries[at].key != s.procedure.key) return false;
  const IndexEntry& e = s.index.entries[at];
  return std::any_of(e.fields.begin(), e.fields.end(), [&](const WeightedField& f) { return f.contains(w); });
}

// A substance is a fluid word that names no fluid in general ("flow",
// "gas"). Whether the capability's texts name one ("water" of the
// saturation pressure of water vapour): a result "of" another substance is
// then another thing; else the capability holds for any ("the Nusselt
// number for water flowing across a cylinder").
constexpr std::array<std::string_view, 8> kAnyFluid = {"fluid", "fluids", "liquid", "liquids",
                                                        "gas",   "gases",  "stream", "flow"};
bool is_substance(std::string_view w) { return is_fluid_word(w) && !in_word_class(kAnyFluid, w); }
bool mentions_a_substance(const State& s) {
  return std::any_of(FLUID_WORDS.begin(), FLUID_WORDS.end(),
                     [&](std::string_view w) { return is_substance(w) && capability_mentions(s, normalize_word(w)); });
}

// Whether the question's words name one of the capability's results: its
// symbol, with a subscript or not ("LMTD", "f", "φ", "Nu_D"), or two words
// in a row of the head of its meaning (its words up to a connector), one of
// them telling ("Nusselt number", "dew point"), or the one word of a head of
// one word ("moles").
bool names_a_result(const State& s) {
  const auto said = [&](const std::string& w) { return s.question_normalized.contains(w); };
  for (const ProcedureOutput& o : s.procedure.outputs) {
    const std::string symbol = normalize_word(lower_text(o.symbol));
    if (said(symbol) || std::any_of(s.question_normalized.begin(), s.question_normalized.end(), [&](const std::string& w) {
          return w.size() > symbol.size() + 1 && w.starts_with(symbol) && w[symbol.size()] == '_';
        }))
      return true;
    // The head of the meaning: its words, cut at hyphens, up to a connector.
    std::vector<std::string> pieces;
    for (const std::string& w : text_words(o.meaning)) {
      if (is_connector_word(w)) break;
      pieces.push_back(normalize_word(w));
    }
    if (pieces.size() == 1 && said(pieces.front())) return true;
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
      if (said(pieces[k]) && said(pieces[k + 1]) && (is_telling_piece(pieces[k]) || is_telling_piece(pieces[k + 1])))
        return true;
  }
  return false;
}

// Whether a question that no asked phrase was read from asks all the same:
// its last sentence ends with "?" and is no yes/no question ("... Equivalence
// ratio?", "... LMTD?", not "Is the flow laminar?").
bool asks_in_words_unread(std::span<const Token> tokens) {
  std::size_t end = tokens.size();
  while (end > 0 && !is_mark_in(tokens[end - 1], "?")) --end;
  if (end == 0) return false;
  std::size_t start = end - 1;
  while (start > 0 && !is_mark_in(tokens[start - 1], ".?!;:")) --start;
  return start < end - 1 && tokens[start].kind == TokenKind::Word &&
         !in_word_class(AUXILIARY_WORDS, tokens[start].text) && !in_word_class(BE_FORMS, tokens[start].text);
}

}  // namespace

void read_asked_output(State& s) {
  s.target = read_procedure_target(s.procedure, s.tokens);
  if (!s.target) {
    // ("nusselt number cylinder in crossflow Re 5e4 Pr 0.71" names the
    // result, but asks for it by no words this reader reads as asking.)
    s.doubts.push_back(names_a_result(s) ? "this reader does not read which result the question asks for"
                                         : "the question does not name a result this capability gives");
    return;
  }
  const ProcedureOutput* out = output_named(s.procedure, *s.target);
  if (out == nullptr) return;
  // A question that names the result by its symbol ("What is the LMTD?")
  // says which one it is, qualifiers and all.
  if (const std::string symbol = normalize_word(lower_text(out->symbol));
      char_count(symbol) >= kTellingWordLength && s.question_normalized.contains(symbol))
    return;
  const std::vector<Token> meaning = tokenize(out->meaning);
  const AskedPhrase phrase = asked_phrase(meaning, 0, meaning.size());
  if (phrase.head.size() < 2) return;
  // The last head word is the meaning's noun; the words before it qualify it.
  for (std::size_t k = 0; k + 1 < phrase.head.size(); ++k) {
    for (const std::string& piece : hyphen_pieces(phrase.head[k])) {
      if (!is_telling_piece(piece) || s.question_normalized.contains(piece)) continue;
      s.doubts.push_back("the result is the '" + piece + "' one, which the question does not say");
      s.result_differs = true;
      return;
    }
  }
}

void read_asked_phrase(State& s) {
  const RequestPosition at = request_word_position(s.tokens);
  const std::size_t from = at_request_word(s.tokens, at) ? at.position + 1 : heading_end(s.tokens);
  AskedPhrase phrase;
  if (!is_yes_no_question(s.tokens).empty()) phrase = asked_phrase(s.tokens, from, at.end);
  if (phrase.head.empty())
    s.doubts.push_back(asks_in_words_unread(s.tokens) ? "this reader does not read which quantity is asked"
                                                      : "the question does not say which quantity it asks for");

  WordSet asked;
  for (const std::string& w : phrase.head) add_asked_word(asked, w);
  for (const std::string& w : phrase.qualifiers) add_asked_word(asked, w);

  // How well the asked words name the result: the chosen target's words.
  // Without a target, an input is the asked quantity only when the asked
  // words name no output at all and name the input by more than one word
  // ("Relative humidity of air whose dew point is 18 °C?" of the dew
  // point), not by a symbol that a list of values may hold.
  std::size_t matched = 0;
  if (s.target) {
    matched = shared_word_count(target_words(s.procedure, *s.target, false), asked);
    s.read_score = static_cast<float>(matched) + (*s.target == s.procedure.primary ? 1.5f : 0.0f);
  } else {
    matched = 1;
    for (const ProcedureOutput& o : s.procedure.outputs)
      if (shared_word_count(target_words(s.procedure, o.symbol, false), asked) > 0) matched = asked.size();
  }
  const CapabilityNames& names = *s.index.names_of(s.procedure.key);
  for (const ProcedureInput& in : s.procedure.inputs) {
    // An input's slot words, made once per pack, are its input_word_set.
    const SlotNames* slot = names.slot(in.symbol);
    if ((slot ? shared_word_count(slot->match_words, asked) : shared_word_count(input_word_set(in), asked)) > matched) {
      s.doubts.push_back("the asked quantity is the input " + in.symbol);
      s.asks_input = true;
      break;
    }
  }

  if (std::optional<std::string> doubt = asked_word_doubt(
          s.procedure, phrase.head, names.named, s.target ? target_words(s.procedure, *s.target, true) : WordSet()))
    s.doubts.push_back(std::move(*doubt));

  if (phrase.qualifiers.empty()) return;
  const WordSet& result_words = names.result_words;
  for (std::size_t q = 0; q < phrase.qualifiers.size(); ++q) {
    const std::string& w = phrase.qualifiers[q];
    // "of a cooling coil": a word in "-ing" before the thing's noun says
    // what the thing is for, and the last word names the thing itself, no
    // result of it; the model not knowing that thing is said as such.
    const bool last = q + 1 == phrase.qualifiers.size();
    if (!last && w.size() >= 6 && w.ends_with("ing")) continue;
    // "of room air", "of the outdoor air": a word before the substance the
    // result is of says which of it, and names no result.
    if (!last && is_fluid_word(phrase.qualifiers.back())) continue;
    for (const std::string& piece : hyphen_pieces(w)) {
      // (A unit the answer is wanted in, "the effectiveness in percent",
      // names no result.)
      if (!is_content_word(piece) || result_words.contains(piece) || names_own_situation(s, names, piece) ||
          names_unit(piece))
        continue;
      if (last && is_substance(piece) && !mentions_a_substance(s)) continue;
      if (last && !capability_mentions(s, piece))
        s.doubts.push_back("the question asks about '" + piece + "', which this capability does not mention");
      else {
        s.doubts.push_back("the question asks about a result of '" + piece + "', which this capability does not name");
        s.result_differs = true;
      }
      return;
    }
  }
}

}  // namespace vo::procedure_reader
