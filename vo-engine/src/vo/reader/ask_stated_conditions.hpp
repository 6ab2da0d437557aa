// Conditions a question states as a predicate of what it names: "friction
// in the hole is significant", "the losses at the hole are significant",
// "friction cannot be neglected", "losses can be neglected"; or by a
// participle of counting in, before or after the loss: "Accounting for
// friction at the opening, ...", "including entrance losses", "with
// friction at the hole considered", "friction included". The model's
// context phrases name such conditions with the adjective in front
// ("significant friction", "negligible friction"); the predicate is read as
// that phrase, so the relations that assume the opposite (no losses at the
// hole, frictionless flow) are set aside by the situations they exclude.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

// The context tags of the conditions stated as a predicate of a loss in
// `tokens`: for each predicate of significance ("is significant", "are
// considerable", "is not negligible", "cannot be neglected", "is taken into
// account") or of its opposite ("is negligible", "is small", "can be
// ignored"), said of a subject whose words name friction or losses, the tag
// of the context phrase "significant <noun>" or "negligible <noun>"
// ("significant frictional losses" for "frictional losses are
// considerable"), when the model has one. So for a participle of counting
// in before its object ("accounting for friction", "allowing for losses",
// "including entrance losses", "factoring in friction", "taking the losses
// into account"; "not accounting for", "without including": the opposite)
// and a participle said with no linking verb after "with" or closing its
// clause ("with friction at the hole considered", "friction included",
// "with losses neglected"). A negation ("not", "cannot") turns the
// predicate to its opposite; an adjective before its noun ("significant
// friction") is the context phrase itself and is read there, not here.
// A loss the model's phrase labels name as a quantity of its own ("the
// heat loss is significant", "pressure losses are small") states none.
// `said` holds the question's words normalised: a question that names no
// loss is passed over at once. With the tags, whether the thing asked about
// is said to be without losses (asked_thing_lossless, read where a word of
// no losses is said); where it is, the losses stated are of something else
// and there are no tags.
struct StatedConditions {
  bool asked_lossless = false;
  std::vector<std::string> tags;
};
StatedConditions stated_conditions(std::span<const Token> tokens, const QuestionTerms& terms,
                                   const TextMap<Label>& labels, const WordSet& said);

// The context tags of a liquid ("liquid") when the asking sentence asks of
// one: a phrase after "in", "of", "for" or "through" whose head noun is a
// liquid and which names no vapour or gas ("the speed of sound in mercury
// at 300 K", "in liquid water", not "in water vapour" or "in the water
// tank"; a gas word right after "liquid" names the liquid: "in liquid
// nitrogen"); a phrase that names a gas before it asks of that gas ("in the air
// above a pool of water"). Relations written for an ideal gas exclude that
// situation.
std::vector<std::string> asked_liquid_tags(std::span<const Token> tokens, std::size_t asking_from,
                                           const QuestionTerms& terms);

// Whether a clause says the thing the question asks about is without
// losses ("the orifice itself is ideal", "the small orifice in the side of
// the tank is ideal", "the nozzle is frictionless"), the thing being named
// again in the asking sentence: the losses the question states, or denies,
// are then of something else ("the supply pipe has significant friction
// losses"). Another thing said to be ideal ("the tank is ideal") says
// nothing of the losses of the one asked about.
bool asked_thing_lossless(std::span<const Token> tokens);

// A loss the question states as present: a noun of loss or friction, a
// shock, or "lossy", whose clause neither negates nor neglects it ("enters a pitot
// probe with total-pressure losses", "through a lossy nozzle"; not
// "ignoring losses", "losses are negligible", "friction can be neglected";
// two such words deny each other: "friction cannot be neglected"; a label
// answered with a denial says none either: "Friction: no."), and
// which with the word beside it is no quantity's name in `labels`
// ("friction factor", "head loss"). (Where the thing asked about is said to
// be without losses, asked_thing_lossless, the caller asks none: the losses
// stated are of something else. Where a context phrase or predicate
// reads the loss as a situation a relation excludes, the formula reader
// has set that relation aside already.) Its words as written, from the first word of its noun
// phrase ("total-pressure losses"); nothing when the question states none.
std::optional<std::string> stated_loss(std::span<const Token> tokens, const TextMap<Label>& labels);

// Whether a relation is written for a flow or process without losses: it
// excludes a situation that a context phrase naming losses stands for
// ("with losses", "significant losses").
bool assumes_no_losses(const Relation& relation, const QuestionTerms& terms);

}  // namespace vo
