/*
 * Fills explanation templates. fill_explanation scans for "{" and asks parse_placeholder whether a
 * valid placeholder follows. It then looks the name up in the inputs or outputs object and writes
 * value_text of the entry's value, followed by its unit. value_text recurses through lists and
 * objects. Any placeholder that cannot be filled marks the text incomplete; the scan still runs to
 * the end, but the result is withheld.
 */
#include "vo/engine/explain.hpp"

#include <cmath>
#include <limits>

#include "vo/core/num.hpp"
#include "vo/engine/pack.hpp"

namespace vo {
namespace {

// A name starts with an ASCII letter or "_" and may go on with digits.
bool name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool name_char(char c) { return name_start(c) || (c >= '0' && c <= '9'); }

const Json& object_member_or_empty(const Json& values, std::string_view name) {
  // The static empty object lets a missing or non-object member return a reference that finds
  // nothing.
  static const Json kEmpty = Json::object();
  const Json* m = values.find(name);
  return m && m->is_object() ? *m : kEmpty;
}

// The float a number's text reads as; NaN when it does not read.
double number_value(const Json& n) {
  if (auto v = number_text_f64(n.text())) return *v;
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// For "in:mass} kg" this gives kind "in", name "mass" and length 8: 2 for the kind, 1 for the
// colon, 4 for the name, 1 for the "}".
std::optional<Placeholder> parse_placeholder(std::string_view rest) {
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view kind = rest.substr(0, colon);
  // Any other kind is no placeholder, so its "{" stays literal text.
  if (kind != "in" && kind != "out" && kind != "val" && kind != "unit") return std::nullopt;
  std::size_t close = rest.find('}', colon + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view name = rest.substr(colon + 1, close - colon - 1);
  // An empty name, one starting with a digit, or one holding any other character (a blank
  // included) is rejected.
  if (name.empty() || !name_start(name[0])) return std::nullopt;
  for (char c : name)
    if (!name_char(c)) return std::nullopt;
  return Placeholder{kind, name, kind.size() + 1 + name.size() + 1};
}

std::optional<std::string> value_text(const Json& v) {
  switch (v.type()) {
    case Json::Type::Null:
      return std::nullopt;
    case Json::Type::Bool:
      return std::string(v.as_bool() ? "yes" : "no");
    case Json::Type::Number: {
      const std::string& t = v.text();
      // A number written with a point or an exponent is read and rounded to 6 significant digits.
      // An integer keeps its exact text, so 12345678901 is not rounded.
      if (t.find_first_of(".eE") != std::string::npos) return format_g(6, number_value(v));
      if (t == "-0") return std::string("0");
      return t;
    }
    case Json::Type::String:
      return v.text();
    case Json::Type::Array: {
      std::string out = "[";
      bool first = true;
      for (const auto& item : v.items()) {
        auto t = value_text(item);
        // One item without text makes the whole list textless.
        if (!t) return std::nullopt;
        if (!first) out += ", ";
        first = false;
        out += *t;
      }
      return out + "]";
    }
    case Json::Type::Object: {
      const auto& m = v.members();
      // Only an object with exactly the two members "re" and "im", in that order, is a complex
      // number: {"re":1.5,"im":-2} gives "1.5 - 2i".
      if (m.size() == 2 && m[0].first == "re" && m[1].first == "im") {
        if (!m[0].second.is_number() || !m[1].second.is_number()) return std::nullopt;
        auto re = number_text_f64(m[0].second.text());
        auto im = number_text_f64(m[1].second.text());
        if (!re || !im) return std::nullopt;
        // A negative-zero imaginary part also takes the minus: "1 - 0i".
        const bool minus = *im < 0 || (*im == 0 && std::signbit(*im));
        return format_g(6, *re) + (minus ? " - " : " + ") + format_g(6, std::fabs(*im)) + "i";
      }
      std::string out = "{";
      bool first = true;
      for (const auto& [name, item] : m) {
        auto t = value_text(item);
        if (!t) return std::nullopt;
        if (!first) out += ", ";
        first = false;
        out += name;
        out += ": ";
        out += *t;
      }
      return out + "}";
    }
  }
  return std::nullopt;
}

std::optional<std::string> fill_explanation(std::string_view tmpl, const Json& values) {
  const Json& inputs = object_member_or_empty(values, "inputs");
  const Json& outputs = object_member_or_empty(values, "outputs");
  std::string out;
  out.reserve(tmpl.size() + 32);
  bool complete = true;
  std::size_t pos = 0;
  while (true) {
    std::size_t open = tmpl.find('{', pos);
    if (open == std::string_view::npos) {
      out.append(tmpl.substr(pos));
      break;
    }
    out.append(tmpl.substr(pos, open - pos));
    pos = open + 1;
    auto ph = parse_placeholder(tmpl.substr(pos));
    // A "{" that starts no placeholder is copied, and the scan resumes just after it, so "{{in:x}"
    // keeps the first brace and fills the second.
    if (!ph) {
      out += '{';
      continue;
    }
    pos += ph->length;
    const Json* entry = nullptr;
    if (ph->kind == "in") {
      entry = inputs.find(ph->name);
    } else if (ph->kind == "out") {
      entry = outputs.find(ph->name);
    } else {
      entry = outputs.find(ph->name);
      if (!entry) entry = inputs.find(ph->name);
    }
    // A missing entry is a hole. The scan goes on only to the end, where the result is dropped.
    if (!entry || !entry->is_object()) {
      complete = false;
      continue;
    }
    std::string unit;
    // An absent or null unit is empty, and a non-text unit is written as its JSON.
    if (const Json* u = entry->find("unit"); u && !u->is_null()) unit = u->is_string() ? u->text() : u->dump();
    // The unit "1" is written as nothing, so a plain number gets no trailing " 1".
    if (unit == "1") unit.clear();
    if (ph->kind == "unit") {
      // A {unit:NAME} whose unit is empty is a hole.
      if (unit.empty()) complete = false;
      out += unit;
      continue;
    }
    const Json* value = entry->find("value");
    auto text = value ? value_text(*value) : std::nullopt;
    if (!text) {
      complete = false;
      continue;
    }
    out += *text;
    // A value of 9.81 with unit "m/s^2" gives "9.81 m/s^2".
    if (!unit.empty()) {
      out += ' ';
      out += unit;
    }
  }
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace vo
