// The SVG document around every figure, and XML escaping.
#include "vo/figures/figures_svg.hpp"

namespace vo {

// Holds the fixed style sheet whose class names the figure bodies use, escapes text for XML, and
// wraps each figure's draft in its own SVG document. push_figure numbers the figure from the
// list's length and replaces every clip placeholder in the body with an id of that figure. It ties
// the title and description to the root element through ids, so several figures on one page never
// share an id.
const std::string_view FIGURE_STYLE_SHEET =
    ".vop-g{stroke:#8a879455;stroke-width:1}"
    ".vop-f{fill:none;stroke:#8a8794}"
    ".vop-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".vop-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".vop-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".vop-c2,.vop-c3,.vop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".vop-c2{stroke:#18a874}"
    ".vop-c3{stroke:#7a5cf0}"
    ".vop-c4{stroke:#8a8794;stroke-width:1.8}"
    ".vop-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".vop-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600}"
    ".vop-d{fill:#e0306f}"
    ".vop-d2{fill:#18a874}"
    ".vop-d3{fill:#7a5cf0}"
    ".vop-d4{fill:#8a8794}"
    ".vop-b{fill:#e0306f99}"
    ".vop-b2{fill:#18a87499}"
    ".vop-b3{fill:#7a5cf099}"
    ".vop-b4{fill:#8a879473}"
    ".vop-s{fill:#e0306f40}"
    ".vop-s2{fill:#18a87440}"
    ".vop-s3{fill:#7a5cf040}"
    ".vop-s4{fill:#8a879440}"
    ".vop-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".vop-lt{fill:#7f7c8a;font-size:13px}"
    ".vop-k{fill:none;stroke:#8a8794;stroke-width:2}"
    ".vop-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".vop-hp{fill:#e0306f}"
    ".vop-hn{fill:#7a5cf0}"
    ".vop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each character is looked at once, so the "&" of an inserted entity is never escaped again;
  // attribute values in this code are written in double quotes, and the apostrophe is left as it
  // is.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void push_figure(std::string_view caption_tail, std::string_view figure_key, std::vector<Figure>& figures,
                 std::optional<FigureDraft> draft) {
  if (!draft) return;
  std::string caption = draft->caption + std::string(caption_tail);
  if (figures.size() >= MAX_FIGURES) return;
  // Numbers start at 1: the third figure of key "complex-roots" gets id "vor-complex-roots-3",
  // clip id "vor-complex-roots-3-k" and slug "complex-roots-live-3".
  const std::string n = std::to_string(figures.size() + 1);
  const std::string id = "vor-" + std::string(figure_key) + "-" + n;
  const std::string slug = std::string(figure_key) + "-live-" + n;
  const std::string clip = id + "-k";

  std::string body;
  body.reserve(draft->body.size());
  const std::string_view placeholder = "CLIPID";
  std::string_view rest = draft->body;
  // Every occurrence is replaced, not only the first; the text after the last one is appended
  // below.
  for (std::size_t at; (at = rest.find(placeholder)) != std::string_view::npos;) {
    body += rest.substr(0, at);
    body += clip;
    rest.remove_prefix(at + placeholder.size());
  }
  body += rest;

  std::string svg;
  svg.reserve(body.size() + FIGURE_STYLE_SHEET.size() + 600);
  svg += "<svg class=\"vop\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"";
  svg += id;
  svg += "-t\" aria-describedby=\"";
  svg += id;
  svg += "-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" font-size=\"12\" "
         "width=\"520\" height=\"340\"><style>";
  svg += FIGURE_STYLE_SHEET;
  svg += "</style><title id=\"";
  svg += id;
  svg += "-t\">";
  // Title and caption are plain text and are escaped here; the body goes in as markup, unchanged.
  svg += xml_escape(draft->title);
  svg += "</title><desc id=\"";
  svg += id;
  svg += "-d\">";
  svg += xml_escape(caption);
  svg += "</desc>";
  svg += body;
  svg += "</svg>";
  figures.push_back(Figure{slug, std::move(draft->title), std::move(svg), std::move(caption)});
}

}  // namespace vo
