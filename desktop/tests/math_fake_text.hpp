// A text measurer for layout tests: every character is half an em wide and
// the baseline lies 0.8 em below the run's top; and trees from JSON text.
#pragma once

#include <gtest/gtest.h>

#include "vd/shell/math.hpp"
#include "vo/core/text.hpp"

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
    r->width = 0.5f * size * static_cast<float>(vo::char_count(text));
    r->baseline = text.empty() ? 0.93f * size : 0.8f * size;
    return r;
  }
};

inline vo::Json J(std::string_view text) { return *vo::json_parse(text); }

// A tree read into its node; a tree that does not read gives an empty group.
inline MathNode N(std::string_view text) {
  std::variant<MathNode, std::string> node = read_math_node(J(text));
  if (auto* n = std::get_if<MathNode>(&node)) return std::move(*n);
  ADD_FAILURE() << text << " does not read: " << std::get<std::string>(node);
  return MathNode{};
}

}  // namespace vd::test
