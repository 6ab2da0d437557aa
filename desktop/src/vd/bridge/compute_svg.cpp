// The rewrite of a figure's SVG text before rasterising: path data far
// outside the figure is clipped to a box around it, other oversized numbers
// are capped, so no coordinate drives the renderer into a huge drawing; and
// the text colours of each theme.

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "vd/bridge/compute.hpp"

namespace vd {

namespace {

// A plain path with every number within ±3000 is kept as written; a plain path with any number
// beyond that is clipped.
constexpr double kPathThreshold = 3000.0;
// The clip rectangle for far paths, edges included: x from -4000 to 4520, y from -4000 to 4340.
constexpr double kClipLeft = -4000.0, kClipRight = 4520.0, kClipTop = -4000.0, kClipBottom = 4340.0;
// Numbers of the other rewritten attributes that lie beyond ±100000 are capped at this bound.
constexpr double kNumberBound = 100000.0;

// A decimal floating-point number filling the whole token (an optional sign,
// digits with an optional point, an optional exponent). Infinite results of
// a huge exponent read as infinity.
std::optional<double> read_decimal(std::string_view token) {
  std::string_view body = token;
  bool negative = false;
  // from_chars takes no leading '+', so the sign is read here and applied at the end; a second
  // sign, as in "+-5", is refused.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
  // Only digits, one point, and an exponent are accepted (no "inf" or "nan").
  for (char c : body)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
  double x = 0.0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), x);
  // The whole token must read: with "1.2.3", reading stops at the second point and the token is
  // refused.
  if (end != body.data() + body.size()) return std::nullopt;
  // On out of range, from_chars leaves x unchanged, so the result is judged from the exponent:
  // "1e400" reads as infinity and "1e-400" as 0.
  if (ec == std::errc::result_out_of_range) {
    // Overflow or underflow: decide by the sign of the exponent.
    std::size_t e = body.find_first_of("eE");
    bool big = e != std::string_view::npos && (e + 1 >= body.size() || body[e + 1] != '-');
    x = big ? HUGE_VAL : 0.0;
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -x : x;
}

bool is_name_char(char c) {
  // Letters, digits, '-' and '_' make up an attribute name, so "stroke-width" is one name; any
  // other character ends it.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The attributes whose values are numbers or number lists; besides "d", only these get their
// numbers clamped.
bool is_number_attribute(std::string_view name) {
  static constexpr std::array<std::string_view, 14> names = {"x",  "y",  "r",  "cx", "cy",    "x1",     "y1",
                                                             "x2", "y2", "rx", "ry", "width", "height", "points"};
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// One command letter with the numbers that follow it, up to the next command letter.
struct Segment {
  char command;
  std::vector<double> numbers;
};

// Reads a path into segments; nothing when it is not plain (commands other
// than M and L, a number that does not read or comes before any command, an
// odd count of numbers).
std::optional<std::vector<Segment>> plain_path(std::string_view value) {
  std::vector<Segment> segments;
  std::string number;
  bool ok = true;
  auto end_number = [&] {
    if (number.empty()) return;
    std::optional<double> x = read_decimal(number);
    if (!x || segments.empty()) ok = false;
    else segments.back().numbers.push_back(*x);
    number.clear();
  };
  // e and E belong to numbers as exponents, and every other letter starts a segment. A '-' starts
  // a new number unless it follows an exponent mark, so "M10-5L3,4" reads as M (10, -5) and L (3,
  // 4). Other characters, tabs included, join the current number, which then fails to read.
  for (char c : value) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter && c != 'e' && c != 'E') {
      end_number();
      segments.push_back(Segment{c, {}});
    } else if (c == ' ' || c == ',') {
      end_number();
    } else if (c == '-') {
      if (number.empty() || number.back() == 'e' || number.back() == 'E') {
        number += c;
      } else {
        end_number();
        number.assign(1, '-');
      }
    } else {
      number += c;
    }
  }
  end_number();
  if (!ok) return std::nullopt;
  for (const Segment& s : segments)
    if ((s.command != 'M' && s.command != 'L') || s.numbers.size() % 2 != 0) return std::nullopt;
  return segments;
}

bool inside(double x, double y) { return x >= kClipLeft && x <= kClipRight && y >= kClipTop && y <= kClipBottom; }

void write_point(std::string& out, char command, double x, double y) {
  out += command;
  out += format_trimmed_number(x);
  out += ',';
  out += format_trimmed_number(y);
  out += ' ';
}

std::string clip_path(const std::vector<Segment>& segments) {
  std::string out;
  std::optional<std::pair<double, double>> previous;
  bool pen_down = false;
  double pen_x = 0.0, pen_y = 0.0;
  for (const Segment& s : segments) {
    // Numbers are taken in pairs; a pair after the first of an M segment draws a line, as an
    // implicit lineto.
    for (std::size_t i = 0; i + 1 < s.numbers.size(); i += 2) {
      double x = s.numbers[i], y = s.numbers[i + 1];
      bool line = previous && (s.command == 'L' || (s.command == 'M' && i > 0));
      // A move to a point outside the box lifts the pen and writes nothing, but the point still
      // becomes previous, so the next line is clipped from it.
      if (!line) {
        if (inside(x, y)) {
          write_point(out, 'M', x, y);
          pen_down = true;
          pen_x = x;
          pen_y = y;
        } else {
          pen_down = false;
        }
      } else {
        // Liang–Barsky clipping of the segment from the previous point: each edge narrows the kept
        // range [t0, t1], and the segment is dropped when it runs parallel to an edge outside it
        // or its range empties. From (0, 0) to (10000, 0), the right edge gives t1 = 4520 / 10000
        // = 0.452 and writes L4520,0.
        double x0 = previous->first, y0 = previous->second;
        double dx = x - x0, dy = y - y0;
        double t0 = 0.0, t1 = 1.0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - kClipLeft, kClipRight - x0, y0 - kClipTop, kClipBottom - y0};
        bool dropped = false;
        for (int k = 0; k < 4 && !dropped; ++k) {
          if (p[k] == 0.0) {
            if (q[k] < 0.0) dropped = true;
          } else if (p[k] < 0.0) {
            double r = q[k] / p[k];
            if (r > t1) dropped = true;
            else t0 = std::max(t0, r);
          } else {
            double r = q[k] / p[k];
            if (r < t0) dropped = true;
            else t1 = std::min(t1, r);
          }
        }
        if (!dropped) {
          double c0x = x0 + t0 * dx, c0y = y0 + t0 * dy;
          double c1x = x0 + t1 * dx, c1y = y0 + t1 * dy;
          // The move is left out when the clipped start is where the pen already is, so a run of
          // lines inside the box stays one connected polyline.
          if (!(pen_down && pen_x == c0x && pen_y == c0y)) write_point(out, 'M', c0x, c0y);
          write_point(out, 'L', c1x, c1y);
          pen_down = true;
          pen_x = c1x;
          pen_y = c1y;
        }
      }
      // The unclipped point, not the clipped end, starts the next line.
      previous = std::make_pair(x, y);
    }
  }
  // write_point leaves a blank after each point, which is trimmed here.
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n' || out.back() == '\r'))
    out.pop_back();
  // When every point was dropped, the attribute still holds a path, one that draws nothing.
  if (out.empty()) out = "M0,0";
  return out;
}

}  // namespace

void clamp_svg_number(std::string_view token, std::string& out) {
  if (token.empty()) return;
  std::optional<double> x = read_decimal(token);
  // A token that does not read, or lies within ±100000, is copied unchanged; an infinite one
  // becomes "0" and a larger finite one the signed bound: "250000" gives "100000", "-3e5" gives
  // "-100000", "1e400" gives "0".
  if (!x || std::fabs(*x) <= kNumberBound) {
    out += token;
    return;
  }
  if (std::isinf(*x)) {
    out += '0';
    return;
  }
  out += format_trimmed_number(*x > 0 ? kNumberBound : -kNumberBound);
}

std::string clamp_svg_numbers(std::string_view value) {
  std::string out;
  std::string token;
  for (char c : value) {
    // Digits and points gather a token; an e or E joins it only once something is gathered, and is
    // otherwise copied as text. A sign starts a token when the token is empty or follows an
    // exponent mark; anywhere else it ends the token and is copied, so "10,-2e9" becomes
    // "10,-100000".
    if ((c >= '0' && c <= '9') || c == '.') {
      token += c;
    } else if (c == 'e' || c == 'E') {
      if (token.empty()) out += c;
      else token += c;
    } else if (c == '+' || c == '-') {
      if (token.empty() || token.back() == 'e' || token.back() == 'E') {
        token += c;
      } else {
        clamp_svg_number(token, out);
        token.clear();
        out += c;
      }
    } else {
      clamp_svg_number(token, out);
      token.clear();
      out += c;
    }
  }
  clamp_svg_number(token, out);
  return out;
}

std::string rewrite_svg_path(std::string_view value) {
  std::optional<std::vector<Segment>> segments = plain_path(value);
  // A path that is not plain only gets its numbers capped, like the other number attributes.
  if (!segments) return clamp_svg_numbers(value);
  bool near = true;
  for (const Segment& s : *segments)
    for (double x : s.numbers) near = near && std::fabs(x) <= kPathThreshold;
  // Near paths keep their exact text.
  if (near) return std::string(value);
  return clip_path(*segments);
}

std::string rewrite_svg(std::string_view svg) {
  std::string out;
  out.reserve(svg.size());
  std::string_view rest = svg;
  while (true) {
    // Each '="' is taken as the end of an attribute name, which is the run of name characters
    // before it, and the value runs to the next double quote; text between values is copied as it
    // is.
    std::size_t eq = rest.find("=\"");
    if (eq == std::string_view::npos) {
      out += rest;
      break;
    }
    std::size_t name_start = eq;
    while (name_start > 0 && is_name_char(rest[name_start - 1])) --name_start;
    std::string_view name = rest.substr(name_start, eq - name_start);
    std::size_t value_start = eq + 2;
    std::size_t close = rest.find('"', value_start);
    // A value with no closing quote leaves the rest of the text unchanged.
    if (close == std::string_view::npos) {
      out += rest;
      break;
    }
    out += rest.substr(0, eq);
    out += "=\"";
    std::string_view value = rest.substr(value_start, close - value_start);
    // Only a name that follows a space is rewritten, as in '<path d="...">'.
    bool rewritable = name_start > 0 && rest[name_start - 1] == ' ';
    if (rewritable && name == "d") out += rewrite_svg_path(value);
    else if (rewritable && is_number_attribute(name)) out += clamp_svg_numbers(value);
    else out += value;
    out += '"';
    rest.remove_prefix(close + 1);
  }
  return out;
}

namespace {

// Every occurrence of each `from` replaced by its `to`.
std::string swap_texts(std::string text, std::span<const std::pair<std::string_view, std::string_view>> swaps) {
  for (const auto& [from, to] : swaps) {
    std::size_t pos = 0;
    // The pairs are applied in order over the whole text, and the search resumes after each
    // replacement, so a replacement that holds its own search text is not replaced again. Matching
    // is exact, so other spellings of a colour, such as upper-case hex, are left as they are.
    while ((pos = text.find(from, pos)) != std::string::npos) {
      text.replace(pos, from.size(), to);
      pos += to.size();
    }
  }
  return text;
}

}  // namespace

std::string darken_svg(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> swaps[] = {
      {"#85828f", "#b4b1bf"}, {"#7f7c8a", "#b9b6c4"}, {"#8a8794", "#a19eac"}};
  return swap_texts(std::move(text), swaps);
}

std::string light_theme_svg(std::string text) {
  // The greys of tick labels and of titles and labels, and the green of
  // marker and value texts (only of those: markers and curves keep theirs).
  static constexpr std::pair<std::string_view, std::string_view> swaps[] = {
      {"#85828f", "#605d6c"},
      {"#7f7c8a", "#5b5867"},
      {".vop-mt{fill:#18a874", ".vop-mt{fill:#107952"},
      {".vop-vt{fill:#18a874", ".vop-vt{fill:#107952"}};
  // Because the swaps are textual, a colour is replaced wherever its exact text appears, whether
  // in a style rule or in an attribute.
  return swap_texts(std::move(text), swaps);
}

}  // namespace vd
