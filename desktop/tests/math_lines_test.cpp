// Breaking a wide headline formula at its wide spaces and filling lines.
#include <gtest/gtest.h>

#include "math_fake_text.hpp"
#include "vd/shell/math_paint.hpp"

namespace vd {
namespace {

using test::N;

TEST(MathLines, SegmentsCutAtWideSpacesOnly) {
  // The 1.0 space cuts the row and is dropped with the cut. The 0.17 space stays inside the second
  // segment, the leading 2 stays in the first, and the trailing 0.99 appears in neither.
  auto segs = formula_segments(N(R"j(["g",[["s",2],["i","a"],["s",1.0],["i","b"],["s",0.17],["i","c"],["s",0.99]]])j"));
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0], N(R"j(["g",[["s",2],["i","a"]]])j"));
  EXPECT_EQ(segs[1], N(R"j(["g",[["i","b"],["s",0.17],["i","c"]]])j"));
  // A formula that is not a group comes back whole as its only segment.
  auto one = formula_segments(N(R"j(["f",["i","a"],["i","b"]])j"));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], N(R"j(["f",["i","a"],["i","b"]])j"));
}

TEST(MathLines, GreedyFilling) {
  using Lines = std::vector<std::vector<std::size_t>>;
  EXPECT_EQ(fill_formula_lines({30, 40, 50}, 21, 100), (Lines{{0, 1}, {2}}));
  // A segment wider than the limit still gets a line of its own and is not dropped.
  EXPECT_EQ(fill_formula_lines({150, 10}, 21, 100), (Lines{{0}, {1}}));
  EXPECT_EQ(fill_formula_lines({10, 10, 10}, 21, 100), (Lines{{0, 1, 2}}));
  // No segments give no lines.
  EXPECT_EQ(fill_formula_lines({}, 21, 100), Lines{});
}

}  // namespace
}  // namespace vd
