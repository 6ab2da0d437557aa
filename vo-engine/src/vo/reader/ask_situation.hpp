// The situation check of procedure readings. A correlation holds for the
// situation that its catalogue text describes ("for a cylinder in cross
// flow", "natural convection on a vertical plate"): the model's context
// phrases that occur in that text give the situation's tags. A procedure
// reading is for another situation, and so not proposed, when the question
// does not name the procedure itself and
//   - names none of the situation tags that only this procedure's name has,
//     but names another situation of the model (a sphere, flow inside a
//     tube); or
//   - names a situation that another capability giving the asked quantity
//     holds for (a relation's required tag, the own tag of another
//     procedure's name) and that this procedure's texts never mention
//     (laminar flow for a turbulent correlation, free convection for forced);
//     or
//   - names a situation that a relation requires with a distinctive word
//     that the procedure's index entry does not have ("a sphere in cross
//     flow").
// For relations and procedures alike, the question is about another thing
// when it gives the capability's thing a shape other than the one its texts
// state ("an elliptical tube" for a circular pipe), or qualifies a thing of
// its name otherwise (see qualifies_named_thing_otherwise). A word that
// stands in the place of the word that makes a situation's phrase name it
// ("a hydro turbine" for "a gas turbine") is another thing too. A question
// that names the capability by a distinctive word of its name ("Brayton",
// "airfoil", "fin") chose it, and is not refused for a qualifier other than
// a shape: "a regenerative Brayton cycle", "a thin cambered airfoil" and "a
// pin fin with a convective tip" stand with a doubt. A qualifier the model
// does not know at all of the thing a relation assumes ("a shallow
// channel") is no evidence either way: the reading stands with a doubt.
// Qualifiers are read within one sentence and stand right before their noun:
// "Homework:" and "Question: channel flow." qualify nothing after them, nor
// "laminar" the "Re_x" of "a flat plate: laminar, Re_x = 1e5". The pieces
// of a compound led by a number word ("double-pipe") name no situation.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_situations.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

class SituationCheck {
 public:
  // `words`: the question words of `tokens` (question_words). `asked`: the
  // asked quantity of `tokens` as read_asked_quantity reads it, its phrase
  // with it. `gives`: for each procedure of the pack (pack order), whether
  // it gives the asked quantity. `situation_phrases`: the context phrases
  // that stand in `words` (situation_phrases_at), when found already.
  SituationCheck(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                 const std::vector<std::string>& words, const AskedQuantity& asked, const std::vector<bool>& gives,
                 const std::vector<SituationPhraseAt>* situation_phrases = nullptr);

  // Whether the procedure reads the question for another situation than
  // its own: one its texts contradict (see below), or as the header says.
  bool other_situation(const Procedure& procedure) const;

  // Whether a relation reads the question for another thing than its own:
  // the question gives the relation's thing another shape than its texts
  // state ("an elliptical tube" for a circular pipe), or qualifies it as
  // another thing (see Qualifier), or names none of the situations the
  // relation requires while it states one that the name of a procedure
  // giving the asked quantity holds and the relation does not ("a sphere
  // in cross flow" beside Dittus-Boelter). Else which situations a relation holds
  // for its own required and excluded tags say: a situation it requires
  // and the question does not state is a doubt, one it excludes sets it
  // aside, and a word that names another capability's situation beside one
  // of its own ("cooled" beside the convection asked for) is neither.
  bool other_situation(const Relation& relation) const;

  // Whether the question asks for the quantity `target` of the relation
  // as that of a thing some capability's name is written for and no text
  // of the relation has, while the target's description says whose quantity
  // it is: the efficiency "of a Brayton cycle" is not the "isentropic
  // efficiency of the compressor". Never when the question names every
  // situation the relation requires.
  bool asks_of_other_thing(const Relation& relation, std::string_view target) const;

  // Whether the question states the situation tag `tag`.
  bool states(const std::string& tag) const { return stated_.contains(tag); }

  // Whether the question names every situation the relation requires, and
  // whether it names none of them.
  bool all_required_stated(const Relation& relation) const;
  bool none_required_stated(const Relation& relation) const;

  // Whether the question says a distinctive word of the capability's name:
  // naming a correlation is choosing its situation. `key`: the
  // capability's, to find its name's words in the index.
  bool named(std::string_view key, std::string_view name) const;
  // Whether the question says a person's name that the capability's name
  // holds: a capitalised word other than the name's first ("Torricelli's
  // law", "the Colebrook equation"), or its first where a possessive or a
  // hyphen to another capitalised word marks it ("Fourier's law",
  // "Hagen-Poiseuille flow rate"), not "Hydraulic" of "Hydraulic power";
  // a word of at most two capabilities' names, as `named` reads it, not
  // "Mach" of the Mach number's many relations.
  bool named_after_person(std::string_view name) const;
  // Whether the question names the relation by the person its name holds:
  // both of the above.
  bool named_by_person(const Relation& relation) const {
    return named(relation.key, relation.name) && named_after_person(relation.name);
  }

  // Whether the question names a substance and none of those the
  // procedure's own texts name (see the definition): it asks of another
  // substance than the procedure's.
  bool of_other_substance(const Procedure& procedure) const;

  // The doubt for a qualifier of the capability's thing that the model does
  // not know (see the header).
  std::optional<std::string> qualifier_doubt(const Relation& relation) const;
  std::optional<std::string> qualifier_doubt(const Procedure& procedure) const;

 private:
  std::set<std::string> own_tags(const Procedure& procedure) const;
  // Whether the question says `w` (normalised) and it is a word of at most
  // two capabilities' names.
  bool names_capability(const std::string& w) const;
  // How the question qualifies the things of the capability `key` named
  // `name` (see Qualifier): `requires_tags` the situations a relation
  // requires, empty for a procedure.
  Qualifier qualified(std::string_view key, std::string_view name, const std::vector<std::string>& requires_tags) const;
  Qualifier read_qualified(std::string_view key, std::string_view name,
                           const std::vector<std::string>& requires_tags) const;
  std::optional<std::string> doubt_for(const Qualifier& q) const;

  const Pack& pack_;
  const SearchIndex& index_;
  std::vector<std::string> words_;             // question words
  SaidWords said_;                             // the same, read for the name's things
  bool past_body_ = false;                     // flows_past_body of the question's tokens
  // The substance words the question says, one bit per word of
  // substance_words, on first use.
  mutable std::optional<std::uint64_t> said_substances_;
  // Whether `capability`, one of `list` (whose first stands at `offset` in
  // SituationSets::inside_duct), is for flow inside a duct.
  template <typename Capability>
  bool for_inside_duct(const std::vector<Capability>& list, const Capability& capability, std::size_t offset) const;
  std::string asked_owner_;                    // the noun of what the asked quantity is of, normalised
  // The one-word context phrases of situations some relation requires that
  // the question words but the asked ones hold, in table order.
  std::vector<const ContextTerm*> around_required_;
  std::set<std::string> stated_;               // the question's situation tags
  std::set<std::string> stated_longest_;       // of its longest phrases only
  std::set<std::string> named_anywhere_;       // with those of the asked words
  std::vector<const Procedure*> giving_;       // procedures that give the asked quantity
  std::vector<const std::set<std::string>*> giving_name_tags_;
  // The stated situations that the names of the procedures giving the
  // asked quantity hold and no relation requires: a correlation's own.
  std::set<std::string> correlations_stated_;
  std::vector<const std::set<std::string>*> relation_own_;  // required tags of relations that give it
  // What `qualified` found per capability key: both the refusal and the
  // doubt of a capability ask it, once per question.
  mutable std::unordered_map<std::string_view, Qualifier> qualified_;
};

}  // namespace vo
