#include "vo/reader/ask_gives.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vo/core/text.hpp"
#include "vo/reader/ask_asked.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_basis.hpp"
#include "vo/search/ask_kept.hpp"
#include "vo/search/ask_situations.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/units/units.hpp"

namespace vo {

namespace {

// AskedWords::words.
std::vector<std::string> asked_words(std::span<const Token> tokens, const std::vector<std::string>& head) {
  std::vector<std::string> out;
  for (const std::string& w : head) append_hyphen_pieces(out, w);
  if (!out.empty()) return out;
  const RequestPosition rp = request_word_position(tokens);
  if (!at_request_word(tokens, rp)) return out;
  return request_sentence_pieces(tokens, rp);
}

// The word as typed of the first word token whose text is `lowered`.
std::string typed_word(std::span<const Token> tokens, std::string_view lowered) {
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word && t.text == lowered) return t.raw;
  return std::string(lowered);
}

// A symbol written alone as the asked quantity ("h", "ν", "Re_D"): an
// output gives it when its symbol is the one written, letter case kept
// ("q" is not "Q").
bool gives_symbol(const Procedure& p, std::span<const Token> tokens, const std::string& written) {
  const std::string typed = typed_word(tokens, written);
  const WrittenSymbol symbol = written_symbol(typed);
  for (const ProcedureOutput& o : p.outputs)
    if (o.symbol == typed || o.symbol == symbol.spelled || o.symbol == symbol.base) return true;
  return false;
}

// An asked word that names another quantity or situation: a word of some
// phrase label or context phrase that the capability's texts do not have.
bool asks_unknown_name(const SearchIndex& index, const Procedure& p, const std::vector<std::string>& words) {
  const WordSet& own = index.names_of(p.key)->catalogue;
  const PhraseTables& phrases = index.phrases;
  for (const std::string& w : words) {
    const std::string n = normalize_word(w);
    if (!is_telling_piece(n)) continue;
    if (own.contains(n)) continue;
    if (is_naming_word(phrases, n)) return true;
  }
  return false;
}

}  // namespace

bool excluded_for_asked_kind(const Pack& pack, const PhraseTables& phrases, const AskedQuantity& asked) {
  if (!asked.label) return false;
  // The relations with a symbol of the asked kind, gathered when the asked
  // words hold a context phrase.
  std::optional<std::vector<const Relation*>> giving;
  for (const std::string& first : asked.words) {
    const auto at = phrases.terms.context_by_first_word.find(first);
    if (at == phrases.terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = phrases.terms.context[k];
      if (!words_occur(c.words, asked.words)) continue;
      if (!giving) {
        giving.emplace();
        for (const Relation& r : pack.relations)
          if (std::any_of(r.symbols.begin(), r.symbols.end(), [&](const Symbol& s) { return s.kind == asked.label->kind; }))
            giving->push_back(&r);
      }
      if (giving->empty()) return false;
      if (std::all_of(giving->begin(), giving->end(), [&](const Relation* r) {
            return std::find(r->excludes.begin(), r->excludes.end(), c.tag) != r->excludes.end();
          }))
        return true;
    }
  }
  return false;
}

namespace {

// The head noun of the asked words names an output; or, in words written
// without a request word ("natural convection Nu vertical plate ..."), any
// asked word names an output, or every asked word is a word of the
// capability's name ("Gnielinski with f = ...").
bool gives_head_noun(const Procedure& p, const std::vector<std::string>& content, bool requested) {
  const std::string head = normalize_word(content.back());
  for (const ProcedureOutput& o : p.outputs) {
    const WordSet words = output_words(o, true);
    if (words.contains(head)) return true;
    if (!requested)
      for (const std::string& w : content)
        if (words.contains(normalize_word(w))) return true;
  }
  // A statement that names the capability itself ("Gnielinski with f = ...").
  if (requested) return false;
  const WordSet name = word_set(index_words(p.name));
  return std::all_of(content.begin(), content.end(), [&](const std::string& w) { return name.contains(normalize_word(w)); });
}

// Whether some label writes "a to b" or "b to a" ("air-to-fuel ratio").
bool label_writes_with_to(const PhraseTables& phrases, std::string_view a, std::string_view b) {
  for (const LabelPhrase& label : phrases.labels) {
    const std::vector<std::string>& w = label.words;
    for (std::size_t i = 0; i + 2 < w.size(); ++i)
      if (w[i + 1] == "to"sv && ((w[i] == a && w[i + 2] == b) || (w[i] == b && w[i + 2] == a))) return true;
  }
  return false;
}

std::string last_piece(std::string_view word) {
  const std::size_t cut = word.rfind('-');
  return std::string(cut == std::string_view::npos ? word : word.substr(cut + 1));
}

std::string first_piece(std::string_view word) { return std::string(word.substr(0, word.find('-'))); }

// Whether a token joins the words beside it into one: a slash between them
// ("fuel/air", not the "m/s" of a unit after a number) or a "to" that some
// label writes between them ("fuel to air").
bool joins_words(const PhraseTables& phrases, std::span<const Token> tokens, std::size_t i) {
  if (slash_joins_words(tokens, i, true)) return true;
  if (i == 0 || i + 1 >= tokens.size() || tokens[i - 1].kind != TokenKind::Word ||
      tokens[i + 1].kind != TokenKind::Word)
    return false;
  const Token& t = tokens[i];
  return t.kind == TokenKind::Word && t.text == "to"sv &&
         label_writes_with_to(phrases, last_piece(tokens[i - 1].text), first_piece(tokens[i + 1].text));
}

// The tokens with the words that joins_words joins written as one
// hyphenated word; nothing when no two words are to be joined.
std::optional<std::vector<Token>> with_compounds_joined(const PhraseTables& phrases, std::span<const Token> tokens) {
  bool any = false;
  for (std::size_t i = 1; i + 1 < tokens.size() && !any; ++i) any = joins_words(phrases, tokens, i);
  if (!any) return std::nullopt;
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!out.empty() && joins_words(phrases, tokens, i)) {
      const std::string joint = tokens[i].kind == TokenKind::Word ? "-to-" : "-";
      out.back().text += joint + tokens[i + 1].text;
      out.back().raw += joint + tokens[i + 1].raw;
      ++i;
      continue;
    }
    out.push_back(tokens[i]);
  }
  return out;
}

// The fewest characters of a word that another word written on from it
// stands for ("volume" in "volumetric").
constexpr std::size_t kStemLength = 5;

// Whether `word` is a word of `words`, begins one of them with at least
// kTellingWordLength characters ("max" of "maximum"), or is written on from
// one of at least kStemLength ("volumetric" from "volume").
bool begins_one_of(const WordSet& words, std::string_view word) {
  if (words.contains(std::string(word))) return true;
  if (char_count(word) < kTellingWordLength) return false;
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
    return w.starts_with(word) || (char_count(w) >= kStemLength && word.starts_with(w));
  });
}


// The normalised content pieces of a word cut at "-".
std::vector<std::string> content_pieces(std::string_view word) {
  std::vector<std::string> out;
  for (const std::string& piece : split_pieces(without_apostrophes(word), '-')) {
    std::string n = normalize_word(piece);
    if (is_content_word(n)) out.push_back(std::move(n));
  }
  return out;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& p : pieces) out += (out.empty() ? "" : "-") + p;
  return out;
}

// Whether a basis phrase of the asked sentence (from `from`) stands after a
// value that it qualifies rather than the asked quantity. Before the first
// number none does. After a number, only a basis of mass or amount can be
// the asked quantity's ("on a molar basis", "per kg of moist air"), and
// only where the value before it can have none: a pressure, a temperature
// or a length ("Give the moisture content of air at 101 kPa, whose vapour
// pressure is 3.2 kPa, on a molar basis"), not a plain number or one per
// mass or amount ("W = 0.01 on a mass basis", "20 kJ/kg per kg of dry
// air"). Any other phrase after a number is the value's ("0.4 m^2 per
// side", "200 W by convection"), unless a comma sets it off from the value
// ("..., f = 0.03, per metre of pipe length").
bool basis_of_value_before(std::span<const Token> tokens, std::size_t from, const BasisPhrase& phrase) {
  // A word of a mass or an amount of substance ("kg", "kmol", "mass",
  // "molar").
  const auto mass_or_amount = [](const Token& t) {
    if (t.kind != TokenKind::Word) return false;
    const std::string w = normalize_word(t.text);
    if (w == "mass"sv || w == "molar"sv || w == "mole"sv) return true;
    static const Dimension amount = [] {
      Dimension d;
      d.exponents[Dimension::Amount] = Rational::integer(1);
      return d;
    }();
    const Fallible<Unit> u = parse_unit(t.raw);
    return u && (u->dimension == mass_length_time(1, 0, 0) || u->dimension == amount);
  };
  // Whether a comma stands before the word that opens the phrase ("per",
  // "on", "by").
  const std::string_view opener = phrase.opener == "basis"sv ? "on"sv : phrase.opener;
  std::size_t opens = phrase.at.front();
  while (opens > from && phrase.at.front() - opens < 4 && !word_at(tokens, opens, opener)) --opens;
  const bool set_off = word_at(tokens, opens, opener) && opens > 0 && is_mark_in(tokens[opens - 1], ",");
  for (std::size_t n = phrase.at.front(); n-- > from;) {
    if (tokens[n].kind != TokenKind::Number) continue;
    if (set_off && opens > n + 1) return false;
    if ((phrase.opener != "basis"sv && phrase.opener != "per"sv) ||
        std::none_of(tokens.begin() + static_cast<std::ptrdiff_t>(n + 1),
                     tokens.begin() + static_cast<std::ptrdiff_t>(phrase.at.back() + 1), mass_or_amount))
      return true;
    const std::optional<UnitReading> unit = read_unit_tokens(tokens, n);
    if (!unit) return true;
    const auto& e = unit->unit.dimension.exponents;
    return unit->unit.dimension.is_dimensionless() || e[Dimension::Mass].num < 0 || e[Dimension::Amount].num < 0;
  }
  return false;
}

// Whether the index knows the word and it is no unit ("kg", "mole").
bool names_basis(const SearchIndex& index, const std::string& normalized, std::string_view typed) {
  return index.idf.contains(normalized) && !parse_unit(typed);
}

// The bases the question names for the asked quantity, read in the asked
// sentence; after a number, only where that value can have no basis of its
// own (see basis_of_value_before): "by" and the name of a quantity kind
// ("by mass", "by volume"), "per" and the words after it that the index
// knows and that are no unit, and the words before "basis" that are no
// unit.
std::vector<std::pair<std::string, std::vector<std::string>>> read_bases(const SearchIndex& index, const Pack& pack,
                                                                         std::span<const Token> tokens) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bases;
  const RequestPosition rp = request_word_position(tokens);
  const BasisReading asked{.from = rp.position, .end = rp.end, .before_basis = true};
  for (const BasisPhrase& phrase : basis_phrases(tokens, asked)) {
    if (!phrase.at.empty() && basis_of_value_before(tokens, rp.position, phrase)) continue;
    std::vector<std::string> words;
    for (std::size_t k : phrase.at) {
      if (phrase.opener == "by"sv) {
        const std::string n = normalize_word(tokens[k].text);
        if (pack.find_kind(n) != nullptr) words.push_back(n);
        continue;
      }
      for (const std::string& piece : content_pieces(tokens[k].text))
        if (phrase.opener == "per"sv ? names_basis(index, piece, tokens[k].raw) : !parse_unit(tokens[k].raw))
          words.push_back(piece);
    }
    if (!words.empty()) bases.emplace_back(phrase.opener, std::move(words));
  }
  return bases;
}

// The basis a description states for its quantity: the word after "by"
// ("by mass"), the words after "per" ("per kg of dry air", the measure
// before "of" passed over) and the words in parentheses ("(mass)").
std::vector<std::string> description_basis_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  for (const BasisPhrase& phrase : basis_phrases(tokens, {.in_parentheses = true}))
    for (std::size_t k : phrase.at)
      for (std::string& p : content_pieces(tokens[k].text)) out.push_back(std::move(p));
  return out;
}

}  // namespace

AskedWords read_asked_words(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                            const StatedLimits& limits, const AskedPhrase* phrase) {
  const PhraseTables& phrases = index.phrases;
  const std::optional<std::vector<Token>> compounds_joined = with_compounds_joined(phrases, tokens);
  const std::span<const Token> joined_tokens = compounds_joined ? std::span<const Token>(*compounds_joined) : tokens;
  AskedWords out;
  // Joined compounds change the phrase; else it is the one read already.
  std::vector<std::string> head = phrase && !compounds_joined ? phrase->head : asked_head_words(joined_tokens);
  // "How far below the surface ...?" asks the depth.
  const RequestPosition rp = request_word_position(tokens);
  if (const std::string_view noun = how_far_noun(tokens, rp); !noun.empty()) head = {std::string(noun)};
  const bool rate_of_heat = asks_rate_of_heat(tokens, rp);
  out.words = asked_words(joined_tokens, head);
  for (const std::string& w : out.words)
    if (is_content_word(normalize_word(w))) out.content.push_back(w);
  out.label = longest_label(phrases, out.words);
  out.requested = at_request_word(tokens, rp);

  // The asked quantity in full.
  std::vector<std::string> single;  // the previous head word, when it is one content piece
  for (const std::string& w : head) {
    const std::vector<std::string> pieces = content_pieces(w);
    if (pieces.size() >= 2) out.compounds.push_back(joined(pieces));
    if (pieces.size() == 1 && single.size() == 1) out.compounds.push_back(single.front() + "-" + pieces.front());
    single = pieces;
  }
  // The modifiers: the words of the head but its last, without those of a
  // role-naming label (whose role the capability tests check) and of a
  // situation ("counterflow LMTD", "parallel flow LMTD": where, not which
  // quantity).
  WordSet labelled;
  if (out.label.label && !out.label.tied && out.label.label->role != "plain"sv)
    for (const std::string& w : out.label.label->words) labelled.insert(normalize_word(w));
  // A possessive says whose quantity is asked, not which ("the plate's
  // surface area"): its pieces modify nothing.
  std::vector<std::string> owners;
  for (const Token& t : joined_tokens)
    if (t.kind == TokenKind::Word && (t.text.ends_with("'s") || t.text.ends_with("s'")))
      owners.push_back(without_apostrophes(t.text));
  std::vector<std::string> pieces;
  for (const std::string& w : head) append_hyphen_pieces(pieces, without_apostrophes(w));
  without_stated_value_name(phrases, joined_tokens, pieces);
  std::vector<char> possessive(pieces.size(), 0);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    possessive[i] = std::find(owners.begin(), owners.end(), pieces[i]) != owners.end();
  std::vector<char> situation(pieces.size(), 0);
  for (const SituationPhraseAt& f : situation_phrases_at(phrases.terms.context, phrases.terms.context_by_first_word, pieces))
    std::fill(situation.begin() + static_cast<std::ptrdiff_t>(f.start),
              situation.begin() + static_cast<std::ptrdiff_t>(f.end), 1);
  std::vector<std::string> content;
  std::vector<char> content_situation;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string n = normalize_word(pieces[i]);
    if (!is_content_word(n)) continue;
    content.push_back(std::move(n));
    content_situation.push_back(situation[i] || possessive[i]);
  }
  for (std::size_t i = 0; i + 1 < content.size(); ++i)
    if (!content_situation[i] && !labelled.contains(content[i])) {
      out.modifiers.push_back(content[i]);
      if (index.idf.contains(content[i])) out.known_modifiers.push_back(content[i]);
    }
  std::erase_if(out.modifiers, [&](const std::string& m) { return limits.asks(m); });
  std::erase_if(out.known_modifiers, [&](const std::string& m) { return limits.asks(m); });
  out.bases = read_bases(index, pack, joined_tokens);
  // "How much heat per second": a rate asked per second is the rate; the
  // second is no basis of it.
  if (rate_of_heat)
    std::erase_if(out.bases, [](const auto& basis) {
      return std::find(basis.second.begin(), basis.second.end(), "second") != basis.second.end();
    });
  if (!out.modifiers.empty())
    for (const std::string& w : question_words(tokens)) out.question.insert(normalize_word(w));
  return out;
}

namespace {

// What a capability's description says of its own quantity: the content
// pieces of its head's words, of all its words, and the basis it states.
// Read once per text and thread: every candidate of every question asks
// again.
struct OwnWords {
  WordSet head;
  WordSet all;
  std::vector<std::string> basis;
};

std::shared_ptr<const OwnWords> own_words(std::string_view description) {
  constexpr std::size_t kKeptDescriptions = 4096;
  constexpr std::size_t kKeptDescriptionBytes = 256;
  thread_local KeptByText<std::shared_ptr<const OwnWords>> kept(kKeptDescriptions, kKeptDescriptionBytes);
  return kept.get(description, [](std::string_view text) {
    auto own = std::make_shared<OwnWords>();
    const std::vector<Token> tokens = tokenize(text);
    const AskedPhrase phrase = asked_phrase(tokens, 0, tokens.size());
    for (const std::string& w : phrase.head)
      for (std::string& p : content_pieces(w)) own->head.insert(std::move(p));
    for (const Token& t : tokens)
      if (t.kind == TokenKind::Word)
        for (std::string& p : content_pieces(t.text)) own->all.insert(std::move(p));
    own->basis = description_basis_words(tokens);
    return std::shared_ptr<const OwnWords>(std::move(own));
  });
}

// Whether the hyphenated `word` ("fuel-air") stands in `text` with the same
// pieces in another order ("air-fuel"), and nowhere in its own order.
bool reorders_hyphenated(std::string_view word, std::string_view text) {
  // (Only a text with a hyphen holds a hyphenated word.)
  if (text.find('-') == std::string_view::npos) return false;
  std::vector<std::string> mine;
  append_hyphen_pieces(mine, word);
  if (mine.size() < 2) return false;
  std::vector<std::string> sorted_mine = mine;
  std::sort(sorted_mine.begin(), sorted_mine.end());
  for (const Token& t : tokenize(text)) {
    if (t.kind != TokenKind::Word || t.text.find('-') == std::string::npos) continue;
    std::vector<std::string> theirs;
    append_hyphen_pieces(theirs, t.text);
    if (theirs == mine) return false;
    std::sort(theirs.begin(), theirs.end());
    if (theirs == sorted_mine) return true;
  }
  return false;
}

}  // namespace

bool gives_in_full(const AskedWords& question, const OutputTexts& output, bool whole_description) {
  for (const std::string& compound : question.compounds)
    if (reorders_hyphenated(compound, output.description)) return false;
  std::optional<WordSet> described;
  std::optional<WordSet> named;
  auto names = [&](const std::string& w) {
    if (!named) named = output.named();
    return begins_one_of(*named, w);
  };
  for (const auto& basis : question.bases) {
    if (!described) described = output.described();
    for (const std::string& w : basis.second)
      if (!described->contains(w)) return false;
  }
  if (question.modifiers.empty()) return true;
  // A modifier the model knows that neither the output nor the capability's
  // name has ("molar" of a molar air-fuel ratio).
  for (const std::string& m : question.known_modifiers) {
    if (!described) described = output.described();
    if (!begins_one_of(*described, m) && !names(m)) return false;
  }
  // A modifier of the asked head in the place of one of the output's own
  // that the question never says. A word written short says the word it
  // begins ("max" of "maximum"). With `whole_description`, a word the
  // description says after its head stands in the place of none
  // ("friction" of "friction head lost" beside a "head loss to friction").
  const std::shared_ptr<const OwnWords> own = own_words(output.description);
  const WordSet& own_head = own->head;
  // A basis the description states qualifies its quantity as much as a word
  // of its head does ("air-fuel ratio by mass" is not a molar one).
  auto unsaid = [&](const std::string& p) { return is_telling_piece(p) && !question.question.contains(p); };
  const std::vector<std::string>& basis = own->basis;
  const bool own_unsaid =
      std::any_of(own_head.begin(), own_head.end(), unsaid) || std::any_of(basis.begin(), basis.end(), unsaid);
  if (!own_unsaid) return true;
  return std::none_of(question.modifiers.begin(), question.modifiers.end(), [&](const std::string& m) {
    return !begins_one_of(own_head, m) && !(whole_description && begins_one_of(own->all, m)) && !names(m);
  });
}

bool procedure_gives_asked(const SearchIndex& index, const Procedure& p, std::span<const Token> tokens,
                           const AskedWords& question) {
  const std::vector<std::string>& words = question.words;
  const std::vector<std::string>& content = question.content;
  if (content.empty()) return true;

  if (content.size() == 1) {
    const std::string& w = content.front();
    if (char_count(normalize_word(w)) < kTellingWordLength || w.find('_') != std::string::npos)
      return gives_symbol(p, tokens, w);
  }
  if (asks_unknown_name(index, p, words)) return false;

  const LongestLabel& asked = question.label;
  if (asked.label && !asked.tied) {
    bool any_label = false;
    const CapabilityNames* names = index.names_of(p.key);
    // Each result's label, read once per pack (a relation that shares the
    // procedure's key holds none: then it is read here).
    const bool prepared = names && names->result_labels.size() == p.outputs.size();
    auto own_label = [&](std::size_t k) -> LongestLabel {
      if (!prepared) return longest_label(index.phrases, question_words(tokenize(p.outputs[k].meaning)));
      const CapabilityNames::ResultLabel& result = names->result_labels[k];
      return {result.label ? &index.phrases.labels[*result.label] : nullptr, result.tied};
    };
    for (std::size_t k = 0; k < p.outputs.size(); ++k) {
      const ProcedureOutput& o = p.outputs[k];
      const LongestLabel own = own_label(k);
      if (!own.label || own.tied) continue;
      any_label = true;
      if (own.label->kind != asked.label->kind) continue;
      if (own.label->role == asked.label->role || asked.label->role == "plain"sv) return true;
      if (own.label->role != "plain"sv) continue;
      // An output of the kind without a role gives a qualified quantity
      // only when the capability names the qualifier.
      const WordSet output = output_words(o, true);
      const WordSet& capability = index.names_of(p.key)->named;
      bool named = true;
      for (const std::string& w : asked.label->words) {
        const std::string n = normalize_word(w);
        if (is_content_word(n) && !output.contains(n) && !capability.contains(n)) named = false;
      }
      if (named) return true;
    }
    if (any_label) return false;
  }
  return gives_head_noun(p, content, question.requested);
}

WordSet target_word_set(const Symbol& target) {
  WordSet target_words = word_set(index_words(target.desc));
  for (const auto& p : split_pieces(target.kind, '_')) target_words.insert(normalize_word(p));
  for (const auto& p : split_pieces(target.role, '_')) target_words.insert(normalize_word(p));
  return target_words;
}

WordSet target_word_set(const Symbol& target, const PhraseTables& phrases) {
  WordSet words = target_word_set(target);
  if (target.role == "plain"sv) return words;
  if (const auto at = phrases.label_index_words.find({target.kind, target.role}); at != phrases.label_index_words.end())
    for (const std::string& w : at->second) words.insert(w);
  return words;
}

namespace {

// The words of a capability's name, whole and cut at hyphens, without the
// words of what it is computed from (`inputs`): "relative" is no word the
// name "Humidity ratio from temperature, relative humidity and pressure"
// says of its result.
void add_name_words(WordSet& set, std::string_view name, const WordSet& inputs) {
  for (const std::string& w : text_words(name)) {
    std::string n = normalize_word(w);
    if (!inputs.contains(n)) set.insert(std::move(n));
  }
  for (std::string& w : index_words(name))
    if (!inputs.contains(w)) set.insert(std::move(w));
}

// The words of a procedure's name (as above), topic and keywords.
WordSet name_words(const Procedure& p) {
  WordSet inputs;
  for (const ProcedureInput& in : p.inputs) add_index_words(inputs, in.meaning);
  WordSet set;
  add_name_words(set, p.name, inputs);
  add_index_words(set, p.topic);
  for (const std::string& k : p.keywords) add_index_words(set, k);
  return set;
}

// Whether the asked words say anything beside their head noun that an
// output could lack.
bool asks_beside_head(const AskedWords& question) {
  return !question.compounds.empty() || !question.bases.empty() || !question.modifiers.empty();
}

}  // namespace

bool procedure_gives_in_full(const Procedure& procedure, const std::optional<std::string>& target,
                             const AskedWords& question) {
  if (question.content.empty() || !asks_beside_head(question)) return true;
  const std::string head = normalize_word(question.content.back());
  bool any = false;
  for (const ProcedureOutput& o : procedure.outputs) {
    WordSet described = output_words(o, true);
    if (target ? o.symbol != *target : !described.contains(head)) continue;
    any = true;
    const OutputTexts texts{o.meaning, [&] { return described; }, [&] { return name_words(procedure); }};
    if (gives_in_full(question, texts)) return true;
  }
  return !any;
}

bool relation_gives_in_full(const Relation& relation, std::string_view target, const AskedWords& question,
                            const PhraseTables& phrases) {
  if (!asks_beside_head(question)) return true;
  const auto symbol = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                   [&](const Symbol& s) { return s.name == target; });
  if (symbol == relation.symbols.end()) return true;
  auto described = [&] { return target_word_set(*symbol, phrases); };
  auto named = [&] {
    WordSet inputs;
    for (const Symbol& s : relation.symbols)
      if (s.name != target) add_index_words(inputs, s.desc);
    for (const std::string& w : described()) inputs.erase(w);
    WordSet words;
    add_name_words(words, relation.name, inputs);
    return words;
  };
  // The words of one of the model's names for the target's own quantity
  // ("mixing" of "mixing ratio", a humidity ratio) name it and modify
  // nothing.
  const LabelPhrase* own = question.label.label;
  const auto of_name = [&](const std::string& m) {
    return std::find(own->words.begin(), own->words.end(), m) != own->words.end();
  };
  if (!own || question.label.tied || own->kind != symbol->kind || own->role != symbol->role ||
      std::none_of(question.modifiers.begin(), question.modifiers.end(), of_name))
    return gives_in_full(question, OutputTexts{symbol->desc, described, named}, true);
  AskedWords unmodified = question;
  std::erase_if(unmodified.modifiers, of_name);
  std::erase_if(unmodified.known_modifiers, of_name);
  return gives_in_full(unmodified, OutputTexts{symbol->desc, described, named}, true);
}

}  // namespace vo
