#include "vo/search/ask_situations.hpp"

#include <algorithm>

#include "vo/engine/engine_text.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::set<std::string> situation_tags(const std::vector<ContextTerm>& context,
                                     const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                                     const std::vector<std::string>& words) {
  std::set<std::string> tags;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = by_first_word.find(words[i]);
    if (at == by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = context[k];
      if (i + c.words.size() <= words.size() &&
          std::equal(c.words.begin(), c.words.end(), words.begin() + static_cast<std::ptrdiff_t>(i)))
        tags.insert(c.tag);
    }
  }
  return tags;
}

std::set<std::string> longest_situation_tags(
    const std::vector<ContextTerm>& context,
    const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
    const std::vector<std::string>& words) {
  // (start, end, tag) of every phrase that stands in the words.
  struct Found {
    std::size_t start, end;
    const std::string* tag;
  };
  std::vector<Found> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = by_first_word.find(words[i]);
    if (at == by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = context[k];
      if (i + c.words.size() <= words.size() &&
          std::equal(c.words.begin(), c.words.end(), words.begin() + static_cast<std::ptrdiff_t>(i)))
        found.push_back({i, i + c.words.size(), &c.tag});
    }
  }
  std::set<std::string> tags;
  for (const Found& f : found) {
    const bool inside = std::any_of(found.begin(), found.end(), [&](const Found& g) {
      return g.start <= f.start && f.end <= g.end && g.end - g.start > f.end - f.start;
    });
    if (!inside) tags.insert(*f.tag);
  }
  return tags;
}

SituationTables prepare_situations(const Pack& pack, const std::vector<ContextTerm>& context,
                                   const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word) {
  SituationTables out;
  auto tags_of = [&](std::string_view text) {
    return situation_tags(context, by_first_word, question_words(tokenize(underscores_to_blanks(text))));
  };
  auto record = [&](const std::string& key, std::set<std::string> written, std::set<std::string> all) {
    all.insert(written.begin(), written.end());
    for (auto a = all.begin(); a != all.end(); ++a)
      for (auto b = std::next(a); b != all.end(); ++b) out.together.emplace(*a, *b);
    out.written_for[key] = std::move(written);
    out.mentioned[key] = std::move(all);
  };
  for (const Relation& r : pack.relations) {
    std::set<std::string> written = tags_of(r.name);
    written.insert(r.requires_tags.begin(), r.requires_tags.end());
    std::set<std::string> all(r.excludes.begin(), r.excludes.end());
    for (const std::string& a : r.assumptions) all.merge(tags_of(a));
    for (const Symbol& s : r.symbols) all.merge(tags_of(s.desc));
    for (const std::string& q : r.examples) all.merge(tags_of(q));
    record(r.key, std::move(written), std::move(all));
  }
  for (const Procedure& p : pack.procedures) {
    std::set<std::string> all = tags_of(p.topic);
    for (const std::string& k : p.keywords) all.merge(tags_of(k));
    for (const std::string& a : p.assumptions) all.merge(tags_of(a));
    for (const ProcedureInput& in : p.inputs) all.merge(tags_of(in.meaning));
    for (const ProcedureOutput& o : p.outputs) all.merge(tags_of(o.meaning));
    for (const std::string& q : p.questions) all.merge(tags_of(q));
    record(p.key, tags_of(p.name), std::move(all));
  }
  // Alternatives: what two capabilities written for a common situation are
  // written for apart, when no capability mentions both.
  std::vector<const std::set<std::string>*> written;
  for (const auto& [key, tags] : out.written_for) written.push_back(&tags);
  for (std::size_t a = 0; a < written.size(); ++a)
    for (std::size_t b = a + 1; b < written.size(); ++b) {
      const std::set<std::string>& x = *written[a];
      const std::set<std::string>& y = *written[b];
      if (std::none_of(x.begin(), x.end(), [&](const std::string& t) { return y.contains(t); })) continue;
      for (const std::string& t : x) {
        if (y.contains(t)) continue;
        for (const std::string& u : y) {
          if (x.contains(u)) continue;
          const auto pair = t < u ? std::pair{t, u} : std::pair{u, t};
          if (!out.together.contains(pair)) out.alternatives.insert(pair);
        }
      }
    }
  return out;
}

std::string contradicting_situation(const SituationTables& tables, std::string_view key,
                                    const std::set<std::string>& stated) {
  if (stated.empty()) return {};
  const std::string own(key);
  const auto written = tables.written_for.find(own);
  const auto mentioned = tables.mentioned.find(own);
  if (written == tables.written_for.end() || mentioned == tables.mentioned.end()) return {};
  for (const std::string& t : stated) {
    if (mentioned->second.contains(t)) continue;
    for (const std::string& u : written->second)
      if (tables.alternatives.contains(t < u ? std::pair{t, u} : std::pair{u, t})) return t;
  }
  return {};
}

}  // namespace vo
