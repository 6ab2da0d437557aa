/*
 * Reads the pack's "terms" JSON into the word lists and lookup maps the question reader uses, and
 * builds the label tables it matches questions against. read_question_terms fills the plain lists
 * and the context and implied phrases with their words. It then indexes context phrases by first
 * word, adds an adverb form for each one-word context adjective, and gathers each word's tags.
 * prepare_phrases calls it, sorts the pack's labels into a fixed order and derives every per-label
 * table from that order: index words per (kind, role), word uses, head nouns, the first-word
 * lookup and the nouns after "to". longest_label depends on that lookup and on the sort order.
 */
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_word_classes.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// A null or non-array list gives an empty result, and non-string items are dropped, so positions
// here can differ from positions in the JSON array.
std::vector<std::string> string_items(const Json* list) {
  std::vector<std::string> out;
  if (!list || !list->is_array()) return out;
  out.reserve(list->items().size());
  for (const Json& item : list->items())
    if (item.is_string()) out.push_back(item.text());
  return out;
}

// The fallback is returned both when the member is missing and when it is not a string; the
// implied role relies on this to default to "plain".
std::string member_text(const Json& object, std::string_view name, std::string fallback = {}) {
  const Json* m = object.find(name);
  return m && m->is_string() ? m->text() : fallback;
}

// text_words of `text` in a list of exactly their number (`scratch` is
// only a buffer).
PhraseWords phrase_words(std::string_view text, std::vector<std::string>& scratch) {
  // append_text_words appends, so the buffer is cleared first or the previous phrase's words would
  // lead this one; its moved-from strings are discarded on the next call.
  scratch.clear();
  append_text_words(text, scratch);
  return PhraseWords(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
}

std::vector<PhraseWords> words_of(const std::vector<std::string>& phrases, std::vector<std::string>& scratch) {
  std::vector<PhraseWords> out;
  out.reserve(phrases.size());
  for (const auto& p : phrases) out.push_back(phrase_words(p, scratch));
  return out;
}

// The adverb of a one-word adjective of a situation ("horizontal" →
// "horizontally", "isentropic" → "isentropically", "reversible" →
// "reversibly"), or nothing for a word of another form.
std::string adverb_of(std::string_view word) {
  // The word must be at least three characters longer than the ending, so short words such as
  // "tic" get no adverb.
  auto ends = [&](std::string_view e) { return word.size() > e.size() + 2 && word.ends_with(e); };
  // "isentropic" → "isentropically"; this test runs before the list below, so an "-ic" word never
  // takes a plain "ly".
  if (ends("ic")) return std::string(word) + "ally";
  // Drops the final "e" before adding "y": "reversible" → "reversibl" + "y".
  if (ends("ble")) return std::string(word.substr(0, word.size() - 1)) + "y";
  for (std::string_view e : {"al", "ar", "ent", "ant", "ive", "ous"})
    if (ends(e)) return std::string(word) + "ly";
  return {};
}

}  // namespace

std::size_t noun_after_to(const PhraseWords& words, std::size_t k) {
  // Also returns words.size() when `k` is the last position, since no noun can follow.
  if (k + 1 >= words.size() || words[k] != "to"sv) return words.size();
  // At most one determiner is skipped, so "to the water" yields "water".
  const std::size_t noun = is_determiner(words[k + 1]) ? k + 2 : k + 1;
  // "to the" at the very end leaves noun == size, which reads as no noun.
  return noun < words.size() ? noun : words.size();
}

QuestionTerms read_question_terms(const Json& terms) {
  QuestionTerms out;
  // A non-object gives every list and map empty, including the indexes built below.
  if (!terms.is_object()) return out;
  std::vector<std::string> scratch;
  out.unsupported = string_items(terms.find("unsupported"));
  out.sign = string_items(terms.find("sign"));
  out.refine = string_items(terms.find("refine"));
  out.role_default_tags = string_items(terms.find("role_default_tags"));
  if (const Json* ctx = terms.find("context"); ctx && ctx->is_array()) {
    out.context.reserve(ctx->items().size());
    for (const Json& e : ctx->items()) {
      if (!e.is_object()) continue;
      // A missing phrase or tag becomes an empty string; an empty phrase has no words and is
      // therefore left out of context_by_first_word and tags_by_word.
      ContextTerm c{member_text(e, "phrase"), member_text(e, "tag"), {}};
      c.words = phrase_words(c.phrase, scratch);
      out.context.push_back(std::move(c));
    }
  }
  if (const Json* kt = terms.find("kind_tags"); kt && kt->is_object()) {
    out.kind_tags.reserve(kt->members().size());
    for (const auto& [kind, tag] : kt->members())
      out.kind_tags.emplace_back(kind, tag.is_string() ? tag.text() : std::string());
  }
  if (const Json* imp = terms.find("implied"); imp && imp->is_array()) {
    out.implied.reserve(imp->items().size());
    for (const Json& e : imp->items()) {
      if (!e.is_object()) continue;
      ImpliedTerm t;
      t.phrase = member_text(e, "phrase");
      t.kind = member_text(e, "kind");
      t.role = member_text(e, "role", "plain");
      t.unit = member_text(e, "unit");
      const Json* v = e.find("value");
      // NaN when the member is missing, is not a number, or as_f64 gives no value.
      t.value = v && v->is_number() ? v->as_f64().value_or(std::nan("")) : std::nan("");
      t.words = phrase_words(t.phrase, scratch);
      out.implied.push_back(std::move(t));
    }
  }
  // Indices are pushed in increasing k, which keeps each list ascending; the adverbs appended
  // below have larger indices still, so the order holds.
  for (std::size_t k = 0; k < out.context.size(); ++k)
    if (!out.context[k].words.empty()) out.context_by_first_word[out.context[k].words.front()].push_back(k);
  // A situation stated by its adverb ("water flows horizontally") is
  // stated as by its adjective.
  const std::size_t listed = out.context.size();
  for (std::size_t k = 0; k < listed; ++k) {
    if (out.context[k].words.size() != 1) continue;
    std::string adverb = adverb_of(out.context[k].words.front());
    if (adverb.empty()) continue;
    PhraseWords words = phrase_words(adverb, scratch);
    // Only an adverb that stays one word under phrase_words is added.
    if (words.size() != 1) continue;
    // operator[] creates an empty list when no phrase starts with the adverb yet; the new index is
    // added to it below.
    std::vector<std::size_t>& same_start = out.context_by_first_word[words.front()];
    // An adverb already present with the same tag, either in the pack or added earlier in this
    // loop, is not added twice.
    const bool known = std::any_of(same_start.begin(), same_start.end(), [&](std::size_t j) {
      return out.context[j].words == words && out.context[j].tag == out.context[k].tag;
    });
    if (known) continue;
    // The index is recorded before push_back, so it equals the new term's position.
    same_start.push_back(out.context.size());
    // The tag is copied into a local because the new term is built while out.context grows, and
    // the original term must keep its own tag.
    std::string tag = out.context[k].tag;
    out.context.push_back(ContextTerm{std::move(adverb), std::move(tag), std::move(words)});
  }
  // Runs after the adverbs are added, so adverb words get their adjective's tags too; each tag is
  // stored once per normalised word.
  for (const ContextTerm& c : out.context)
    for (const std::string& w : c.words) {
      std::vector<std::string>& tags = out.tags_by_word[normalize_word(w)];
      if (std::find(tags.begin(), tags.end(), c.tag) == tags.end()) tags.push_back(c.tag);
    }
  // Built from the filtered string lists, so each words list lines up with its list.
  out.unsupported_words = words_of(out.unsupported, scratch);
  out.sign_words = words_of(out.sign, scratch);
  out.refine_words = words_of(out.refine, scratch);
  return out;
}

// With an empty phrase this is true for any `at` up to words.size().
bool words_occur_at(const PhraseWords& phrase, const std::vector<std::string>& words, std::size_t at) {
  return at + phrase.size() <= words.size() &&
         std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(at));
}

bool words_occur(const PhraseWords& phrase, const std::vector<std::string>& words) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  // Most places are told apart by the first word's length or first byte,
  // without comparing the words.
  const std::string& first = phrase.front();
  for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i) {
    // The `!first.empty()` test keeps an empty first word from being indexed; such a word matches
    // only empty words.
    if (words[i].size() != first.size() || (!first.empty() && words[i][0] != first[0])) continue;
    if (words_occur_at(phrase, words, i)) return true;
  }
  return false;
}

// With no label found, `label` stays null and `tied` false.
LongestLabel longest_label(const PhraseTables& phrases, const std::vector<std::string>& words) {
  // The labels that occur, found by their first words, taken in the labels'
  // fixed order, so that the outcome does not depend on the pack map's
  // order.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = phrases.labels_by_first_word.find(words[i]);
    if (at == phrases.labels_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const std::vector<std::string>& w = phrases.labels[k].words;
      if (words_occur_at(w, words, i)) found.push_back(k);
    }
  }
  // A label can occur at several positions; sorting and unique leave each label once, in label
  // order.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  LongestLabel out;
  std::size_t best_length = 0;
  for (std::size_t k : found) {
    const LabelPhrase& label = phrases.labels[k];
    const std::size_t n = label.words.size();
    // Among equal lengths the first in label order stays chosen; a later one only sets `tied`, and
    // only when its kind or role differs. A longer label clears `tied`: with "flow rate" and "mass
    // flow rate" both found, the result is "mass flow rate", untied.
    if (n < best_length) continue;
    if (n > best_length) {
      out.label = &label;
      best_length = n;
      out.tied = false;
    } else if (!(label.kind == out.label->kind && label.role == out.label->role)) {
      out.tied = true;
    }
  }
  return out;
}

std::optional<Dimension> kind_tag_dimension(const Pack& pack, std::string_view kind_name) {
  const Kind* kind = pack.find_kind(kind_name);
  // Unknown kinds and dimensionless kinds both give no dimension, so their tag is never set by
  // dimension.
  if (!kind || kind->dim.is_dimensionless()) return std::nullopt;
  return kind->dim;
}

PhraseTables prepare_phrases(const Pack& pack) {
  PhraseTables out;
  out.terms = read_question_terms(pack.terms.root().to_json());
  // Pushed in kind_tags order, keeping the two lists aligned by position.
  for (const auto& entry : out.terms.kind_tags) out.terms.kind_tag_dims.push_back(kind_tag_dimension(pack, entry.first));
  out.labels.reserve(pack.labels.size());
  for (const auto& [phrase, label] : pack.labels) {
    const Kind* kind = pack.find_kind(label.kind);
    out.labels.push_back({phrase, label.kind, label.role, {}, kind ? std::optional<Dimension>(kind->dim) : std::nullopt});
  }
  // The fixed order makes every table below, and longest_label's tie-breaking, independent of the
  // pack's map order.
  std::sort(out.labels.begin(), out.labels.end(), [](const LabelPhrase& a, const LabelPhrase& b) {
    return std::tie(a.phrase, a.kind, a.role) < std::tie(b.phrase, b.kind, b.role);
  });
  // Each label's words (a list of exactly their number), and the index words
  // of every label in order, with where each label's start.
  std::vector<std::string> scratch;
  // Label k's index words end up in index[starts[k], starts[k+1]): two labels with 3 and 2 index
  // words give starts {0, 3, 5}.
  std::vector<std::string> index;
  std::vector<std::size_t> starts;
  starts.reserve(out.labels.size() + 1);
  for (LabelPhrase& l : out.labels) {
    l.words = phrase_words(l.phrase, scratch);
    starts.push_back(index.size());
    append_index_words(l.phrase, index);
  }
  starts.push_back(index.size());
  // The lists per (kind, role): sized first, then filled in label order.
  std::vector<std::vector<std::string>*> into(out.labels.size());
  std::unordered_map<const std::vector<std::string>*, std::size_t> sizes;
  for (std::size_t k = 0; k < out.labels.size(); ++k) {
    into[k] = &out.label_index_words[{out.labels[k].kind, out.labels[k].role}];
    sizes[into[k]] += starts[k + 1] - starts[k];
  }
  // Each list is reserved to its final size once before any insertion.
  for (const auto& [list, size] : sizes) const_cast<std::vector<std::string>*>(list)->reserve(size);
  for (std::size_t k = 0; k < out.labels.size(); ++k) {
    // Words are moved out of `index`, which is not read afterwards.
    into[k]->insert(into[k]->end(), std::make_move_iterator(index.begin() + static_cast<std::ptrdiff_t>(starts[k])),
                    std::make_move_iterator(index.begin() + static_cast<std::ptrdiff_t>(starts[k + 1])));
  }
  for (std::size_t k = 0; k < out.labels.size(); ++k) {
    const LabelPhrase& l = out.labels[k];
    const auto of = std::find(l.words.begin(), l.words.end(), "of");
    // The head is the word before the first "of" unless "of" is absent or first, then the last
    // word: "density of the block" gives "density", "flow rate" gives "rate".
    const std::size_t head = of != l.words.end() && of != l.words.begin()
                                 ? static_cast<std::size_t>(of - l.words.begin()) - 1
                                 : l.words.size() - 1;
    for (std::size_t i = 0; i < l.words.size(); ++i) {
      const std::string& w = l.words[i];
      std::string n = normalize_word(w);
      out.naming_words.insert(n);
      out.label_words.insert(w);
      std::vector<PhraseTables::LabelUse>& uses = out.label_uses[n];
      const bool is_head = i == head;
      // Uses are kept once per (kind, role, head flag), so a word can be listed twice for one
      // quantity: once as head, once not.
      const bool known = std::any_of(uses.begin(), uses.end(), [&](const PhraseTables::LabelUse& u) {
        return u.kind == l.kind && u.role == l.role && u.head == is_head;
      });
      if (!known) uses.push_back({l.kind, l.role, is_head, normalize_word(l.words[head])});
    }
    if (!l.words.empty()) out.labels_by_first_word[l.words.front()].push_back(k);
    // A label with several "to"s yields one entry per noun found.
    for (std::size_t i = 0; i < l.words.size(); ++i) {
      const std::size_t noun = noun_after_to(l.words, i);
      if (noun == l.words.size()) continue;
      out.labels_to.emplace_back(l.words[noun], k);
      if (is_fluid_word(l.words[noun])) out.kinds_to_fluid.insert(l.kind);
    }
  }
  for (std::size_t k = 0; k < out.terms.context.size(); ++k) {
    const ContextTerm& c = out.terms.context[k];
    // Context words, adverbs included, are naming words too, normalised like the label words.
    for (const std::string& w : c.words) out.naming_words.insert(normalize_word(w));
  }
  out.situations = prepare_situations(pack, out.terms.context, out.terms.context_by_first_word);
  return out;
}

}  // namespace vo
