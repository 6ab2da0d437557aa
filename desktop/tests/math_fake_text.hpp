// A text measurer for layout tests: every character is half an em wide and
// the baseline lies 0.8 em below the run's top.
#pragma once

#include "vd/shell/math.hpp"

namespace vd::test {

class FakeText final : public MathText {
 public:
  std::shared_ptr<const TextRun> layout(std::string_view text, MathFamily family, float size,
                                        std::uint32_t color) override {
    auto r = std::make_shared<TextRun>();
    r->text = std::string(text);
    r->family = family;
    r->size = size;
    r->color = color;
    r->width = 0.5f * size * static_cast<float>(utf8_length(text));
    r->baseline = text.empty() ? 0.93f * size : 0.8f * size;
    return r;
  }
};

inline vo::Json J(std::string_view text) { return *vo::json_parse(text).value; }

}  // namespace vd::test
