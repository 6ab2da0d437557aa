#include "vo/engine/engine_text.hpp"

#include "vo/core/num.hpp"

namespace vo {

std::string fill_template(std::string_view tmpl, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(tmpl.size() + 64);
  auto arg = args.begin();
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '{' && i + 1 < tmpl.size() && tmpl[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

std::string underscores_to_blanks(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c == '_') c = ' ';
  return out;
}

std::string symbol_description(const Symbol& s) {
  return s.desc.empty() ? underscores_to_blanks(s.kind) : s.desc;
}

std::string range_telling_number(const SymbolRange& range, double written, double value, unsigned digits,
                                 double scale, double offset) {
  std::string number = format_g(digits, written);
  for (unsigned more = digits + 1; more <= 17; ++more) {
    const std::optional<double> shown = number_text_f64(number);
    if (!shown || range.shows_place(value, scale * *shown + offset)) break;
    number = format_g(more, written);
  }
  return number;
}

}  // namespace vo
