// The words with which a question may name each slot of a capability (a
// relation's symbol or a procedure's input) and the situation the capability
// describes, prepared once per pack with the search index. The question
// reader lets a stated value fill a slot only when the words that name the
// value are among these.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/units/units.hpp"

namespace vo {

// A set of words built once per pack and shared, read only, by every slot
// it belongs to (the slots of one kind, or of one kind and role); empty
// when none was given.
class SharedWords {
 public:
  SharedWords() = default;
  explicit SharedWords(std::shared_ptr<const std::unordered_set<std::string>> words) : words_(std::move(words)) {}

  bool contains(const std::string& w) const { return words_ && words_->contains(w); }
  bool empty() const { return !words_ || words_->empty(); }
  std::unordered_set<std::string>::const_iterator begin() const { return words().begin(); }
  std::unordered_set<std::string>::const_iterator end() const { return words().end(); }

 private:
  const std::unordered_set<std::string>& words() const;
  std::shared_ptr<const std::unordered_set<std::string>> words_;
};

// What names one slot.
struct SlotNames {
  std::string symbol;
  // The dimension of the slot's own kind; none (all exponents 0) when the
  // kind is not a kind of the pack (a procedure's plain numbers).
  Dimension dimension;
  bool kind_known = false;  // whether `dimension` is that of a kind of the pack
  // The kind and role of the slot's quantity: a relation symbol's own; a
  // procedure input's kind with the role of the phrase label its meaning
  // holds ("plain" when it holds none).
  std::string kind;
  std::string role = "plain";
  // Its role and the roles of the labels of its kind that its description
  // or meaning holds ("density of the body" beside a material's density).
  std::unordered_set<std::string> roles;
  // Normalised words: the description or meaning, the phrase labels of the
  // kind and role, the pieces of the symbol and of the role, and the kind's
  // pieces when the role is plain (a plain quantity is named by its kind).
  std::unordered_set<std::string> words;
  // The words a value's surrounding words are scored against: for a
  // relation symbol the index words of its description and of the labels
  // of its kind and role; for a procedure input the index words of its
  // meaning and the normalised "_" pieces of its lower-cased symbol.
  std::unordered_set<std::string> match_words;
  // The basis its meaning states a quantity on: the word after its last
  // "by" ("mass" of "air-fuel ratio by mass"); empty when it states none.
  std::string basis;
  // The normalised words after the first "of" of its description or
  // meaning, but stop words: whose quantity it is ("centroid" of "depth of
  // the centroid"; "free", "surface", "above", "hole" of "height of the
  // free surface above the hole"). Empty when it names no owner.
  std::unordered_set<std::string> owner_words;
  // The description or meaning as words (text_words), first, and for a
  // procedure input nothing more.
  std::vector<PhraseWords> phrases;
  // Those labels as words: one list per kind and role, shared by its slots
  // (null when none).
  std::shared_ptr<const std::vector<PhraseWords>> label_phrases;

  // Whether `test` holds for one of its phrases, its own and its labels'.
  template <class Test>
  bool any_phrase(Test&& test) const {
    for (const PhraseWords& p : phrases)
      if (test(p)) return true;
    if (label_phrases)
      for (const PhraseWords& p : *label_phrases)
        if (test(p)) return true;
    return false;
  }
  // The other roles of its kind that stand beside its role in one
  // capability of the model ("particle" beside a fluid's density in the
  // settling relation): the quantities the model tells it apart from.
  SharedWords rivals;
  // The head nouns of its description and labels, normalised: the last
  // word before a bracket or a preposition ("ratio" of "actual air-fuel
  // ratio by mass", "humidity" of "relative humidity (fraction)").
  std::unordered_set<std::string> heads;
  // The head noun of its own description and the word that qualifies it
  // there, normalised ("efficiency", "pump" of "pump efficiency"); an empty
  // qualifier when none stands before the head ("density of the fluid").
  std::string own_head;
  std::string own_qualifier;
  // Which senses of QUALIFIER_SENSES its words hold, bit i for the i-th
  // ("inlet" and "enter" of an inlet temperature set the inlet bit), and
  // whether they name a fluid or stream in general ("fluid", "stream",
  // "liquid"), read once with its words.
  std::uint32_t senses = 0;
  bool names_fluid = false;

  // Whether its words hold a word of the sense `s` of QUALIFIER_SENSES.
  bool holds_sense(const QualifierSense& s) const {
    return (senses >> static_cast<std::size_t>(&s - QUALIFIER_SENSES.data())) & 1u;
  }
  // Normalised words of the context phrases whose situations every
  // relation with a quantity of its kind excludes ("fanning" for a Darcy
  // friction factor): a qualifier that names another quantity.
  SharedWords excluded_words;
};

// What names the slots of one capability and the situation it describes.
struct CapabilityNames {
  std::string key;
  // Normalised words of its name, key, family or topic, keywords, examples,
  // templates, questions, assumptions and method.
  std::unordered_set<std::string> situation;
  std::vector<SlotNames> slots;  // symbols in stored order, inputs in declared order
  // A procedure's catalogue words, normalised: the index words of its name,
  // topic, keywords and input meanings; of each output its meaning's index
  // words, its lower-cased symbol and that symbol's "_" pieces; each input's
  // lower-cased symbol and the words of its choices; and the pieces of every
  // hyphenated one of them ("wet-bulb" has "wet"). Empty for a relation.
  std::unordered_set<std::string> catalogue;
  // A procedure's own name words, normalised: the index words of its name,
  // topic and keywords. Empty for a relation.
  std::unordered_set<std::string> named;
  // The words with which a procedure names its results, normalised: the
  // index words of its name, keywords and every output's and input's
  // meaning, each output's and input's lower-cased symbol and the words of
  // each input's choices. Empty for a relation.
  std::unordered_set<std::string> result_words;
  // The situations the context phrases in its display name name, and (for
  // a procedure) in its name, topic, keywords and input and output
  // meanings.
  std::set<std::string> name_tags;
  std::set<std::string> catalogue_tags;
  // The substances (`substance_words`, normalised) that a procedure's own
  // texts name: words of `named` or `catalogue`. Empty for a relation, and
  // for a procedure that is for any substance.
  std::vector<std::string> substances;
  // The words, as written, of the results' meanings of the procedure of its
  // key: a procedure's own results are told from its inputs by the doubt
  // that a number's words describe a result, so they name no other quantity
  // beside its slots. Empty when no procedure has its key.
  std::unordered_set<std::string> result_meaning_words;
  // For each result of a procedure, in declared order, the longest phrase
  // label of its meaning's words as a question's words are read: the
  // label's position in the phrase tables (none for no label) and whether
  // another label ties with it. Empty for a relation.
  struct ResultLabel {
    std::optional<std::size_t> label;
    bool tied = false;
  };
  std::vector<ResultLabel> result_labels;

  // The slot of that symbol, or nullptr.
  const SlotNames* slot(std::string_view symbol) const;
};

// The words that name a substance (LIQUID_WORDS and GAS_WORDS less the
// words of a state, "liquid", "gas", then the formulas of gases of
// SUBSTANCE_FORMULAS, each also with subscript digits), as written (a
// formula with ASCII digits) and normalised as a question may say them, in
// list order.
const std::vector<std::pair<std::string_view, std::string>>& substance_words();

// One per capability: relations in pack order, then procedures, as the
// search index's entries.
std::vector<CapabilityNames> capability_names(const Pack& pack, const PhraseTables& phrases);

// The names of the model's quantities, built once per pack and shared by
// every slot: what tells a value named by other words from a slot. Each
// slot's view of them depends only on its kind, role, roles, dimension,
// words, own phrase and symbol, so a slot's question is answered here from
// one table per dimension rather than from word sets copied into each slot.
class OtherQuantityNames {
 public:
  OtherQuantityNames() = default;
  OtherQuantityNames(const Pack& pack, const PhraseTables& phrases);

  // Whether `written`, a word as written, is known to the model as naming
  // another quantity than `slot` (of capability `names`) and none of the
  // slot's own names hold it: a word of a phrase label of another named
  // role of its kind ("width", "outer radius") or of another kind of its
  // dimension ("pressure ratio" beside a compression ratio), a word before
  // the first "of" of the description of another quantity of its dimension
  // that the slot's own description lacks, the one-word name of another
  // kind ("temperature"), a piece of its rivals' roles ("outlet" beside an
  // inlet speed) or a symbol the model's texts write ("Cmax" beside Cmin);
  // never a word of the capability's own results' meanings.
  bool names_other(const CapabilityNames& names, const SlotNames& slot, const std::string& written) const;

  // Whether another quantity's label or description of the slot's
  // dimension holds the two words of `run`, as written and joined by a
  // space, next to each other ("relative roughness" beside a friction
  // factor): how a refusal quotes a name that holds them.
  bool names_other_pair(const SlotNames& slot, const std::string& run) const;

 private:
  // A quantity the model names: by a phrase label of a kind and role, or
  // by a description (a relation symbol's with its role, a procedure
  // input's or result's with none) cut before its first "of".
  struct Named {
    std::string kind, role;
    bool label = false;
    bool known_kind = false;  // its kind is a kind of the pack
  };
  // The named quantities of one dimension, with the positions of those
  // whose words (as written, no stop words) hold a word or a pair of
  // neighbouring words, each word by its number in `word_ids_`: sorted
  // (word, position) entries, each once.
  struct OfDimension {
    Dimension dimension;
    std::vector<Named> named;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> by_word;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> by_pair;  // first word's number << 32 | second's
  };
  // The number of a word as written, if some named quantity holds it.
  std::optional<std::uint32_t> word_id(std::string_view written) const;
  const OfDimension* of_dimension(const Dimension& dimension) const;
  // Whether `q` is another quantity than the slot's.
  static bool is_other(const Named& q, const SlotNames& slot);

  std::vector<OfDimension> dimensions_;
  // Every word as written (no stop words) of a named quantity, numbered.
  std::unordered_map<std::string, std::uint32_t, TextHash, TextEq> word_ids_;
  // The pack's kinds named with one word ("temperature").
  std::unordered_set<std::string> kind_words_;
  // Symbols the model's texts write ("Cmin/Cmax" in a description), lower
  // case: words with a capital after the first letter, a short word that
  // starts with a capital, or a word with letters and digits.
  std::unordered_set<std::string> symbol_words_;
};

}  // namespace vo
