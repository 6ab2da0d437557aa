// The situations the model's capabilities are written for, read once per
// pack from the context phrases of its reader word lists: which situation
// tags a text names, which tags each capability is written for (its name
// and its required tags) and mentions at all, and which tags some
// capability mentions together. Two situations are alternatives ("a sphere"
// and "a cylinder") when two capabilities written for a common situation
// (conduction) are written for them apart and no capability mentions both.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"

namespace vo {

struct ContextTerm;

struct SituationTables {
  // Per capability key: the tags of its name and its required tags.
  std::unordered_map<std::string, std::set<std::string>> written_for;
  // Per capability key: the tags of every text it has (name, topic,
  // keywords, assumptions, the descriptions of its symbols, inputs and
  // outputs, its example questions), with its required and excluded tags.
  std::unordered_map<std::string, std::set<std::string>> mentioned;
  // Pairs of tags (the smaller first) that one capability mentions both of.
  std::set<std::pair<std::string, std::string>> together;
  // Pairs of alternative tags (the smaller first).
  std::set<std::pair<std::string, std::string>> alternatives;
};

// The tags of the context phrases that stand in `words` (question words:
// lower case, cut at hyphens). `by_first_word`: the positions in `context`
// of the phrases that begin with a word.
std::set<std::string> situation_tags(const std::vector<ContextTerm>& context,
                                     const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                                     const std::vector<std::string>& words);

// The same, each word read as part of the longest phrase that stands there
// only: the "sound" of "speed of sound" names no situation of its own.
std::set<std::string> longest_situation_tags(
    const std::vector<ContextTerm>& context,
    const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
    const std::vector<std::string>& words);

SituationTables prepare_situations(const Pack& pack, const std::vector<ContextTerm>& context,
                                   const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word);

// The first tag of `stated` that contradicts what the capability `key` is
// written for: a tag this one never mentions, which is an alternative to
// one it is written for. Empty when none does.
std::string contradicting_situation(const SituationTables& tables, std::string_view key,
                                    const std::set<std::string>& stated);

}  // namespace vo
