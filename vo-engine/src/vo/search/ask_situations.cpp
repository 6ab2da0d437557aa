#include "vo/search/ask_situations.hpp"

#include <algorithm>
#include <map>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::vector<SituationPhraseAt> situation_phrases_at(
    const std::vector<ContextTerm>& context,
    const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
    const std::vector<std::string>& words) {
  std::vector<SituationPhraseAt> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = by_first_word.find(words[i]);
    if (at == by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = context[k];
      if (words_occur_at(c.words, words, i)) found.push_back({i, i + c.words.size(), &c});
    }
  }
  return found;
}

std::set<std::string> situation_tags(const std::vector<ContextTerm>& context,
                                     const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                                     const std::vector<std::string>& words) {
  std::set<std::string> tags;
  for (const SituationPhraseAt& f : situation_phrases_at(context, by_first_word, words)) tags.insert(f.phrase->tag);
  return tags;
}

std::set<std::string> longest_tags(const std::vector<SituationPhraseAt>& found) {
  std::set<std::string> tags;
  for (const SituationPhraseAt& f : found) {
    const bool inside = std::any_of(found.begin(), found.end(), [&](const SituationPhraseAt& g) {
      return g.start <= f.start && f.end <= g.end && g.end - g.start > f.end - f.start;
    });
    if (!inside) tags.insert(f.phrase->tag);
  }
  return tags;
}

namespace {

// Most words before a noun read as its modifiers.
constexpr std::size_t kMostModifiers = 3;

// Whether words a and b of a question stand in one sentence.
bool same_sentence(const SaidWords& q, std::size_t a, std::size_t b) {
  return q.sentence.size() != q.words.size() || q.sentence[a] == q.sentence[b];
}

// Whether words a and b of a question stand in one run of words, with no
// mark or number between them: only a word there qualifies a noun ("flat
// plate: laminar, Re_x = 1e5" qualifies no "Re_x" with "laminar").
bool same_run(const SaidWords& q, std::size_t a, std::size_t b) {
  return same_sentence(q, a, b) && (q.run.size() != q.words.size() || q.run[a] == q.run[b]);
}

// Whether a thing of the shape `said` may be one of the shape `stated`: the
// same shape, or a square for a rectangle.
bool shape_fits(std::string_view said, std::string_view stated) {
  return said == stated || (said == "square"sv && stated == "rectangular"sv);
}


// The kind of a shape: '~' a surface, '^' a solid, '|' the way a thing
// stands, anything else an outline.
char shape_kind(std::string_view s) {
  return !s.empty() && (s[0] == '~' || s[0] == '^' || s[0] == '|') ? s[0] : ' ';
}

// Whether two shapes are of one kind: both of an outline, of a surface, of
// a solid, or of the way a thing stands.
bool same_kind(std::string_view a, std::string_view b) { return shape_kind(a) == shape_kind(b); }

// Whether a normalised word stands in the texts of at most two
// capabilities: a name of its own ("torricelli", "churchill"), not a word of
// situations many capabilities share ("large", "vertical").
bool names_few_capabilities(const SituationTables& tables, const std::string& word) {
  constexpr std::size_t kNamingCapabilities = 2;
  std::size_t n = 0;
  for (const auto& [key, words] : tables.words)
    if (words.contains(word) && ++n > kNamingCapabilities) return false;
  return n > 0;
}

// Whether a shape word qualifies a thing against the shapes a capability
// states: it is a shape, and none of them fits it.
bool other_shape(std::string_view word, const std::set<std::string>& stated) {
  const std::optional<std::string_view> shape = shape_of_word(word);
  if (!shape) return false;
  bool any = false;
  for (const std::string& s : stated) {
    if (!same_kind(*shape, s)) continue;
    if (shape_fits(*shape, s)) return false;
    any = true;
  }
  return any;
}

// How a word the question qualifies a capability's thing with reads (see
// `Qualifier`): `word` as written, `normalized` as normalised; `shapes`
// the shapes the capability states, `mentioned` the situations it
// mentions at all, `replaced` those of the modifier in whose place the word
// stands, `excluded` those it excludes (null: none).
Qualifier read_qualifier(const SituationTables& tables, const std::unordered_set<std::string>& known,
                         const std::string& word, const std::string& normalized, const std::set<std::string>& shapes,
                         const std::set<std::string>* mentioned, const std::set<std::string>* replaced = nullptr,
                         const std::set<std::string>* excluded = nullptr) {
  // ("a pipe whose roughness": a word that relates or asks qualifies
  // nothing; nor does an auxiliary, after which the word is a verb: "may
  // conduct".)
  if (is_connector_word(word) || in_word_class(FUNCTION_WORDS, word) || is_auxiliary(word)) return {};
  if (other_shape(word, shapes)) return {QualifierReading::other, word};
  // A word the model knows only as a phrase of a situation, which no
  // capability's text uses ("rough", "convective"; not "copper" or
  // "steel", which qualify the things of many).
  const auto tags = tables.all_words.contains(normalized) ? tables.word_tags.end() : tables.word_tags.find(normalized);
  if (tags != tables.word_tags.end() && !tags->second.empty()) {
    auto none_of = [&](const std::set<std::string>& these) {
      return std::none_of(tags->second.begin(), tags->second.end(), [&](const std::string& t) { return these.contains(t); });
    };
    // A situation the capability excludes is evidence against it ("a rough
    // pipe" where the smooth pipe's relation excludes friction). One it
    // never describes, or another one than the modifier in whose place it
    // stands ("a convective tip" for "an insulated tip", "an aluminum
    // pipe" for a smooth one), is only inferred to be another thing: a
    // doubt.
    if (excluded != nullptr && !none_of(*excluded)) return {QualifierReading::other, word};
    if ((mentioned != nullptr && none_of(*mentioned)) || (replaced != nullptr && !replaced->empty() && none_of(*replaced)))
      return {QualifierReading::unknown, word};
  }
  if (shape_of_word(word) || known.contains(normalized) || tables.all_words.contains(normalized)) return {};
  return {QualifierReading::unknown, word};
}

const std::set<std::string>& shapes_of(const SituationTables& tables, std::string_view key) {
  static const std::set<std::string> none;
  const auto at = tables.shapes.find(key);
  return at == tables.shapes.end() ? none : at->second;
}

// The runs of words between stop words of a name, after the first: each a
// thing, its last word the noun, but those all of whose words are words of
// the capability's inputs (`inputs`, normalised). `context` and
// `by_first_word`: the situation phrases, whose tags each modifier is
// given.
std::vector<NamedThing> named_things(std::string_view name, const std::unordered_set<std::string>& inputs,
                                     const std::vector<ContextTerm>& context,
                                     const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word) {
  // The words of the name, and before which of them a mark stands in the
  // list of what it is computed from: that list ("from density, velocity,
  // diameter and viscosity") is no noun phrase, so a mark there ends the
  // run of modifiers.
  std::vector<std::string> words;
  std::vector<bool> mark_before;
  std::vector<bool> listed;  // the word stands in the list after "from"
  bool marked = false;
  bool in_list = false;
  const std::vector<Token> tokens = tokenize(name);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) {
      marked = in_list;
      continue;
    }
    if (tokens[k].text == "from"sv) in_list = true;
    const std::size_t before = words.size();
    append_question_words(tokens[k], words);
    mark_before.resize(words.size(), false);
    listed.resize(words.size(), in_list);
    if (words.size() > before) mark_before[before] = marked;
    marked = false;
  }
  // The tags of the one-word phrases that each word of the name is, and of
  // the longer phrases that hold it.
  std::vector<std::set<std::string>> alone(words.size()), within(words.size());
  for (const SituationPhraseAt& f : situation_phrases_at(context, by_first_word, words)) {
    if (f.end - f.start == 1) {
      alone[f.start].insert(f.phrase->tag);
    } else {
      for (std::size_t j = f.start; j < f.end; ++j) within[j].insert(f.phrase->tag);
    }
  }
  std::vector<NamedThing> things;
  NamedThing run;
  bool first = true;
  auto close_run = [&] {
    if (!run.modifiers.empty() && !first) {
      NamedThing thing = std::move(run);
      thing.modifiers.pop_back();
      thing.modifier_tags.pop_back();
      thing.modifier_phrase_tags.pop_back();
      things.push_back(std::move(thing));
    }
    if (!run.modifiers.empty()) first = false;
    run = NamedThing();
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The noun is kept as written ("flow", not the verb "flows").
    if (mark_before[i]) close_run();
    std::string n = normalize_word(words[i]);
    if (is_stop_word(n)) {
      close_run();
    } else {
      run.modifiers.push_back(std::move(n));
      run.modifier_tags.push_back(alone[i]);
      run.modifier_phrase_tags.push_back(within[i]);
      run.noun = words[i];
      run.listed = listed[i];
    }
  }
  close_run();
  // What the capability is computed from is no thing it is written for
  // ("relative humidity" of "Humidity ratio from temperature, relative
  // humidity and pressure").
  std::erase_if(things, [&](const NamedThing& thing) {
    return inputs.contains(normalize_word(thing.noun)) &&
           std::all_of(thing.modifiers.begin(), thing.modifiers.end(),
                       [&](const std::string& m) { return inputs.contains(m); });
  });
  return things;
}

// The nouns that end a noun phrase of `text` after a telling word, with
// that word: a word followed by a mark, a stop word or nothing.
void add_assumed_things(std::unordered_map<std::string, std::unordered_set<std::string>>& things,
                        std::string_view text) {
  const std::vector<Token> tokens = tokenize(underscores_to_blanks(text));
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i - 1].kind != TokenKind::Word || tokens[i].kind != TokenKind::Word) continue;
    const bool ends_phrase = i + 1 == tokens.size() || tokens[i + 1].kind != TokenKind::Word ||
                             is_stop_word(normalize_word(tokens[i + 1].text));
    std::string before = normalize_word(tokens[i - 1].text);
    std::string noun = normalize_word(tokens[i].text);
    if (ends_phrase && is_telling_word(before) && is_telling_word(noun))
      things[std::move(noun)].insert(std::move(before));
  }
}

// The shapes that a capability's name and assumptions give a thing (a shape
// word before another word: "circular pipe", "rectangular channel").
void add_shapes(TextMap<std::set<std::string>>& shapes, const std::string& key,
                std::string_view name, const std::vector<std::string>& assumptions) {
  auto add = [&](std::string_view text) {
    for (const std::string& shape : said_shapes(tokenize(underscores_to_blanks(text)))) shapes[key].insert(shape);
  };
  add(name);
  for (const std::string& a : assumptions) add(a);
  // A cylinder's section is a circle: "a square bar" in cross flow is no
  // cylinder.
  if (const auto at = shapes.find(key); at != shapes.end() && at->second.contains("^cylinder"))
    at->second.insert("circular");
}

}  // namespace

SaidWords read_said_words(const std::vector<ContextTerm>& context,
                          const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                          std::vector<std::string> question_words, std::vector<std::size_t> sentence,
                          std::vector<std::size_t> run, const std::vector<bool>& quiet,
                          const std::vector<SituationPhraseAt>* found) {
  SaidWords out;
  out.words = std::move(question_words);
  out.sentence = std::move(sentence);
  out.run = std::move(run);
  out.normalized.reserve(out.words.size());
  for (const std::string& w : out.words) out.normalized.push_back(normalize_word(w));
  out.said.insert(out.normalized.begin(), out.normalized.end());
  const std::vector<SituationPhraseAt> phrases =
      found ? std::vector<SituationPhraseAt>() : situation_phrases_at(context, by_first_word, out.words);
  for (const SituationPhraseAt& f : found ? *found : phrases)
    if (f.start >= quiet.size() || !quiet[f.start]) out.phrases.push_back(f.phrase);
  return out;
}

namespace {

// Per question word, the number of the group it stands in: a group ends at
// each token that is not a word and for which `ends` holds; with `once`,
// tokens in a row end one group only.
template <class Ends>
std::vector<std::size_t> groups_of_words(std::span<const Token> tokens, Ends ends, bool once) {
  std::vector<std::size_t> out;
  out.reserve(tokens.size());
  std::size_t group = 0;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Word) {
      out.resize(out.size() + question_word_count(t), group);
    } else if (ends(t) && (!once || (!out.empty() && out.back() == group))) {
      ++group;
    }
  }
  return out;
}

}  // namespace

std::vector<std::size_t> sentence_of_words(std::span<const Token> tokens) {
  return groups_of_words(
      tokens,
      [](const Token& t) {
        return t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".:?!;").find(t.raw[0]) != std::string_view::npos;
      },
      false);
}

std::vector<std::size_t> run_of_words(std::span<const Token> tokens) {
  return groups_of_words(tokens, [](const Token&) { return true; }, true);
}

std::optional<std::string_view> shape_of_word(std::string_view word) {
  // Read for every word of a question: most are no shape word, which the
  // sorted table tells at once.
  constexpr std::size_t kShapeWords = SHAPE_WORDS.size() + SOLID_SHAPE_WORDS.size();
  static const SortedWords<kShapeWords> known = [] {
    std::array<std::string_view, kShapeWords> all{};
    std::size_t k = 0;
    for (const auto& entry : SHAPE_WORDS) all[k++] = entry.first;
    for (const auto& entry : SOLID_SHAPE_WORDS) all[k++] = entry.first;
    return SortedWords<kShapeWords>(all);
  }();
  if (!known.contains(word)) return std::nullopt;
  for (const auto& [w, shape] : SHAPE_WORDS)
    if (w == word) return shape;
  for (const auto& [w, shape] : SOLID_SHAPE_WORDS)
    if (w == word) return shape;
  return std::nullopt;
}

bool flows_past_body(std::span<const Token> tokens) {
  // The most words and numbers of the noun phrase after the word of going
  // past ("over a 2 mm heated wire").
  constexpr std::size_t kBodyPhraseWords = 5;
  bool past = false;
  for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    const bool after_flow = tokens[k - 1].kind == TokenKind::Word && in_word_class(FLOW_VERBS, tokens[k - 1].text);
    // "oil flows over the tubes while water flows inside them": a flow
    // inside a conduit (or what a pronoun stands for) is stated too, and
    // the question may be of that one; not a flow "in a wind tunnel".
    if (after_flow && in_word_class(INTO_CONDUIT_WORDS, tokens[k].text))
      for (std::size_t i = k + 1; i < tokens.size() && i <= k + kBodyPhraseWords && tokens[i].kind == TokenKind::Word;
           ++i)
        if (in_word_class(CONDUIT_WORDS, tokens[i].text) || in_word_class(OBJECT_PRONOUNS, tokens[i].text))
          return false;
    if (past || !in_word_class(ACROSS_CONDUIT_WORDS, tokens[k].text)) continue;
    for (std::size_t i = k + 1; i < tokens.size() && i <= k + kBodyPhraseWords; ++i) {
      if (tokens[i].kind == TokenKind::Number) continue;
      if (tokens[i].kind != TokenKind::Word || (i > k + 1 && is_connector_word(tokens[i].text))) break;
      const bool last = i + 1 == tokens.size() ||
                        (tokens[i + 1].kind != TokenKind::Word && tokens[i + 1].kind != TokenKind::Number) ||
                        is_connector_word(tokens[i + 1].text);
      if (!last || !in_word_class(BODY_NOUNS, tokens[i].text)) continue;
      // A conduit is passed over only by a flow ("The manometer shows 450 Pa
      // across a 2 m pipe"); any other body is ("in a wind tunnel over a
      // sphere").
      past = after_flow || !in_word_class(CONDUIT_WORDS, tokens[i].text);
      break;
    }
  }
  return past;
}

std::set<std::string> said_shapes(std::span<const Token> tokens) {
  std::set<std::string> out;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    std::string word;
    for (char c : tokens[k].text)
      if (c != '-') word.push_back(c);
    const std::optional<std::string_view> shape = shape_of_word(word);
    if (!shape) continue;
    // A solid's noun names the body wherever it stands ("on a small
    // sphere"); a shape adjective only before the word it qualifies.
    if (in_word_class(SOLID_SHAPE_NOUNS, word)) {
      // "the cube root" is no body.
      if (k + 1 < tokens.size() && (tokens[k + 1].text == "root"sv || tokens[k + 1].text == "roots"sv)) continue;
      out.emplace(*shape);
      continue;
    }
    if (k + 1 >= tokens.size() || tokens[k + 1].kind != TokenKind::Word) continue;
    // "square metres" is a unit of area, "square root" no thing.
    if (tokens[k + 1].text == "root"sv || tokens[k + 1].text == "roots"sv) continue;
    if (is_spelled_length_unit(tokens[k + 1].text)) continue;
    if (const std::optional<UnitReading> unit = read_unit_tokens(tokens, k)) {
      Dimension length;
      length.exponents[Dimension::Length] = Rational{1, 1};
      if (unit->token_count == 1 && unit->unit.dimension == length) continue;
    }
    out.emplace(*shape);
  }
  return out;
}

std::string shape_contradiction(const SituationTables& tables, std::string_view key, const std::set<std::string>& said) {
  const std::set<std::string>& stated = shapes_of(tables, key);
  if (stated.empty() || said.empty()) return {};
  // Per kind: a shape said of a kind the capability states, while none said
  // of that kind fits.
  for (const std::string& s : said) {
    auto of_kind = [&](const std::string& t) { return same_kind(s, t); };
    if (std::none_of(stated.begin(), stated.end(), of_kind)) continue;
    const bool fits = std::any_of(said.begin(), said.end(), [&](const std::string& x) {
      return same_kind(x, s) &&
             std::any_of(stated.begin(), stated.end(), [&](const std::string& t) { return shape_fits(x, t); });
    });
    if (!fits) return shape_kind(s) != ' ' ? s.substr(1) : s;
  }
  return {};
}

Qualifier qualifies_named_thing_otherwise(const SituationTables& tables, std::string_view key,
                                          const std::unordered_set<std::string>& known, const SaidWords& question,
                                          bool named) {
  Qualifier found;
  const auto things = tables.named_things.find(key);
  const auto words = tables.words.find(key);
  if (things == tables.named_things.end() || things->second.empty() || words == tables.words.end()) return {};
  const auto mentioned = tables.mentioned.find(key);
  const auto excluded = tables.excluded.find(key);
  const auto required = tables.required.find(key);
  const std::vector<std::string>& said = question.normalized;
  const std::unordered_set<std::string>& said_set = question.said;
  const std::vector<const ContextTerm*>& phrases = question.phrases;
  for (const NamedThing& thing : things->second) {
    // A modifier is said by its word, by a phrase of a situation it is, or
    // by a phrase with the thing's noun of a situation it names with the
    // noun ("free convection" says the "natural" of "natural convection").
    auto says = [&](std::size_t k) {
      if (said_set.contains(thing.modifiers[k])) return true;
      return std::any_of(phrases.begin(), phrases.end(), [&](const ContextTerm* c) {
        return thing.modifier_tags[k].contains(c->tag) ||
               (thing.modifier_phrase_tags[k].contains(c->tag) &&
                std::find(c->words.begin(), c->words.end(), thing.noun) != c->words.end());
      });
    };
    // The thing's own modifiers said, with a noun in the place of its noun
    // that no text of the model has. Another shape than the capability
    // states is another thing ("a small cube" for "a small sphere"); where
    // the modifiers are a name of its own that few capabilities' texts
    // hold, they name that very thing ("Torricelli's theorem" for
    // "Torricelli's law"); any other noun is no evidence either way, a
    // doubt ("a large room" for "large surroundings"). A noun the model
    // knows elsewhere may name the same thing ("a vertical wall" for "a
    // vertical plate"). (A word the question never says is looked for
    // nowhere in it: the question's words are walked only for a noun or a
    // first modifier it says.)
    const bool noun_said = said_set.contains(normalize_word(thing.noun));
    const std::size_t m = thing.modifiers.size();
    if (m > 0 && !noun_said && said_set.contains(thing.modifiers[0]) &&
        std::all_of(thing.modifiers.begin(), thing.modifiers.end(), is_telling_word))
      for (std::size_t i = 0; i + m < said.size(); ++i)
        if (words_occur_at(thing.modifiers, said, i) &&
            same_run(question, i, i + m) && is_telling_word(said[i + m]) && !tables.all_words.contains(said[i + m])) {
          if (other_shape(question.words[i + m], shapes_of(tables, key)))
            return {QualifierReading::other, question.words[i + m]};
          if (!std::all_of(thing.modifiers.begin(), thing.modifiers.end(),
                           [&](const std::string& w) { return names_few_capabilities(tables, w); }) &&
              found.reading == QualifierReading::none)
            found = {QualifierReading::unknown, question.words[i + m]};
          break;
        }
    // The thing's noun said "with" something no text of the model has
    // ("a Brayton cycle with intercooling"): a variant no capability
    // vouches for.
    for (std::size_t i = 0; noun_said && i + 2 < said.size(); ++i) {
      if (question.words[i] != thing.noun || said[i + 1] != "with"sv) continue;
      std::size_t k = i + 2;
      while (k < said.size() && is_stop_word(said[k])) ++k;
      if (k < said.size() && !same_sentence(question, i, k)) continue;
      // A symbol ("with Re_L = 2e5", "with eps 0.8") names a value, not a
      // variant.
      const bool plain_word = k < said.size() && std::all_of(said[k].begin(), said[k].end(), [](char c) {
        return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
      });
      if (!plain_word || !is_telling_word(said[k]) || tables.all_words.contains(said[k])) continue;
      // "with at most 150 kPa", "with no more than 2 m of head": a bound on
      // a value, no variant.
      if ((said[k - 1] == "at"sv && (said[k] == "most"sv || said[k] == "least"sv)) ||
          (k + 1 < said.size() && said[k + 1] == "than"sv))
        continue;
      if (const auto own = tables.symbols.find(key); own != tables.symbols.end() && own->second.contains(question.words[k]))
        continue;
      // "a refrigerator with a COP of 6": a part stated with a value names
      // that value, no variant (a number ends the run of words "of" is in).
      if (k + 2 < said.size() && said[k + 1] == "of"sv && !question.run.empty() &&
          question.run[k + 2] != question.run[k + 1])
        continue;
      // A question that names the capability chose it: the variant is a
      // doubt then.
      if (!named) return {QualifierReading::other, question.words[k]};
      if (found.reading == QualifierReading::none) found = {QualifierReading::unknown, question.words[k]};
    }
    bool own_unsaid = false;
    std::set<std::string> unsaid_tags;  // the situations the unsaid modifiers name
    for (std::size_t k = 0; k < thing.modifiers.size(); ++k)
      if (is_telling_word(thing.modifiers[k]) && !says(k)) {
        own_unsaid = true;
        unsaid_tags.insert(thing.modifier_tags[k].begin(), thing.modifier_tags[k].end());
      }
    if (!own_unsaid || !noun_said) continue;
    for (std::size_t i = 0; i < said.size(); ++i) {
      if (question.words[i] != thing.noun) continue;
      for (std::size_t k = i; k > 0 && i - k < kMostModifiers && !is_stop_word(said[k - 1]) && same_run(question, k - 1, i);
           --k) {
        if (!is_telling_word(said[k - 1]) || words->second.contains(said[k - 1])) continue;
        Qualifier q = read_qualifier(tables, known, question.words[k - 1], said[k - 1], shapes_of(tables, key),
                                     mentioned == tables.mentioned.end() ? nullptr : &mentioned->second, &unsaid_tags,
                                     excluded == tables.excluded.end() ? nullptr : &excluded->second);
        // A word no text has in the place of the name's own modifier names
        // another thing as well ("a Rankine cycle" for "the air-standard
        // Brayton cycle"), and so does a situation other than the unsaid
        // modifier's: the capability's quantity is not the asked one, so
        // not even its form is offered.
        if (q.reading == QualifierReading::none) continue;
        // Unless the question names the capability by a distinctive word
        // of its name: it chose the capability, and only another shape than
        // the one it states is evidence against it; any other qualifier is
        // a doubt ("a regenerative Brayton cycle", "a pin fin with a
        // convective tip"). A word no text of the model has is no evidence
        // either way: a doubt, named or not ("a PVC pipe").
        if (q.reading == QualifierReading::other &&
            (!named || other_shape(question.words[k - 1], shapes_of(tables, key))))
          return {QualifierReading::other, q.word};
        // Unknown in the place of an unsaid modifier that names a situation
        // the capability requires ("a Rankine cycle" for the Brayton
        // cycle's relation, "a dual cycle" for the Diesel's): the question
        // names another thing where the capability's own would stand.
        if (q.reading == QualifierReading::unknown && !named && required != tables.required.end() &&
            std::any_of(unsaid_tags.begin(), unsaid_tags.end(),
                        [&](const std::string& t) { return required->second.contains(t); }))
          return {QualifierReading::other, q.word};
        if (found.reading == QualifierReading::none) found = {QualifierReading::unknown, q.word};
      }
    }
  }
  return found;
}

bool asked_of_other_thing(const SituationTables& tables, std::string_view key, const std::string& owner) {
  const auto words = tables.words.find(key);
  return words != tables.words.end() && is_telling_word(owner) && tables.thing_nouns.contains(owner) &&
         !words->second.contains(owner);
}

Qualifier qualifies_assumed_thing_otherwise(const SituationTables& tables, std::string_view key,
                                            const std::vector<std::string>& required,
                                            const std::unordered_set<std::string>& known, const SaidWords& question) {
  const auto assumed = tables.assumed_things.find(key);
  if (assumed == tables.assumed_things.end() || assumed->second.empty()) return {};
  Qualifier found;
  const std::vector<std::string>& said = question.normalized;
  for (const std::string& tag : required) {
    for (const auto& thing : assumed->second) {
      // Named apart: a lambda may not capture a structured binding.
      const std::string& noun = thing.first;
      const std::unordered_set<std::string>& qualifiers = thing.second;
      // A thing of the situation: one of its one-word names.
      const auto noun_tags = tables.word_tags.find(noun);
      if (noun_tags == tables.word_tags.end() || !noun_tags->second.contains(tag)) continue;
      if (std::any_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& m) { return question.said.contains(m); }))
        continue;
      // The noun or another of the situation's one-word names whose
      // situations are all the noun's ("tube" for "pipe", not "wall" for
      // "conduction").
      auto names_it = [&](const std::string& w) {
        if (w == noun) return true;
        const auto tags = tables.word_tags.find(w);
        return tags != tables.word_tags.end() && tags->second.contains(tag) &&
               std::includes(noun_tags->second.begin(), noun_tags->second.end(), tags->second.begin(),
                             tags->second.end());
      };
      // The shapes of the thing as assumed ("rectangular" of "rectangular
      // channel").
      std::set<std::string> shapes;
      for (const std::string& m : qualifiers)
        if (const auto shape = shape_of_word(m)) shapes.emplace(*shape);
      for (std::size_t i = 1; i < said.size(); ++i) {
        if (!names_it(said[i]) || !is_telling_word(said[i - 1]) || !same_run(question, i - 1, i)) continue;
        Qualifier q = read_qualifier(tables, known, question.words[i - 1], said[i - 1], shapes, nullptr);
        if (q.reading == QualifierReading::other) return q;
        if (q.reading == QualifierReading::unknown && found.reading == QualifierReading::none) found = std::move(q);
      }
    }
  }
  return found;
}

Qualifier qualifies_situation_thing_otherwise(const SituationTables& tables, const std::string& tag,
                                              const std::unordered_set<std::string>& known, const SaidWords& question,
                                              bool /*named*/) {
  const auto things = tables.phrase_things.find(tag);
  if (things == tables.phrase_things.end()) return {};
  if (std::any_of(question.phrases.begin(), question.phrases.end(), [&](const ContextTerm* c) { return c->tag == tag; }))
    return {};
  const std::vector<std::string>& said = question.normalized;
  Qualifier found;
  for (const auto& [noun, modifiers] : things->second) {
    if (std::any_of(modifiers.begin(), modifiers.end(), [&](const std::string& m) { return question.said.contains(m); }))
      continue;
    // The shapes of the phrase's thing ("circular" of "circular duct").
    std::set<std::string> shapes;
    for (const std::string& m : modifiers)
      if (const auto shape = shape_of_word(m)) shapes.emplace(*shape);
    for (std::size_t i = 1; i < said.size(); ++i) {
      if (question.words[i] != noun || !is_telling_word(said[i - 1]) || !same_run(question, i - 1, i)) continue;
      Qualifier q = read_qualifier(tables, known, question.words[i - 1], said[i - 1], shapes, nullptr);
      // A word no text of the model has in the place of the word that makes
      // the phrase name the situation ("a hydro turbine" for "a gas
      // turbine", "an aluminum pipe") is no evidence either way: a doubt.
      if (q.reading == QualifierReading::other) return q;
      if (q.reading == QualifierReading::unknown && found.reading == QualifierReading::none) found = std::move(q);
    }
  }
  return found;
}

SituationTables prepare_situations(const Pack& pack, const std::vector<ContextTerm>& context,
                                   const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word) {
  SituationTables out;
  // Each text's words are read once: its tags and its words both come from
  // them. Texts are told apart by where they lie in the pack.
  std::map<std::pair<const char*, std::size_t>, std::vector<std::string>> read;
  auto words_of = [&](std::string_view text) -> const std::vector<std::string>& {
    auto [at, fresh] = read.try_emplace({text.data(), text.size()});
    if (fresh) at->second = question_words(tokenize(underscores_to_blanks(text)));
    return at->second;
  };
  auto tags_of = [&](std::string_view text) { return situation_tags(context, by_first_word, words_of(text)); };
  auto add_words = [&](const std::string& key, std::string_view text) {
    std::unordered_set<std::string>& set = out.words[key];
    for (const std::string& w : words_of(text)) set.insert(normalize_word(w));
  };
  // Pairs of tags (the smaller first) that one capability mentions both of:
  // read here for the alternatives below.
  std::set<std::pair<std::string, std::string>> together;
  auto record = [&](const std::string& key, std::set<std::string> written, std::set<std::string> all) {
    all.insert(written.begin(), written.end());
    for (auto a = all.begin(); a != all.end(); ++a)
      for (auto b = std::next(a); b != all.end(); ++b) together.emplace(*a, *b);
    out.written_for[key] = std::move(written);
    out.mentioned[key] = std::move(all);
  };
  for (const Relation& r : pack.relations) {
    std::set<std::string> written = tags_of(r.name);
    written.insert(r.requires_tags.begin(), r.requires_tags.end());
    std::set<std::string> all(r.excludes.begin(), r.excludes.end());
    if (!r.excludes.empty()) out.excluded[r.key] = all;
    if (!r.requires_tags.empty()) out.required[r.key] = {r.requires_tags.begin(), r.requires_tags.end()};
    for (const std::string& a : r.assumptions) all.merge(tags_of(a));
    for (const Symbol& s : r.symbols) all.merge(tags_of(s.desc));
    for (const std::string& q : r.examples) all.merge(tags_of(q));
    for (std::string_view text : {std::string_view(r.name)}) add_words(r.key, text);
    for (const std::string& a : r.assumptions) add_words(r.key, a);
    for (const Symbol& s : r.symbols) add_words(r.key, s.desc);
    for (const std::string& q : r.examples) add_words(r.key, q);
    for (const Symbol& s : r.symbols) out.symbols[r.key].insert(lower_text(s.name));
    std::unordered_set<std::string> inputs;
    for (const Symbol& s : r.symbols)
      if (&s != &r.symbols.front())
        for (std::string& w : index_words(s.desc)) inputs.insert(std::move(w));
    out.named_things[r.key] = named_things(r.name, inputs, context, by_first_word);
    for (const std::string& a : r.assumptions) add_assumed_things(out.assumed_things[r.key], a);
    add_shapes(out.shapes, r.key, r.name, r.assumptions);
    record(r.key, std::move(written), std::move(all));
  }
  for (const Procedure& p : pack.procedures) {
    std::set<std::string> all = tags_of(p.topic);
    for (const std::string& k : p.keywords) all.merge(tags_of(k));
    for (const std::string& a : p.assumptions) all.merge(tags_of(a));
    for (const ProcedureInput& in : p.inputs) all.merge(tags_of(in.meaning));
    for (const ProcedureOutput& o : p.outputs) all.merge(tags_of(o.meaning));
    for (const std::string& q : p.questions) all.merge(tags_of(q));
    for (std::string_view text : {std::string_view(p.name), std::string_view(p.topic)}) add_words(p.key, text);
    for (const std::string& k : p.keywords) add_words(p.key, k);
    for (const std::string& a : p.assumptions) add_words(p.key, a);
    for (const ProcedureInput& in : p.inputs) add_words(p.key, in.meaning);
    for (const ProcedureOutput& o : p.outputs) add_words(p.key, o.meaning);
    for (const std::string& q : p.questions) add_words(p.key, q);
    for (const ProcedureInput& in : p.inputs) out.symbols[p.key].insert(lower_text(in.symbol));
    std::unordered_set<std::string> inputs;
    for (const ProcedureInput& in : p.inputs)
      for (std::string& w : index_words(in.meaning)) inputs.insert(std::move(w));
    out.named_things[p.key] = named_things(p.name, inputs, context, by_first_word);
    add_shapes(out.shapes, p.key, p.name, p.assumptions);
    record(p.key, tags_of(p.name), std::move(all));
  }
  for (const auto& [key, set] : out.words) out.all_words.insert(set.begin(), set.end());
  for (const ContextTerm& c : context) {
    if (c.words.size() == 1 && in_word_class(FLOW_VERBS, c.words.front())) out.flow_tags.insert(c.tag);
    if (c.words.size() == 1) out.word_tags[normalize_word(c.words.front())].insert(c.tag);
    if (c.words.size() < 2) continue;
    std::vector<std::string> modifiers;
    for (const std::string& w : c.words) modifiers.push_back(normalize_word(w));
    if (std::any_of(modifiers.begin(), modifiers.end(), [](const std::string& w) { return is_stop_word(w); })) continue;
    modifiers.pop_back();
    out.phrase_things[c.tag].emplace_back(c.words.back(), std::move(modifiers));
  }
  for (const auto& [key, things] : out.named_things)
    for (const NamedThing& thing : things)
      if (!thing.listed) out.thing_nouns.insert(normalize_word(thing.noun));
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
          if (together.contains(t < u ? std::pair{t, u} : std::pair{u, t})) continue;
          out.alternatives[t].insert(u);
          out.alternatives[u].insert(t);
        }
      }
    }
  return out;
}

std::string contradicting_situation(const SituationTables& tables, std::string_view key,
                                    const std::set<std::string>& stated) {
  if (stated.empty()) return {};
  const auto written = tables.written_for.find(key);
  const auto mentioned = tables.mentioned.find(key);
  if (written == tables.written_for.end() || mentioned == tables.mentioned.end()) return {};
  for (const std::string& t : stated) {
    if (mentioned->second.contains(t)) continue;
    const auto alternatives = tables.alternatives.find(t);
    if (alternatives == tables.alternatives.end()) continue;
    for (const std::string& u : written->second)
      if (alternatives->second.contains(u)) return t;
  }
  return {};
}

}  // namespace vo
