// The heat-map body shared by the matrix answer, the genotype grid and the
// grid of text prefixes, and the number texts of figure markup.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_values.hpp"
#include "vo/core/num.hpp"

namespace vo {

std::string coord1(double x) {
  char buf[64];
  // The result has one decimal: 96 gives "96.0".
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

std::string coord2(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return buf;
}

std::string plain_number(double x) {
  std::string s = float_repr(x);
  // "14.0" becomes "14" and "8.64" stays as it is. The size test keeps a bare ".0" intact.
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string heat_map_cells(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& row_labels,
                           const std::vector<std::string>& column_labels, std::string_view note) {
  std::string body;
  marker_note(body, note);
  if (rows.empty()) return body;
  const double R = static_cast<double>(rows.size());
  const double C = static_cast<double>(rows.front().size());
  // The square side fits all columns in 394 units and all rows in 254, up to at most 70. A 3 x 3
  // grid gets 70, and 12 x 12 gets about 21.2.
  const double h = std::min({394.0 / C, 254.0 / R, 70.0});
  // The columns are centred in the band from 110 to 504.
  const double x0 = (394.0 - h * C) * 0.5 + 110.0;
  const double fc = std::min(std::max(0.32 * h, 8.0), 14.0);
  const double fl = std::min(std::max(0.6 * h, 8.0), 12.0);
  // vmax is the largest finite magnitude. When it is 0, every cell gets the floor opacity 0.12.
  double vmax = 0.0;
  for (const auto& row : rows) {
    for (double v : row) {
      if (std::isfinite(v)) vmax = std::max(vmax, std::fabs(v));
    }
  }
  // Values are written only up to 144 cells (12 x 12), where the squares are still large enough to
  // hold them.
  const bool write_values = R * C <= 144.0;
  const std::string fc_text = plain_number(fc);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t k = 0; k < rows[i].size(); ++k) {
      const double v = rows[i][k];
      const double x = static_cast<double>(k) * h + x0;
      const double y = static_cast<double>(i) * h + 52.0;
      if (std::isfinite(v)) {
        // The opacity runs from 0.12 for zero to 0.90 at vmax. Half of vmax gives 0.51.
        const double opacity = vmax > 0.0 ? std::fabs(v) * 0.78 / vmax + 0.12 : 0.12;
        body += "<rect class=\"";
        body += v < 0.0 ? "vop-hn" : "vop-hp";
        // Valued squares are h - 1 across to leave a gap, while blank (non-finite) squares fill
        // the whole h.
        body += "\" x=\"" + coord1(x) + "\" y=\"" + coord1(y) + "\" width=\"" + coord1(h - 1.0) + "\" height=\"" +
                coord1(h - 1.0) + "\" fill-opacity=\"" + coord2(opacity) + "\"/>";
        if (write_values) {
          body += "<text class=\"vop-ht\" x=\"" + coord1(x + 0.5 * h) + "\" y=\"" + coord1(y + 0.5 * h + 0.35 * fc) +
                  "\" text-anchor=\"middle\" font-size=\"" + fc_text + "\">" + xml_escape(format_g(3, v)) + "</text>";
        }
      } else {
        body += "<rect class=\"vop-f\" x=\"" + coord1(x) + "\" y=\"" + coord1(y) + "\" width=\"" + coord1(h) +
                "\" height=\"" + coord1(h) + "\"/>";
      }
    }
  }
  // At most 16 labels are drawn per axis: 40 rows gives a step of 3, labelling rows 0, 3, 6 and so
  // on.
  const std::size_t row_step = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(R / 16.0)), 1);
  const std::size_t col_step = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(C / 16.0)), 1);
  const std::string fl_text = plain_number(fl);
  for (std::size_t idx = 0; idx < row_labels.size(); idx += row_step) {
    body += "<text class=\"vop-lt\" x=\"" + coord1(x0 - 5.0) + "\" y=\"" +
            coord1((static_cast<double>(idx) + 0.5) * h + 56.0) + "\" text-anchor=\"end\" font-size=\"" + fl_text +
            "\">" + xml_escape(shorten_text(row_labels[idx], 10)) + "</text>";
  }
  // n, kept between 2 and 8, is passed to range_label. It grows by one for every 7.5 units of
  // width each labelled column has, which is h times the step. For h = 70 and step 1 it is
  // floor(9.33) = 9, clamped to 8.
  const double n_raw = std::floor(h * static_cast<double>(col_step) / 7.5);
  const std::size_t n = static_cast<std::size_t>(std::min(std::max(n_raw, 2.0), 8.0));
  for (std::size_t idx = 0; idx < column_labels.size(); idx += col_step) {
    body += "<text class=\"vop-lt\" x=\"" + coord1((static_cast<double>(idx) + 0.5) * h + x0) + "\" y=\"" +
            coord1(h * R + 67.0) + "\" text-anchor=\"middle\" font-size=\"" + fl_text + "\">" +
            xml_escape(range_label(column_labels[idx], n)) + "</text>";
  }
  return body;
}

}  // namespace vo
