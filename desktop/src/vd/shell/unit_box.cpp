// The width of a form's unit boxes.
#include "vd/shell/unit_box.hpp"

#include <algorithm>

namespace vd {

// Fields without a unit box are skipped; each other field counts both of its units. A widest unit
// of 60 gives 60 + 12 + 2 = 74, raised to 84.
float unit_box_width(const CapabilityForm& form, const std::function<float(std::string_view)>& text_width) {
  float widest = 0.0f;
  for (const InputField& in : form.inputs) {
    if (!in.has_unit()) continue;
    widest = std::max({widest, text_width(in.kind_unit), text_width(in.example_unit)});
  }
  return std::max(kUnitBoxMinWidth, widest + 2.0f * kUnitBoxPadding + kUnitBoxCursorRoom);
}

}  // namespace vd
