// The network figure and the plane points and vectors.
#include <gtest/gtest.h>

#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "figures_kinds_fixture.hpp"

namespace vo {
namespace {

using test::ContextBuilder;
using test::count_of;

// chain(n, w) links n0 to n(n−1) in a line, n − 1 edges; weighted adds weight i + 1 to edge i, so
// chain(3, true) is "n0-n1 1, n1-n2 2".
std::string chain(int nodes, bool weighted) {
  std::string s;
  for (int i = 0; i + 1 < nodes; ++i) {
    if (i) s += ", ";
    s += "n" + std::to_string(i) + "-n" + std::to_string(i + 1);
    if (weighted) s += " " + std::to_string(i + 1);
  }
  return s;
}

TEST(FigureNetwork, EdgeSourcesAndLimits) {
  ContextBuilder b;
  // Three nodes, two edges, each weight written as one label of class vop-vt; with no coordinates
  // the nodes go on a circle.
  b.text("g", "edges", "A-B 4, B-C 2.5");
  auto d = graph_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The network of g (3 nodes, 2 edges)");
  EXPECT_EQ(d->caption, "The 2 edges as given (weights written on them), drawn with the nodes on a circle.");
  // Node 0 at the top of the ellipse.
  EXPECT_NE(d->body.find("<circle class=\"vop-d4\" cx=\"300.0\" cy=\"56.0\" r=\"13\"/><text class=\"vop-bt\" "
                         "x=\"300.0\" y=\"60.5\" text-anchor=\"middle\">A</text>"),
            std::string::npos)
      << d->body;
  EXPECT_EQ(count_of(d->body, "class=\"vop-vt\""), 2u);

  // 61 edges in the input: nothing, even with edges in the answer.
  ContextBuilder many;
  // chain(62) has 61 edges; the figure is refused outright and the answer's edges are not drawn
  // instead.
  many.text("g", "edges", chain(62, false)).out("mst_edges", R"([["a","b"]])");
  EXPECT_FALSE(graph_figure(many.ctx));

  // An empty edges input lets the answer's edges be drawn.
  ContextBuilder empty;
  // A blank edges input counts as none, so the answer's tree_edges are drawn, and the number 1 in
  // it becomes a node named 1.
  empty.text("g", "edges", " ").out("tree_edges", R"([["a","b"],[1,"c"]])");
  auto e = graph_figure(empty.ctx);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title, "The computed tree_edges as a graph");
  EXPECT_NE(e->body.find(">1</text>"), std::string::npos);

  ContextBuilder bad;
  // An edge with a single endpoint spoils the whole list.
  bad.out("edges", R"([["a","b"],["c"]])");
  EXPECT_FALSE(graph_figure(bad.ctx));

  ContextBuilder self;
  // A self-loop yields one node, placed where node 0 goes.
  self.text("g", "edges", "A-A");
  auto s = graph_figure(self.ctx);
  ASSERT_TRUE(s);
  EXPECT_NE(s->body.find("cx=\"300.0\" cy=\"56.0\""), std::string::npos);
}

TEST(FigureNetwork, NodeCountsAndWeights) {
  // 33 nodes are refused; above 16 nodes the node radius drops from 13 to 9, as 17 against 16
  // shows.
  ContextBuilder big;
  big.text("g", "edges", chain(33, false));
  EXPECT_FALSE(graph_figure(big.ctx));
  ContextBuilder n17;
  n17.text("g", "edges", chain(17, false));
  auto d17 = graph_figure(n17.ctx);
  ASSERT_TRUE(d17);
  EXPECT_EQ(count_of(d17->body, "r=\"9\""), 17u);
  ContextBuilder n16;
  n16.text("g", "edges", chain(16, false));
  EXPECT_EQ(count_of(graph_figure(n16.ctx)->body, "r=\"13\""), 16u);

  ContextBuilder w31;
  // 31 weighted edges are drawn without weights, in body and caption; 30 keep them.
  w31.text("g", "edges", chain(32, true));
  auto d31 = graph_figure(w31.ctx);
  ASSERT_TRUE(d31);
  EXPECT_EQ(count_of(d31->body, "vop-vt"), 0u);
  EXPECT_EQ(d31->caption.find("weights"), std::string::npos);
  ContextBuilder w30;
  w30.text("g", "edges", chain(31, true));
  auto d30 = graph_figure(w30.ctx);
  EXPECT_EQ(count_of(d30->body, "vop-vt"), 30u);
  EXPECT_NE(d30->caption.find(" (weights written on them)"), std::string::npos);
}

TEST(FigureNetwork, CoordinatesFromMatrixInputs) {
  ContextBuilder b;
  // Node names 0, 1 and +2 read as row indices into pos, so the nodes are drawn at its
  // coordinates.
  b.text("g", "edges", "0-1, 1-+2").json("pos", "matrix", "[[0,0],[2,0],[0,2]]");
  auto d = graph_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_NE(d->caption.find("drawn at the given coordinates."), std::string::npos);
  // Window: half-height 1.16 around (1, 1), x from 1 - 2.02256 to 1 + 2.02256:
  // node 0 at 96 + 408 * 1.02256 / 4.04513 = 199.14 across, 278 - 234 * 0.16 / 2.32 = 261.86 down.
  EXPECT_NE(d->body.find("cx=\"199.1\" cy=\"261.9\""), std::string::npos) << d->body;

  // Each bad name (not a number, out of range at 5 and 3, negative, or written with a decimal
  // point) leaves the nodes on the circle.
  for (const char* bad : {"x", "5", "-1", "1.0", "3"}) {
    ContextBuilder c;
    c.json("g", "edges", std::string(R"([["0","1"],["1",")") + bad + "\"]]").json("pos", "matrix", "[[0,0],[2,0],[0,2]]");
    auto dc = graph_figure(c.ctx);
    ASSERT_TRUE(dc) << bad;
    EXPECT_NE(dc->caption.find("on a circle"), std::string::npos) << bad;
  }
  ContextBuilder three_cols;
  // A matrix of three columns is not read as coordinates.
  three_cols.text("g", "edges", "0-1").json("pos", "matrix", "[[0,0,0],[2,0,0]]");
  EXPECT_NE(graph_figure(three_cols.ctx)->caption.find("on a circle"), std::string::npos);

  ContextBuilder later;
  // Both nodes land on the page centre (300, 161), where a single point maps, so the coordinates
  // come from q, whose rows are both (5, 5), not from p.
  later.text("g", "edges", "0-1").json("p", "matrix", "[[0,0],[2,0]]").json("q", "matrix", "[[5,5],[5,5]]");
  auto dl = graph_figure(later.ctx);
  ASSERT_TRUE(dl);
  EXPECT_EQ(count_of(dl->body, "cx=\"300.0\" cy=\"161.0\""), 2u);  // all at one point
}

TEST(FigureNetwork, Marks) {
  ContextBuilder b;
  // Answers naming nodes (nearest, best_node, path) fill them, listed with repeats as B, B, A, E
  // but drawn once each, three filled; a text input naming nodes rings them with r 18; dist, one
  // number per node, is written under each, rounded to two decimals (4.125 to 4.12); dist2 is not
  // mentioned.
  b.text("g", "edges", "A-B, B-C, C-D, D-E")
      .text("via", "text", "A, C;D")
      .out("nearest", "\"B\"")
      .out("best_node", "\"B\"")
      .out("dist", "[0, 1.5, 2.25, 3, 4.125]")
      .out("dist2", "[9, 9, 9, 9, 9]")
      .out("path", R"(["A", "E"])");
  auto d = graph_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption,
            "The 4 edges as given, drawn with the nodes on a circle. Filled: nodes named by the answer (B, B, A, E). "
            "Ringed: nodes named in the inputs (A, C, D). Under each node: its dist.");
  EXPECT_EQ(count_of(d->body, "class=\"vop-d\""), 3u);
  EXPECT_EQ(count_of(d->body, "r=\"18.0\""), 3u);
  EXPECT_NE(d->body.find(">4.12</text>"), std::string::npos);

  ContextBuilder small;
  // Here the caption names neither filled nor ringed nodes, though all names every node and via
  // names A and C.
  small.text("g", "edges", "A-B, B-C").text("via", "text", "A, C;D").out("all", R"(["A","B","C"])");
  auto s = graph_figure(small.ctx);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->caption, "The 2 edges as given, drawn with the nodes on a circle.");

  ContextBuilder longname;
  longname.text("g", "edges", "Alpha-Beta");
  // Alpha is shown as A..., the first letter and an ellipsis.
  EXPECT_NE(graph_figure(longname.ctx)->body.find(">A...</text>"), std::string::npos);
}

TEST(FigurePlane, EqualScaleWindow) {
  // Ranges collapsed to the single value 5 map to the page centre (300, 161).
  const PlaneWindow same = equal_scale_window({5, 5}, {5, 5});
  EXPECT_EQ(same.page_x(5), 300.0);
  EXPECT_EQ(same.page_y(5), 161.0);
  // x over 0 to 2 and y over 0 to 1 still keep one unit the same length both ways.
  const PlaneWindow w = equal_scale_window({0, 2}, {0, 1});
  // One unit as long across as up.
  EXPECT_NEAR(w.page_x(1) - w.page_x(0), w.page_y(0) - w.page_y(1), 1e-9);
}

TEST(FigurePlane, PointsLabelsSquaresStars) {
  ContextBuilder b;
  // Points are coloured by cls: the two a rows share class vop-d and the b row takes vop-d2; Q
  // gives squares, probe the star (one vop-m path), and w with b the dashed line w.x + b = 0.
  b.json("X", "matrix", "[[0,0],[1,1],[2,0]]")
      .json("w", "vector", "[1,-1]")
      .text("b", "number", "0.5")
      .json("probe", "vector", "[1,2]")
      .json("Q", "matrix", "[[3,3]]")
      .out("cls", R"(["a","b","a"])");
  auto d = plane_points_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The points of X in the plane");
  EXPECT_EQ(d->caption,
            "The 3 rows of X as points (first column across, second up), coloured by cls. Squares: Q (1 points). "
            "Star: probe = (1, 2). Line: where w.x + b = 0.");
  EXPECT_EQ(count_of(d->body, "<circle class=\"vop-d\""), 2u);
  EXPECT_EQ(count_of(d->body, "<circle class=\"vop-d2\""), 1u);
  EXPECT_NE(d->body.find(">cls a</text>"), std::string::npos);
  EXPECT_NE(d->body.find("stroke-dasharray=\"6 4\""), std::string::npos);
  EXPECT_EQ(count_of(d->body, "<path class=\"vop-m\""), 1u);

  ContextBuilder upright;
  // w = (2, 0) makes the line upright, x = −2, and it is still drawn.
  upright.json("X", "matrix", "[[0,0],[1,1],[2,0]]").json("w", "vector", "[2,0]").text("b", "number", "4");
  auto du = plane_points_figure(upright.ctx);
  ASSERT_TRUE(du);
  EXPECT_NE(du->caption.find("Line: where"), std::string::npos);

  ContextBuilder zero;
  // A zero w defines no line, so neither caption nor body has one.
  zero.json("X", "matrix", "[[0,0],[1,1],[2,0]]").json("w", "vector", "[0,0]").text("b", "number", "4");
  auto dz = plane_points_figure(zero.ctx);
  ASSERT_TRUE(dz);
  EXPECT_EQ(dz->caption.find("Line:"), std::string::npos);
  EXPECT_EQ(dz->body.find("stroke-dasharray"), std::string::npos);
}

TEST(FigurePlane, LabelLimitsAndMatrices) {
  ContextBuilder five;
  // Five distinct labels drop the legend.
  five.json("X", "matrix", "[[0,0],[1,1],[2,0],[3,1],[4,4]]").out("cls", R"(["a","b","c","d","e"])");
  auto d = plane_points_figure(five.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(count_of(d->body, "<circle class=\"vop-d\""), 2u);  // a and e
  EXPECT_EQ(d->body.find("vop-lt"), std::string::npos);          // no legend

  std::string rows25 = "[", rows20 = "[";
  for (int i = 0; i < 25; ++i) rows25 += (i ? ",[" : "[") + std::to_string(i) + ",1]";
  for (int i = 0; i < 20; ++i) rows20 += (i ? ",[" : "[") + std::to_string(i) + ",1]";
  ContextBuilder sq;
  // A with 25 rows is not drawn as squares; B with 20 is.
  sq.json("X", "matrix", "[[0,0],[1,1],[2,0]]").json("A", "matrix", rows25 + "]").json("B", "matrix", rows20 + "]");
  auto ds = plane_points_figure(sq.ctx);
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->caption.find("Squares: A"), std::string::npos);
  EXPECT_NE(ds->caption.find("Squares: B (20 points)."), std::string::npos);

  ContextBuilder two_rows;
  // Two rows are too few points for the figure.
  two_rows.json("X", "matrix", "[[0,0],[1,1]]");
  EXPECT_FALSE(plane_points_figure(two_rows.ctx));

  ContextBuilder graph;
  // An edges input turns the points figure off.
  graph.json("X", "matrix", "[[0,0],[1,1],[2,0]]").text("g", "edges", "A-B");
  EXPECT_FALSE(plane_points_figure(graph.ctx));
}

TEST(FigurePlane, VectorsMode) {
  ContextBuilder b;
  // u and z carry m like the answer r and are kept, f carries N and is left out, and the zero z is
  // named but not drawn.
  b.json("u", "vector", "[1,2]", "m")
      .json("f", "vector", "[3,4]", "N")
      .json("z", "vector", "[0,0]", "m")
      .out("r", "[3, 1]", "m");
  auto d = plane_points_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The vectors in the plane");
  EXPECT_EQ(d->caption, "Each vector drawn from the origin: u = (1, 2), r = (3, 1) (answers drawn bold). Zero (not "
                        "drawn): z.");
  EXPECT_NE(d->body.find("<line class=\"vop-c4\""), std::string::npos);
  EXPECT_NE(d->body.find("<line class=\"vop-c2\""), std::string::npos);  // the answer is the second kept vector
  EXPECT_NE(d->body.find(">r (3, 1)</text>"), std::string::npos);

  ContextBuilder seven;
  // Six inputs and the answer make seven vectors; five heads of radius 4.5 are drawn and the
  // caption does not name r.
  for (int i = 1; i <= 6; ++i) seven.json("v" + std::to_string(i), "vector", "[" + std::to_string(i) + ",1]");
  seven.out("r", "[1, 5]");
  auto d7 = plane_points_figure(seven.ctx);
  ASSERT_TRUE(d7);
  EXPECT_EQ(count_of(d7->body, "r=\"4.5\""), 5u);
  EXPECT_EQ(d7->caption.find("r = "), std::string::npos);

  ContextBuilder inputs_only;
  // With no answer vector nothing is drawn.
  inputs_only.json("u", "vector", "[1,2]").json("v", "vector", "[2,1]");
  EXPECT_FALSE(plane_points_figure(inputs_only.ctx));
}

}  // namespace
}  // namespace vo
