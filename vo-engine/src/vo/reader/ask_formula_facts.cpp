// Question-wide facts of the formula reader: the word lists of the pack,
// refused wordings, context tags and stated values.
#include <cmath>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

namespace {

std::vector<std::string> string_items(const Json* list) {
  std::vector<std::string> out;
  if (!list || !list->is_array()) return out;
  for (const Json& item : list->items())
    if (item.is_string()) out.push_back(item.text());
  return out;
}

std::string member_text(const Json& object, std::string_view name, std::string fallback = {}) {
  const Json* m = object.find(name);
  return m && m->is_string() ? m->text() : fallback;
}

constexpr std::size_t kStemBytes = 6;

bool stem_occurs(std::string_view entry, const std::vector<std::string>& words) {
  const std::vector<std::string> w = text_words(entry);
  if (w.size() != 1 || w[0].size() < kStemBytes) return false;
  for (const auto& q : words)
    if (q.size() >= w[0].size() && q.compare(0, w[0].size(), w[0]) == 0) return true;
  return false;
}

std::string refused_note(std::string_view entry) {
  return "the wording '" + std::string(entry) + "' is not read by this reader";
}

}  // namespace

QuestionTerms read_question_terms(const Json& terms) {
  QuestionTerms out;
  if (!terms.is_object()) return out;
  out.unsupported = string_items(terms.find("unsupported"));
  out.sign = string_items(terms.find("sign"));
  out.refine = string_items(terms.find("refine"));
  out.role_default_tags = string_items(terms.find("role_default_tags"));
  if (const Json* ctx = terms.find("context"); ctx && ctx->is_array()) {
    for (const Json& e : ctx->items())
      if (e.is_object()) out.context.push_back({member_text(e, "phrase"), member_text(e, "tag")});
  }
  if (const Json* kt = terms.find("kind_tags"); kt && kt->is_object()) {
    for (const auto& [kind, tag] : kt->members())
      out.kind_tags.emplace_back(kind, tag.is_string() ? tag.text() : std::string());
  }
  if (const Json* imp = terms.find("implied"); imp && imp->is_array()) {
    for (const Json& e : imp->items()) {
      if (!e.is_object()) continue;
      ImpliedTerm t;
      t.phrase = member_text(e, "phrase");
      t.kind = member_text(e, "kind");
      t.role = member_text(e, "role", "plain");
      t.unit = member_text(e, "unit");
      const Json* v = e.find("value");
      t.value = v && v->is_number() ? v->as_f64().value_or(std::nan("")) : std::nan("");
      out.implied.push_back(std::move(t));
    }
  }
  return out;
}

bool phrase_occurs(std::string_view phrase, const std::vector<std::string>& words) {
  const std::vector<std::string> w = text_words(phrase);
  if (w.empty() || w.size() > words.size()) return false;
  for (std::size_t i = 0; i + w.size() <= words.size(); ++i) {
    std::size_t k = 0;
    while (k < w.size() && words[i + k] == w[k]) ++k;
    if (k == w.size()) return true;
  }
  return false;
}

QuestionFacts read_question_facts(const Pack& pack, const QuestionTerms& terms, std::span<const Token> tokens) {
  QuestionFacts f;
  f.words = question_words(tokens);

  // Wordings the reader refuses.
  for (const auto& e : terms.unsupported)
    if (phrase_occurs(e, f.words)) f.notes.push_back(refused_note(e));
  for (const auto* list : {&terms.sign, &terms.refine})
    for (const auto& e : *list)
      if (phrase_occurs(e, f.words) || (!f.words.empty() && stem_occurs(e, f.words))) f.notes.push_back(refused_note(e));

  // Context tags from phrases.
  for (const auto& c : terms.context)
    if (phrase_occurs(c.phrase, f.words)) f.tags.insert(c.tag);

  // Stated values.
  for (std::size_t p = 0; p < tokens.size();) {
    const Token& t = tokens[p];
    if (t.kind == TokenKind::Group) {
      f.notes.push_back("a list of values");
      ++p;
      continue;
    }
    if (t.kind != TokenKind::Number) {
      ++p;
      continue;
    }
    if (p > 0 && tokens[p - 1].kind == TokenKind::Mark && tokens[p - 1].raw == "^") {
      ++p;
      continue;
    }
    StatedValue v;
    std::size_t span = 0;
    if (auto unit = read_unit_tokens(tokens, p)) {
      v.label = t.raw + " " + unit->text;
      v.dimension = unit->unit.dimension;
      span = unit->token_count;
    } else {
      v.label = t.raw;
    }
    v.phrase_words = words_around_value(tokens, p, span);
    f.values.push_back(std::move(v));
    p += span + 1;
  }

  // Context tags from the dimensions of the stated values.
  for (const auto& [kind_name, tag] : terms.kind_tags) {
    const Kind* kind = pack.find_kind(kind_name);
    if (!kind || kind->dim.is_dimensionless()) continue;
    for (const auto& v : f.values) {
      if (v.dimension == kind->dim) {
        f.tags.insert(tag);
        break;
      }
    }
  }

  for (const auto& tag : terms.role_default_tags)
    if (f.tags.count(tag)) f.notes.push_back("the wording sets which state a stated quantity belongs to");
  return f;
}

}  // namespace vo
