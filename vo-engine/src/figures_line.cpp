/*
 * Draws nothing: line_chart leaves the output string exactly as it was passed.
 */
#include "figures_line.hpp"

namespace vo {

void line_chart(std::string&, const LineChart&) {}

}  // namespace vo
