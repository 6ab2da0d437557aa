#include "vo/search/ask_lead_in.hpp"

#include <algorithm>
#include <string_view>

#include "vo/core/text.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The marks that end a heading: "Problem 3:", "Q3)", "Exercise 2.4 -",
// "Problem 3.", "HW 4, Problem 2:".
bool ends_heading(const Token& t) { return is_mark_in(t, ":)-.,"); }

// The marks that end a courtesy sentence: "Please help.", "Hi,", "Thanks!".
bool ends_sentence(const Token& t) { return is_mark_in(t, ".!,;"); }

bool is_heading_word(std::string_view w) { return in_word_class(HEADING_WORDS, w); }

bool is_mark(const Token& t, std::string_view raw) { return t.kind == TokenKind::Mark && t.raw == raw; }

// The letter or roman numeral of a part of a problem ("b" of "3(b)", "ii"
// of "Part (ii)").
bool is_part_label(std::string_view w) {
  if (w.size() == 1) return w[0] >= 'a' && w[0] <= 'h';
  return in_word_class(ROMAN_PART_NUMERALS, w);
}

// A problem's number as written: digits, with dotted parts ("3", "2.4",
// "12.10"), never signed, never a fraction below one ("0.03" is a value).
bool is_problem_number_text(std::string_view raw) {
  if (raw.empty() || raw[0] < '1' || raw[0] > '9') return false;
  bool dot_last = false;
  for (char c : raw) {
    if (c == '.') {
      if (dot_last) return false;
      dot_last = true;
    } else if (c >= '0' && c <= '9') {
      dot_last = false;
    } else {
      return false;
    }
  }
  return !dot_last;
}

// The rest of a problem's number written on from `k` without a blank:
// ".1" of "2.4.1", "-5" of "2-5", "b" of "3b", "(b)" of "1(b)". Gives the
// position after it.
std::size_t number_rest(std::span<const Token> tokens, std::size_t k) {
  for (;;) {
    if (k >= tokens.size() || tokens[k].spaced) return k;
    const Token& t = tokens[k];
    // ".1" of "2.4.1": the tokenizer reads a dotted part after a number as
    // a number of its own.
    if (t.kind == TokenKind::Number && t.raw.size() > 1 && t.raw[0] == '.' &&
        std::all_of(t.raw.begin() + 1, t.raw.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      ++k;
      continue;
    }
    if ((is_mark(t, "-") || is_mark(t, ".")) && k + 1 < tokens.size() && !tokens[k + 1].spaced &&
        tokens[k + 1].kind == TokenKind::Number && is_problem_number_text(tokens[k + 1].raw)) {
      k += 2;
      continue;
    }
    if (t.kind == TokenKind::Word && t.text.size() == 1 && is_part_label(t.text)) return k + 1;
    return k;
  }
}

// A part written in brackets at `k` ("(b)", "(ii)"): the position after
// it, or `k` when none stands there.
std::size_t bracketed_part(std::span<const Token> tokens, std::size_t k) {
  if (k + 2 < tokens.size() && is_mark(tokens[k], "(") && tokens[k + 1].kind == TokenKind::Word &&
      is_part_label(tokens[k + 1].text) && is_mark(tokens[k + 2], ")"))
    return k + 3;
  return k;
}

// A heading word with its number in one word ("q3", "ex2", "p3"), and
// where its number starts.
std::size_t glued_number_start(std::string_view w) {
  const std::size_t digits = w.find_first_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || !is_heading_word(w.substr(0, digits))) return 0;
  return is_problem_number_text(w.substr(digits)) ? digits : 0;
}

// The end of a numbered heading at `start`, or `start` when none stands
// there. A heading is a heading word ("Problem", "Prob.", "Ex.", "HW",
// "Q"), or "#", with a problem number and parts ("2.4", "2-5", "3(b)",
// "1(a)"), or a part alone ("Part (ii)"); or a number or part alone that a
// mark closes ("3)", "1.", "(a)", "a)"). A mark ends it; without one, a
// heading word of more than one letter (or "#") and its number, or a
// number with its part, end before a capital letter ("#5 A pump ...",
// "Problem 3 A pump ...", "4(c) The pump ...").
std::size_t heading_at(std::span<const Token> tokens, std::size_t start) {
  std::size_t k = start;
  auto at = [&](std::size_t i) -> const Token* { return i < tokens.size() ? &tokens[i] : nullptr; };
  bool hash = false;
  if (at(k) && is_mark(*at(k), "#")) {
    hash = true;
    ++k;
  }
  // The heading word, if any, and whether it is a single letter ("Q 3").
  bool worded = false;
  bool single_letter = false;
  bool numbered = false;
  if (const Token* t = at(k); t && t->kind == TokenKind::Word) {
    if (glued_number_start(t->text) > 0) {
      worded = numbered = true;
      k = number_rest(tokens, k + 1);
    } else if (is_heading_word(t->text)) {
      worded = true;
      single_letter = t->text.size() == 1;
      ++k;
      // "Test rig 2000:", "Lab bench 3)": up to two words naming what the
      // heading numbers, with a mark right after its number.
      std::size_t named = k;
      while (named < k + 2 && at(named) && at(named)->kind == TokenKind::Word && !is_heading_word(at(named)->text))
        ++named;
      if (named > k && at(named) && at(named)->kind == TokenKind::Number && is_problem_number_text(at(named)->raw) &&
          at(named + 1) && (is_mark(*at(named + 1), ":") || is_mark(*at(named + 1), ")")))
        k = named;
      if (at(k) && is_mark(*at(k), ".") && at(k + 1) && at(k + 1)->kind != TokenKind::Word) ++k;  // "Prob. 2.4"
      if (at(k) && is_mark(*at(k), "#")) ++k;                                                    // "HW#3"
      // "Problem No. 3", "Question number 2": a sign of numbering before
      // the number.
      if (at(k) && at(k + 1) && at(k)->kind == TokenKind::Word &&
          (at(k)->text == "no"sv || at(k)->text == "number"sv) && at(k + 1)->kind != TokenKind::Word) {
        ++k;
        if (at(k) && is_mark(*at(k), ".") && at(k + 1) && at(k + 1)->kind == TokenKind::Number) ++k;
      }
    }
  }
  // "Q.5:", "Ex.3)", "Q.10 A surface ...": the dot after the heading word
  // is read with the number as a number of its own.
  bool glued_dot = false;
  std::size_t number_at = tokens.size();
  if (!numbered) {
    if (const Token* t = at(k); t && t->kind == TokenKind::Number && is_problem_number_text(t->raw)) {
      numbered = true;
      number_at = k;
      k = number_rest(tokens, k + 1);
    } else if (worded && t && t->kind == TokenKind::Number && !t->spaced && t->raw.size() > 1 && t->raw[0] == '.' &&
               is_problem_number_text(std::string_view(t->raw).substr(1))) {
      numbered = glued_dot = true;
      k = number_rest(tokens, k + 1);
    }
  }
  // "Part 2 of 3", "Test #3 of 10": the count of the parts after a worded
  // number.
  if (numbered && (worded || hash) && at(k) && at(k + 1) && at(k)->kind == TokenKind::Word && at(k)->text == "of"sv &&
      at(k + 1)->kind == TokenKind::Number && is_problem_number_text(at(k + 1)->raw))
    k += 2;
  const std::size_t part = bracketed_part(tokens, k);
  const bool has_part = part != k;
  k = part;
  if (!numbered && !has_part) {
    // "a)": a part's letter alone, closed by its bracket.
    if (worded || hash || !at(k) || at(k)->kind != TokenKind::Word || !is_part_label(at(k)->text) || !at(k + 1) ||
        !is_mark(*at(k + 1), ")"))
      return start;
    k += 2;
    return at(k) ? k : start;
  }
  if (!worded && !hash && !numbered) return at(k) ? k : start;  // "(a) A pump ..."
  const Token* end = at(k);
  if (!end) return start;
  if (ends_heading(*end)) {
    // A number alone is a heading only when ")" or "." closes it before a
    // word ("3) A pump", "1. A pump"); a letter on its own only with a
    // closing mark that no value's list uses.
    if (!worded && !hash &&
        (!(end->raw == ")"sv || end->raw == "."sv) || !at(k + 1) || at(k + 1)->kind != TokenKind::Word))
      return start;
    if (single_letter && (end->raw == ","sv || end->raw == "-"sv)) return start;
    return at(k + 1) ? k + 1 : start;
  }
  if (has_part && worded) return k;  // "Part (ii) A pump"
  // "HW 3 #4:", "Homework 6 problem 2 -": a heading right after another.
  if ((worded || hash) && numbered &&
      (is_mark(*end, "#") || (end->kind == TokenKind::Word && is_heading_word(end->text) && heading_at(tokens, k) > k)))
    return k;
  const bool capital = end->kind == TokenKind::Word && !end->raw.empty() && end->raw[0] >= 'A' && end->raw[0] <= 'Z';
  // "#5 A pump", "Problem 3 A pump", "4(c) The pump", "Q.10 A surface".
  if ((hash || (worded && (!single_letter || glued_dot)) || (numbered && has_part)) && capital) return k;
  // "2.14 Find the ...", "2.14 Water flows ...", "3 What is ...": a number
  // alone with no unit before a capital. A dotted number counts no things,
  // so any word may follow it; a whole number only before a word that opens
  // a sentence (a request word or a determiner), as "3 Pumps" counts pumps.
  if (!worded && !hash && !has_part && capital && number_at == start && !read_unit_tokens(tokens, number_at)) {
    const bool dotted = tokens[number_at].raw.find('.') != std::string::npos;
    if (dotted || in_word_class(REQUEST_WORDS, end->text) || in_word_class(DETERMINERS, end->text)) return k;
  }
  return start;
}

// The end of a note of the marks a problem is worth at `start` ("[10
// marks]", "(5 pts)"), or `start` when none stands there.
std::size_t marks_note_at(std::span<const Token> tokens, std::size_t start) {
  auto marks_words = [](std::string_view w) { return in_word_class(MARKS_WORDS, w); };
  if (start < tokens.size() && tokens[start].kind == TokenKind::Group) {
    // The group's text: "[", a number, a marks word, "]".
    std::string_view raw = tokens[start].raw;
    if (raw.size() < 4 || raw.front() != '[' || raw.back() != ']') return start;
    raw = raw.substr(1, raw.size() - 2);
    const std::size_t blank = raw.find(' ');
    if (blank == std::string_view::npos || !is_problem_number_text(raw.substr(0, blank))) return start;
    return marks_words(lower_text(raw.substr(blank + 1))) ? start + 1 : start;
  }
  if (start + 3 < tokens.size() && is_mark(tokens[start], "(") && tokens[start + 1].kind == TokenKind::Number &&
      is_problem_number_text(tokens[start + 1].raw) && tokens[start + 2].kind == TokenKind::Word &&
      marks_words(tokens[start + 2].text) && is_mark(tokens[start + 3], ")"))
    return start + 4;
  return start;
}

// The end of a courtesy sentence at `start`, or `start` when none stands
// there: words only, at least one of them a courtesy word and none a word
// of the model's vocabulary other than a courtesy word or a stop word, up to
// a sentence mark. A sentence of words the model does not know and no
// courtesy word ("Kerosene, ...") may still qualify what follows.
std::size_t courtesy_at(std::span<const Token> tokens, std::size_t start,
                        const std::unordered_map<std::string, float>& vocabulary) {
  std::size_t k = start;
  bool any_courtesy = false;
  for (; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
    const std::string w = normalize_word(tokens[k].text);
    const bool courtesy = in_word_class(COURTESY_WORDS, w);
    if (!courtesy && !is_stop_word(w) && vocabulary.contains(w)) return start;
    any_courtesy = any_courtesy || courtesy;
  }
  if (!any_courtesy || k >= tokens.size() || !ends_sentence(tokens[k])) return start;
  return k + 1;
}

}  // namespace

void drop_marks_notes(std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size();) {
    // (A note opens with a bracket group or "(": most tokens are neither.)
    if (tokens[i].kind != TokenKind::Group && !is_mark(tokens[i], "(")) {
      ++i;
      continue;
    }
    const std::size_t end = marks_note_at(tokens, i);
    // Never all the tokens: a note alone is left to be read as it is.
    if (end > i && end - i < tokens.size())
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.begin() + static_cast<std::ptrdiff_t>(end));
    else
      ++i;
  }
}

std::size_t lead_in_end(std::span<const Token> tokens, const std::unordered_map<std::string, float>& vocabulary) {
  std::size_t end = 0;
  for (;;) {
    std::size_t next = heading_at(tokens, end);
    if (next == end) next = marks_note_at(tokens, end);
    if (next == end) next = courtesy_at(tokens, end, vocabulary);
    if (next == end || next >= tokens.size()) return end;
    end = next;
  }
}

}  // namespace vo
