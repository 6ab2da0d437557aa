// Sentences for inputs that cannot hold: which quantity failed, its value to
// four significant digits with its unit, and the requirement it breaks.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// The closing sentence appended to several of the messages below.
constexpr std::string_view kClosing = "These inputs cannot all hold at once: check each value and its unit.";

// Everything a message needs about one symbol of a relation: its description, its unit, its range
// and the requirement that range sets.
struct Quantity {
  std::string desc;
  std::string unit_suffix;  // empty, or a blank and the unit
  std::string requirement;
  SymbolRange range;
  bool percent = false;
};

// An unknown symbol gives an empty Quantity: no description, no unit and a default range. No unit
// is shown for a kind whose unit is empty or "1".
Quantity describe(const Relation& rel, const Pack& pack, std::string_view name) {
  Quantity q;
  const Symbol* s = rel.find_symbol(name);
  if (!s) return q;
  q.desc = symbol_description(*s);
  const Kind* k = pack.find_kind(s->kind);
  if (k && !k->unit.empty() && k->unit != "1") q.unit_suffix = " " + k->unit;
  q.range = s->range;
  q.requirement = s->range.requirement();
  q.percent = s->percent;
  return q;
}

// How a given value that breaks its range is quoted: as it was recorded,
// and for a percentage of a whole given as a plain number from 2 to 100,
// how a percentage is written (a value just above 1 is no percentage).
std::string quoted_as_given(const Quantity& q, double value, std::string given) {
  // Adds the hint only to a percent quantity whose value lies between 2 and 100, whose given text
  // has no '%' and does not start with "default:". For example, a text of "60" with a value of 60
  // gets the hint, while a value of 0.6 does not.
  if (q.percent && value >= 2.0 && value <= 100.0 && given.find('%') == std::string::npos &&
      given.rfind("default:", 0) != 0)
    given += " (a percentage is written with %, as in \"" + format_g(6, value) + " %\")";
  return given;
}

// "a", "a and b", "a, b and c".
std::string and_list(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Only the separator before the last item is " and ". With three items, i=1 adds ", " and i=2
    // adds " and ".
    if (i) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

std::string value4(double v, const Quantity& q) { return format_g(4, v) + q.unit_suffix; }

// A value the range refuses, to four significant digits, or as many more as
// it takes to tell it from the bound it breaks (1.00003 against "at most 1",
// not 1).
std::string refused_value(double v, const Quantity& q) {
  return range_telling_number(q.range, v, v, 4) + q.unit_suffix;
}

// The bound inputs in binding order, each with its value to six
// significant digits (as inputs are recorded) and its unit:
// "rho = 7800 kg/m^3, t = 600 s".
std::string input_listing(const Relation& rel, const Pack& pack,
                          const std::vector<std::pair<std::string, double>>& inputs) {
  std::string out;
  // Inputs are listed in the order given. A name that the relation does not know is shown without
  // a unit.
  for (const auto& [name, value] : inputs) {
    if (!out.empty()) out += ", ";
    out += name + " = " + format_g(6, value) + describe(rel, pack, name).unit_suffix;
  }
  return out;
}

}  // namespace

// `checkable` chooses between the two sentences: whether the value was put back into the formula
// and failed, or putting it back went out of the double range.
std::string explain_failed_check(const Relation& rel, const Pack& pack, std::string_view target, double value,
                                 const std::vector<std::pair<std::string, double>>& inputs, bool checkable) {
  Quantity q = describe(rel, pack, target);
  const std::string listing = input_listing(rel, pack, inputs);
  if (checkable)
    return fill_template(
        "with these inputs ({}), the value {} computed for {} ({}) does not satisfy the formula when it is put back "
        "in, so it is not shown. {}",
        {listing, value4(value, q), q.desc, target, std::string(kClosing)});
  return fill_template(
      "with these inputs ({}), the value {} computed for {} ({}) cannot be checked: putting it back into the formula "
      "goes beyond the range of numbers this program can represent (about 1e-308 to 1e308), so it is not shown. "
      "Check each value and its unit.",
      {listing, value4(value, q), q.desc, target});
}

// Turns each kind of FormsResult into one sentence. FormsValue is not a failure and gives an empty
// string.
std::string explain_impossible_inputs(const Relation& rel, const Pack& pack, const FormsResult& failure,
                                      const GivenTexts& given) {
  return std::visit(
      [&](const auto& f) -> std::string {
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, FormsValue>) {
          return {};
        } else if constexpr (std::is_same_v<T, FormsInputSign>) {
          Quantity q = describe(rel, pack, f.symbol);
          // Quotes the text as the user recorded it, when there is one, cut to message length.
          // Otherwise it shows the value to four digits with its unit.
          auto it = given.find(f.symbol);
          std::string as_given =
              quoted_as_given(q, f.value, it != given.end() ? cut_for_message(it->second) : value4(f.value, q));
          return fill_template("{} ({}) must be {}, but it was given as {}. Check this input.",
                               {q.desc, f.symbol, q.requirement, as_given});
        } else if constexpr (std::is_same_v<T, FormsRejected>) {
          Quantity q = describe(rel, pack, f.target);
          // The value quoted is the first rejected one; under a sign that keeps
          // values above zero, the first above zero when there is one (of the
          // two roots -0.8 and 0.8 refused as subsonic, 0.8 tells why).
          std::string first = f.values.empty() ? std::string() : refused_value(f.values.front(), q);
          // For a range that requires values above zero, the first positive rejected value
          // replaces the first one. A negative value would not show why it was refused.
          if (q.range.above_zero()) {
            for (double v : f.values) {
              if (v > 0.0) {
                first = refused_value(v, q);
                break;
              }
            }
          }
          return fill_template("with these inputs, {} ({}) would come out as {}, which is impossible: it must be {}. {}",
                               {q.desc, f.target, first, q.requirement, std::string(kClosing)});
        } else if constexpr (std::is_same_v<T, FormsNoValue>) {
          Quantity q = describe(rel, pack, f.target);
          // Chooses wording for the case where the target no longer appears in the formula once
          // the inputs are bound.
          if (f.target_drops_out)
            return fill_template(
                "with these inputs, no real value of {} ({}) satisfies the formula: it no longer depends on {}, and "
                "what is left of it does not hold. {}",
                {q.desc, f.target, f.target, std::string(kClosing)});
          return fill_template(
              "with these inputs, no real value of {} ({}) satisfies the formula (it would need, for example, the "
              "square root or logarithm of a negative number, or a division by zero). {}",
              {q.desc, f.target, std::string(kClosing)});
        } else if constexpr (std::is_same_v<T, FormsAnyValue>) {
          Quantity q = describe(rel, pack, f.target);
          // The values at which the formula is undefined are listed with "and" before the last,
          // each to four digits.
          if (!f.undefined_at.empty()) {
            std::vector<std::string> values;
            for (double v : f.undefined_at) values.push_back(value4(v, q));
            return fill_template(
                "with these inputs, the formula holds for every value of {} ({}) but {}, where it is undefined (it "
                "would divide by zero), so they do not determine it. Check each value and its unit.",
                {q.desc, f.target, and_list(values)});
          }
          return fill_template(
              "with these inputs, the formula holds for every value of {} ({}), so they do not determine it. Check "
              "each value and its unit.",
              {q.desc, f.target});
        } else if constexpr (std::is_same_v<T, FormsNotSolved>) {
          Quantity q = describe(rel, pack, f.target);
          std::vector<std::string> solved;
          // Names every other symbol of the relation that has at least one stored form, in the
          // relation's symbol order. An empty list gives the shorter sentence.
          for (const Symbol& s : rel.symbols) {
            auto forms = rel.forms.find(s.name);
            if (s.name == f.target || forms == rel.forms.end() || forms->second.empty()) continue;
            solved.push_back(fill_template("{} ({})", {s.name, describe(rel, pack, s.name).desc}));
          }
          if (solved.empty())
            return fill_template("this capability is not solved for {} ({}) here.", {q.desc, f.target});
          return fill_template("this capability is not solved for {} ({}) here; it is solved for {}.",
                               {q.desc, f.target, and_list(solved)});
        } else if constexpr (std::is_same_v<T, FormsSeveral>) {
          Quantity q = describe(rel, pack, f.target);
          std::string list;
          // Values are joined with plain commas; their count is stated separately in the sentence.
          for (std::size_t i = 0; i < f.values.size(); ++i) {
            if (i) list += ", ";
            list += value4(f.values[i], q);
          }
          return fill_template(
              "these inputs allow {} values of {} ({}): {}. The formula alone cannot choose between them; use a "
              "capability or a condition that tells them apart.",
              {std::to_string(f.values.size()), q.desc, f.target, list});
        } else if constexpr (std::is_same_v<T, FormsMagnitude>) {
          Quantity q = describe(rel, pack, f.target);
          const std::string size = power_text(f.sign, f.exponent, f.whole_exponent);
          // A negative value is named with its sign, and compared by its size.
          const std::string than = f.sign < 0 ? (f.exponent < 0 ? "closer to zero than" : "larger in size than")
                                              : (f.exponent < 0 ? "smaller than" : "larger than");
          if (f.exponent < 0)
            return fill_template(
                "with these inputs, {} ({}) comes out at about {}{}, {} the smallest number this program can "
                "represent (about 1e-308): it is effectively zero.",
                {q.desc, f.target, size, q.unit_suffix, than});
          return fill_template(
              "with these inputs, {} ({}) comes out at about {}{}, {} the largest number this program can represent "
              "(about 1e308).",
              {q.desc, f.target, size, q.unit_suffix, than});
        } else if constexpr (std::is_same_v<T, FormsUnreliable>) {
          Quantity q = describe(rel, pack, f.target);
          return fill_template(
              "with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel in the formula "
              "and no digit of the result survives in double precision. Check each value and its unit.",
              {q.desc, f.target});
        } else if constexpr (std::is_same_v<T, FormsUnderflow>) {
          Quantity q = describe(rel, pack, f.target);
          return fill_template(
              "with these inputs ({}), {} ({}) cannot be computed to full precision: a step of the formula comes "
              "out below the smallest number this program can represent (about 1e-308) and loses its digits, so no "
              "value is shown. Check each value and its unit.",
              {input_listing(rel, pack, f.inputs), q.desc, f.target});
        } else {
          // Stops the build if FormsResult gains an alternative that no branch above handles.
          static_assert(std::is_same_v<T, FormsImpossibleSign>);
          Quantity q = describe(rel, pack, f.target);
          return fill_template(
              "with these inputs, {} ({}) would come out at about {}{}, which is impossible: it must be {}. {}",
              {q.desc, f.target, power_text(f.sign, f.exponent, f.whole_exponent), q.unit_suffix, q.requirement,
               std::string(kClosing)});
        }
      },
      failure);
}

}  // namespace vo
