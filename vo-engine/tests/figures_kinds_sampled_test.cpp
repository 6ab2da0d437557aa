// Figure kinds that re-solve the capability: truth tables, genotype figures,
// text prefixes, complex roots and the two-input grid, each over a small
// native procedure whose hook records what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "figures_kinds_fixture.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_text_readers.hpp"

namespace vo {
namespace {

using test::count_of;
using Outputs = std::vector<std::pair<std::string, Json>>;

// One native procedure whose outputs a test function computes from the
// coerced inputs; every call's text inputs are recorded.
struct Fixture {
  // Holds the one procedure fixture_proc and the native hook that answers for it.
  Pack pack;
  // Shared so the hook's copy, captured below, and every copy of the Fixture (the helpers return
  // it by value) log into the same vector.
  std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
  NamedInputs inputs;
  // Empty until solve_for has run; the tests dereference it after a solve.
  std::optional<FigureContext> ctx;

  // decls give each input's symbol and type, outs each output's symbol and meaning; the first
  // output becomes the primary one, so outs must not be empty.
  Fixture(std::vector<std::pair<std::string, std::string>> decls, std::vector<std::pair<std::string, std::string>> outs,
          std::function<std::optional<Outputs>(const CoercedInputs&)> compute) {
    Procedure p;
    p.key = "fixture_proc";
    p.name = "Fixture";
    p.native = true;
    p.primary = outs.front().first;
    for (const auto& [symbol, type] : decls) {
      ProcedureInput in;
      in.symbol = symbol;
      in.kind = "number";
      in.meaning = symbol;
      in.type = type;
      // Inputs are optional so a test may leave some out; the prefix chart solves with word alone,
      // and other then reads as empty text.
      in.required = false;
      p.inputs.push_back(in);
    }
    for (const auto& [symbol, meaning] : outs) {
      ProcedureOutput o;
      o.symbol = symbol;
      o.kind = "number";
      o.meaning = meaning;
      p.outputs.push_back(o);
    }
    pack.procedures.push_back(p);
    auto rec = seen;
    // The hook ignores the procedure key, joins the text inputs with | in the order the coerced
    // map yields them, and logs that line before computing; with f = "a & b" and s = "x=1, y=0" it
    // logs "a & b|x=1, y=0", which the name-list-over-formula check relies on.
    pack.native = [rec, compute](std::string_view, const CoercedInputs& in) -> NativeOutcome {
      std::string call;
      for (const auto& [k, v] : in) {
        if (v.kind() == CoercedInput::Text) call += (call.empty() ? "" : "|") + std::get<std::string>(v.value);
      }
      rec->push_back(call);
      auto out = compute(in);
      // A compute that gives nothing becomes an invalid outcome, which is how a sample is refused.
      if (!out) return NativeInvalid{"cannot"};
      return NativeResult{std::move(*out), 0.0};
    };
  }

  // Solves the user's inputs and builds the context; the calls seen so far
  // are forgotten.
  Fixture& solve_for(NamedInputs in) {
    // Kept so a test can solve the same inputs again through a sampler.
    inputs = std::move(in);
    Answer a = solve(pack, "fixture_proc", inputs, std::nullopt);
    // EXPECT rather than ASSERT: a failed solve is reported and the run goes on, so ctx may be
    // left empty.
    EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    ctx = build_figure_context(pack, "fixture_proc", a, inputs);
    EXPECT_TRUE(ctx);
    // Clearing here leaves seen holding only the calls a figure makes, not the user's own solve.
    seen->clear();
    return *this;
  }
  FigureSampler sampler(std::optional<std::uint64_t> budget = std::nullopt) {
    // A given budget caps the samples a figure may take; the truth-table, prefix and grid tests
    // set it to find the exact cut-off.
    FigureSampler s = figure_sampler_new(pack, "fixture_proc", std::nullopt, std::nullopt, budget);
    figure_sampler_set_cost(s, 0);
    return s;
  }
};

// A missing name gives empty text; a present value that holds no string makes std::get throw.
std::string text_of(const CoercedInputs& in, const std::string& name) {
  auto it = in.find(name);
  return it == in.end() ? std::string() : std::get<std::string>(it->second.value);
}
// A missing name gives NaN, which carries through the fixtures' arithmetic.
double number_of(const CoercedInputs& in, const std::string& name) {
  auto it = in.find(name);
  return it == in.end() ? NAN : std::get<double>(it->second.value);
}

InputValue T(std::string s) { return InputValue::text(std::move(s)); }

// --- Truth tables -----------------------------------------------------------

Fixture name_list_fixture() {
  // y counts the entries whose value reads true; a text that is not a name list is refused.
  return Fixture({{"s", "text"}}, {{"y", "number of true values"}}, [](const CoercedInputs& in) -> std::optional<Outputs> {
    const std::string s = text_of(in, "s");
    auto list = parse_name_list(s);
    if (!list) return std::nullopt;
    int trues = 0;
    for (const auto& e : *list) trues += truth_value_text(s.substr(e.value_start, e.value_end - e.value_start));
    return Outputs{{"y", Json(trues)}};
  });
}

// "p = True, q = 0" is p = 1, q = 0, row 2 of four with p as the high bit; the other three rows
// are sampled by flipping each value in its own spelling (True to False, 0 to 1) with the rest of
// the text unchanged. Only the all-false row gives 0, hence 3 of 4 nonzero.
TEST(FigureTruthTable, NameListVariesValuesInPlace) {
  Fixture f = name_list_fixture();
  f.solve_for({{"s", T("p = True, q = 0")}});
  FigureSampler sampler = f.sampler();
  auto d = truth_table_figure(sampler, *f.ctx);
  ASSERT_TRUE(d);
  // The user's own index (2) takes no sample.
  EXPECT_EQ(*f.seen, (std::vector<std::string>{"p = False, q = 0", "p = False, q = 1", "p = True, q = 1"}));
  EXPECT_EQ(d->title, "Truth table: y for every value of p, q");
  EXPECT_EQ(d->caption,
            "Number of true values for each of the 4 assignments of 0 and 1 to p, q, each computed with that "
            "assignment as s and your other inputs as entered; 3 of 4 give a nonzero value. Ringed row: your s "
            "(p = True, q = 0) gives y = 1.");
  // Two variables and one column: rows of 24, columns of 72 from x 152.
  EXPECT_NE(d->body.find("<text class=\"vop-bt\" x=\"188.0\" y=\"141.3\" text-anchor=\"middle\" "
                         "font-size=\"14\">p</text>"),
            std::string::npos)
      << d->body;
  // The ring spans the three columns (x 150, width 220) on the third row: the first row's cell
  // sits at y 149, so rows start at 148, and 148 + 2 × 24 = 196, the user's row 2.
  EXPECT_NE(d->body.find("<rect class=\"vop-k\" x=\"150.0\" y=\"196.0\" width=\"220.0\" height=\"24.0\"/>"),
            std::string::npos);
  // x 299 is the third column, 152 + 2 × 72 plus an inset, i.e. the y column, on the first row,
  // whose all-false assignment gives 0.
  EXPECT_NE(d->body.find("<rect class=\"vop-b4\" x=\"299.0\" y=\"149.0\" width=\"66.0\" height=\"22.0\"/>"),
            std::string::npos);

  // Each value keeps its own family and case when flipped: T becomes F, 1 becomes 0 and t becomes
  // f in the first, all-false, sample.
  f.solve_for({{"s", T("a=T; b=1; c=t")}});
  FigureSampler s2 = f.sampler();
  ASSERT_TRUE(truth_table_figure(s2, *f.ctx));
  EXPECT_EQ(f.seen->front(), "a=F; b=0; c=f");

  // Not enough budget for 2^n - 1 samples.
  FigureSampler tight = f.sampler(6);
  EXPECT_FALSE(truth_table_figure(tight, *f.ctx));
}

// Five variables give 32 cells laid out as a Karnaugh map, eight columns over c d e, and the
// user's assignment is ringed as a single cell.
TEST(FigureTruthTable, KarnaughGridForFiveVariables) {
  Fixture f = name_list_fixture();
  f.solve_for({{"s", T("a=1 b=0 c=0 d=0 e=1")}});
  FigureSampler sampler = f.sampler();
  auto d = truth_table_figure(sampler, *f.ctx);
  ASSERT_TRUE(d);
  EXPECT_NE(d->caption.find("to a, b, c, d, e (cells ordered as a Karnaugh map),"), std::string::npos);
  EXPECT_NE(d->caption.find("Ringed cell: "), std::string::npos);
  // Column headers in Gray order over c d e, cells of 47.5 from x 120.
  std::string headers;
  // Neighbouring headers differ in one bit, so adjacent columns differ in one variable.
  for (const char* h : {"000", "001", "011", "010", "110", "111", "101", "100"}) {
    headers = std::string("text-anchor=\"middle\">") + h + "</text>";
    EXPECT_NE(d->body.find(headers), std::string::npos) << h;
  }
  // The first cell starts at the grid's left edge, x 120, and is 2 narrower than the 47.5 pitch.
  EXPECT_NE(d->body.find("<rect class=\"vop-b4\" x=\"120.0\" y=\"74.0\" width=\"45.5\" height=\"45.5\"/>"),
            std::string::npos);
  // Only the user's cell is ringed.
  EXPECT_EQ(count_of(d->body, "class=\"vop-k\""), 1u);
}

TEST(FigureTruthTable, KarnaughSixVariablesLayout) {
  // Sixty-four true cells of value 1, one per assignment of six variables, checked only for
  // layout.
  std::vector<TruthCell> cells(64, TruthCell{true, 1.0});
  const std::string body = karnaugh_body({"a", "b", "c", "d", "e", "f"}, cells, false, 0, "");
  // With six variables cells shrink to 28, and the value 1 is centred at 190 + 14 = 204 with font
  // size 12.
  EXPECT_NE(body.find("<rect class=\"vop-b\" x=\"190.0\" y=\"74.0\" width=\"28.0\" height=\"28.0\"/><text "
                      "class=\"vop-bt\" x=\"204.0\" y=\"93.2\" text-anchor=\"middle\" font-size=\"12\">1</text>"),
            std::string::npos)
      << body.substr(0, 600);
}

// A small evaluator of formulas written with the literals true and false;
// digits are refused, and a formula that still holds variables reads false.
std::optional<bool> eval_formula(std::string s) {
  for (auto [from, to] : {std::pair<std::string, std::string>{"true", "T"}, {"false", "F"}}) {
    for (std::size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, from.size(), to);
  }
  std::string t;
  for (char c : s) {
    if (c == ' ') continue;
    // Any digit refuses the formula, so a sample written with 1 and 0 fails and the figure has to
    // use the word literals.
    if (c >= '0' && c <= '9') return std::nullopt;
    // Any other character, such as a variable letter still in the text, makes the formula read
    // false.
    if (c != 'T' && c != 'F' && c != '!' && c != '&' && c != '|') return false;
    t.push_back(c);
  }
  std::size_t i = 0;
  std::function<bool()> atom = [&]() -> bool {
    if (i < t.size() && t[i] == '!') {
      ++i;
      return !atom();
    }
    // Past the end an atom reads false, so a dangling operator never reads beyond t.
    return i < t.size() && t[i++] == 'T';
  };
  auto conj = [&]() {
    bool v = atom();
    while (i < t.size() && t[i] == '&') {
      ++i;
      // atom() is called before && so the right operand is always consumed; written the other way,
      // a false v would short-circuit and leave i on the unread operand.
      v = atom() && v;
    }
    return v;
  };
  bool v = conj();
  while (i < t.size() && t[i] == '|') {
    ++i;
    // conj() runs before || for the same reason: each | operand must be consumed even when v is
    // already true.
    v = conj() || v;
  }
  return v;
}

// The hook evaluates f only once its variables have become literals, and adds an object output,
// witness, whose a and b give the row to ring.
TEST(FigureTruthTable, FormulaWithWordLiterals) {
  Fixture f({{"f", "text"}}, {{"n", "count"}, {"holds", "whether the formula holds"}, {"witness", "an example"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              auto v = eval_formula(text_of(in, "f"));
              if (!v) return std::nullopt;
              return Outputs{{"n", Json(1)}, {"holds", Json(*v)}, {"witness", test::J(R"({"a": true, "b": 0})")}};
            });
  f.solve_for({{"f", T("a & !b")}});
  FigureSampler sampler = f.sampler();
  auto d = truth_table_figure(sampler, *f.ctx);
  ASSERT_TRUE(d);
  // Apart from the first try with 1, no logged call holds 0 or 1, so the figure switched to true
  // and false for all samples.
  for (const auto& call : *f.seen) {
    if (call == "1") continue;  // the first literal tried, refused
    EXPECT_EQ(call.find_first_of("01"), std::string::npos) << call;
  }
  // a = 1, b = 0 written in words: the one row where a & !b holds.
  EXPECT_NE(std::find(f.seen->begin(), f.seen->end(), "true & !false"), f.seen->end());
  EXPECT_EQ(d->title, "Truth table of f over a, b");
  EXPECT_EQ(d->caption,
            "Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of f "
            "replaced by those values. Column f: the formula's value in that row; 1 of 4 rows make it true. Ringed: "
            "witness (a = 1, b = 0).");
  // One cell of column f has class vop-b and three have vop-b4, the one true row against the three
  // false.
  EXPECT_EQ(count_of(d->body, "<rect class=\"vop-b\" "), 1u);
  EXPECT_EQ(count_of(d->body, "<rect class=\"vop-b4\" "), 3u);
}

// Both formulas range over their shared variables a and b; both holds only where a | b and !a
// hold, which is a = 0, b = 1, hence 1 of 4.
TEST(FigureTruthTable, TwoFormulasGetAnAnswerColumn) {
  Fixture f({{"f", "text"}, {"g", "text"}}, {{"n", "count"}, {"both", "both formulas hold"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              auto a = eval_formula(text_of(in, "f"));
              auto b = eval_formula(text_of(in, "g"));
              if (!a || !b) return std::nullopt;
              return Outputs{{"n", Json(1)}, {"both", Json(*a && *b)}};
            });
  f.solve_for({{"f", T("a | b")}, {"g", T("!a")}});
  FigureSampler sampler = f.sampler();
  auto d = truth_table_figure(sampler, *f.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption,
            "Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of f and g "
            "replaced by those values. Columns f, g: each formula's value in that row; column both (both formulas "
            "hold): the answer for that row's values alone; 1 of 4 rows give true.");
  EXPECT_NE(d->body.find(">both</text>"), std::string::npos);

  // A name list in one input wins over a formula in another.
  Fixture g({{"f", "text"}, {"s", "text"}}, {{"y", "value"}}, [](const CoercedInputs& in) -> std::optional<Outputs> {
    // The hook answers with the length of s and never refuses.
    return Outputs{{"y", Json(static_cast<int>(text_of(in, "s").size()))}};
  });
  g.solve_for({{"f", T("a & b")}, {"s", T("x=1, y=0")}});
  FigureSampler s2 = g.sampler();
  auto dg = truth_table_figure(s2, *g.ctx);
  ASSERT_TRUE(dg);
  EXPECT_EQ(dg->title, "Truth table: y for every value of x, y");
  // Every sample keeps f's formula unchanged at the front, so only the name list in s was varied.
  for (const auto& call : *g.seen) EXPECT_EQ(call.rfind("a & b|", 0), 0u) << call;
}

// --- Genotypes --------------------------------------------------------------

Fixture genotype_fixture() {
  // p is ten times the capital letters in mother plus those in father; mother AAbb with father
  // AABb gives 10 × 2 + 3 = 23.
  return Fixture({{"mother", "text"}, {"father", "text"}}, {{"p", "dominant score"}},
                 [](const CoercedInputs& in) -> std::optional<Outputs> {
                   auto uppers = [](const std::string& s) {
                     return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
                   };
                   return Outputs{{"p", Json(10 * uppers(text_of(in, "mother")) + uppers(text_of(in, "father")))}};
                 });
}

TEST(FigureGenotype, ReadersAndGenes) {

  test::ContextBuilder b;
  // m's surrounding spaces are trimmed, and x, y, z and the number-typed w are left out, so only m
  // and f remain, with the same genes.
  b.text("m", "text", " AaBb ").text("f", "text", "aabb").text("x", "text", "AB").text("y", "text", "AaB")
      .text("z", "text", std::string(18, 'a')).text("w", "number", "AaBb");
  const auto g = genotype_inputs(b.ctx.inputs, b.ctx.decls);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].text, "AaBb");
  EXPECT_EQ(gene_letters(g[0]), gene_letters(g[1]));
  // Genotypes run both capitals, mixed, both small; a mixed pair keeps its given order (bB), and a
  // doubled small letter still yields its capital forms.
  EXPECT_EQ(gene_genotypes({'A', 'a'}), (std::vector<std::string>{"AA", "Aa", "aa"}));
  EXPECT_EQ(gene_genotypes({'b', 'B'}), (std::vector<std::string>{"BB", "bB", "bb"}));
  EXPECT_EQ(gene_genotypes({'c', 'c'}), (std::vector<std::string>{"CC", "Cc", "cc"}));
  // Index 2 is the third gene; it is written as cc and the other pairs stay as given.
  EXPECT_EQ(genotype_with_gene({{'A', 'a'}, {'B', 'b'}, {'C', 'c'}}, 2, "cc"), "AaBbcc");
}

TEST(FigureGenotype, BarsAndGrid) {
  // With mother aabb giving 0, p counts father's capitals: AaBb gives 2, and the A gene's bars
  // give AA 3, Aa 2, aa 1, likewise for B.
  Fixture f = genotype_fixture();
  f.solve_for({{"mother", T("aabb")}, {"father", T("AaBb")}});
  FigureSampler sampler = f.sampler();
  auto drafts = genotype_figures(sampler, *f.ctx);
  ASSERT_EQ(drafts.size(), 2u);
  const auto& bars = drafts[0];
  EXPECT_EQ(bars.title, "Dominant score for each genotype of each gene of father");
  EXPECT_EQ(bars.caption,
            "Each bar: dominant score with one gene of father changed to the genotype under it, every other gene and "
            "input as you entered them. Highlighted: your father = AaBb, which gives p = 2.");
  // Bars 2 and 5 are the user's own pairs.
  EXPECT_EQ(count_of(bars.body, "<rect class=\"vop-b\" "), 2u);
  // Each of the four other bars costs one sample; the two highlighted are the user's own.
  EXPECT_EQ(count_of(bars.body, "<rect class=\"vop-b4\" "), 4u);
  for (const char* label : {">AA<", ">Aa<", ">aa<", ">BB<", ">Bb<", ">bb<"}) {
    EXPECT_NE(bars.body.find(label), std::string::npos) << label;
  }
  // The grid crosses mother's and father's first gene, 3 × 3 cells; the user's cell (aa, Aa) takes
  // no sample, so its 8 and the bars' 4 make 12.
  const auto& grid = drafts[1];
  EXPECT_EQ(grid.title, "Dominant score for every genotype of the first gene of mother and father");
  EXPECT_EQ(grid.caption,
            "Each cell: dominant score with the first gene of mother (row) and of father (column) as labelled, every "
            "other gene and input as you entered them (your mother = aabb, father = AaBb; p = 2).");
  EXPECT_NE(grid.body.find(">23</text>"), std::string::npos);  // mother AAbb, father AABb
  EXPECT_NE(grid.body.find(">mother AA</text>"), std::string::npos);
  // 4 bar samples and 8 grid samples.
  EXPECT_EQ(f.seen->size(), 12u);

  // A mother with one gene does not match a father with two, so neither figure is drawn.
  Fixture g = genotype_fixture();
  g.solve_for({{"mother", T("Aa")}, {"father", T("AaBb")}});
  FigureSampler s2 = g.sampler();
  EXPECT_TRUE(genotype_figures(s2, *g.ctx).empty());
}

// Only samples whose mother starts with aa are answered, so only the mother-aa row has values: the
// user's cell and two others, fewer than the four finite cells the grid needs.
TEST(FigureGenotype, GridNeedsFourFiniteCells) {
  Fixture f({{"mother", "text"}, {"father", "text"}}, {{"p", "dominant score"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              if (text_of(in, "mother").rfind("aa", 0) != 0) return std::nullopt;
              return Outputs{{"p", Json(static_cast<int>(text_of(in, "father").size()))}};
            });
  f.solve_for({{"mother", T("aabb")}, {"father", T("AaBb")}});
  FigureSampler sampler = f.sampler();
  auto drafts = genotype_figures(sampler, *f.ctx);
  ASSERT_EQ(drafts.size(), 1u);  // the bars only: the grid has the user's cell and two others
  // The surviving draft is the bars, whose title has "for each genotype" straight after "Dominant
  // score ".
  EXPECT_EQ(drafts[0].title.find("for each genotype"), std::string("Dominant score ").size());
}

// --- Text prefixes ----------------------------------------------------------

TEST(FigurePrefix, Lengths) {
  // text_prefixes(n, limit) gives every length up to n when the limit allows, else at most limit
  // lengths spread up to n and ending at n; 12 with 10 drops 6 and 11, 100 with 40 starts 1, 3, 6,
  // 8, 11, 13, and a limit of 1 leaves only n.
  EXPECT_EQ(text_prefixes(5, 40), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(text_prefixes(5, 4), (std::vector<std::uint64_t>{1, 2, 3, 5}));
  EXPECT_EQ(text_prefixes(5, 2), (std::vector<std::uint64_t>{1, 5}));
  EXPECT_EQ(text_prefixes(5, 1), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(text_prefixes(12, 10), (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 12}));
  const auto l100 = text_prefixes(100, 40);
  EXPECT_EQ(l100.size(), 40u);
  EXPECT_EQ((std::vector<std::uint64_t>(l100.begin(), l100.begin() + 6)), (std::vector<std::uint64_t>{1, 3, 6, 8, 11, 13}));

  test::ContextBuilder b;
  b.text("a", "text", "ab").text("b", "text", "rock-and-roll").text("c", "text", "abc1").text("d", "choice", "water")
      .text("e", "text", "Caf\u00e9 au lait").text("f", "text", "first").text("g", "text", "second");
  // Only e and f qualify, in declaration order; the accepted e has spaces and a non-ASCII letter.
  const auto usable = text_prefix_inputs(b.ctx.inputs, b.ctx.decls);
  ASSERT_EQ(usable.size(), 2u);
  EXPECT_EQ(usable[0].first, "e");
  EXPECT_EQ(usable[1].first, "f");
}

// n = 10 × length of word + length of other, so Hello alone gives 50 and the prefix Hello w with
// abc gives 73.
Fixture letters_fixture() {
  return Fixture({{"word", "text"}, {"other", "text"}}, {{"n", "letter count"}},
                 [](const CoercedInputs& in) -> std::optional<Outputs> {
                   return Outputs{{"n", Json(static_cast<int>(text_of(in, "word").size() * 10 + text_of(in, "other").size()))}};
                 });
}

TEST(FigurePrefix, ChartOverOneText) {
  Fixture f = letters_fixture();
  f.solve_for({{"word", T("Hello")}});
  FigureSampler sampler = f.sampler();
  auto d = text_prefix_figure(sampler, *f.ctx, 1);
  ASSERT_TRUE(d);
  // The four shorter prefixes are sampled; the full word is the user's own answer and takes no
  // sample.
  EXPECT_EQ(*f.seen, (std::vector<std::string>{"H", "He", "Hel", "Hell"}));
  EXPECT_EQ(d->title, "Letter count for growing prefixes of word");
  EXPECT_EQ(d->caption,
            "Letter count for the first 1, 2, ... letters of word; the last point is your full input (n = 50).");
  EXPECT_NE(d->body.find("your full input"), std::string::npos);

  f.seen->clear();
  // text_prefixes(5, 4) is 1, 2, 3, 5 and 5 is the user's input, so a budget of 4 yields three
  // samples.
  FigureSampler four = f.sampler(4);
  ASSERT_TRUE(text_prefix_figure(four, *f.ctx, 0));
  EXPECT_EQ(*f.seen, (std::vector<std::string>{"H", "He", "Hel"}));

  // With 2 only lengths 1 and 5 remain, and the chart is refused.
  FigureSampler two = f.sampler(2);
  EXPECT_FALSE(text_prefix_figure(two, *f.ctx, 0));
  FigureSampler plenty = f.sampler();
  EXPECT_FALSE(text_prefix_figure(plenty, *f.ctx, 2));
  FigureContext entry = *f.ctx;
  // A context whose series is element 0 of n is refused as well.
  entry.series = {SeriesEntry::at("n", 0)};
  EXPECT_FALSE(text_prefix_figure(plenty, entry, 0));
}

TEST(FigurePrefix, GridOverTwoTexts) {
  Fixture f = letters_fixture();
  f.solve_for({{"word", T("Hello w")}, {"other", T("abc")}});
  // Two texts give a grid; a budget of 8 is refused before any call, as seen stays empty.
  FigureSampler eight = f.sampler(8);
  EXPECT_FALSE(text_prefix_figure(eight, *f.ctx, 0));
  EXPECT_TRUE(f.seen->empty());

  FigureSampler nine = f.sampler(9);
  // With 9 the grid is drawn from 8 samples, the bottom-right cell being the user's own; rows show
  // the last letters of word's prefixes (..lo w), and the full pair gives 10 × 7 + 3 = 73.
  auto d = text_prefix_figure(nine, *f.ctx, 0);
  ASSERT_TRUE(d);
  EXPECT_EQ(f.seen->size(), 8u);
  EXPECT_EQ(d->title, "Letter count for the prefixes of word and other");
  EXPECT_EQ(d->caption,
            "Each cell: letter count for the first letters of word (row, its last letters shown) and of other "
            "(column); the bottom-right cell is your full input.");
  EXPECT_NE(d->body.find(">..lo w</text>"), std::string::npos);
  EXPECT_NE(d->body.find(">73</text>"), std::string::npos);
}

// --- Complex roots ----------------------------------------------------------

TEST(FigureRoots, MarkersOnly) {
  // Without candidates the figure only marks the complex outputs; z given as re and im is written
  // -1 + 2i.
  test::ContextBuilder b;
  b.out("z", R"({"re": -1, "im": 2})");
  // Its hook refuses every call; the sampler only fills the argument.
  Fixture f({{"k", "number"}}, {{"v", "v"}}, [](const CoercedInputs&) { return std::optional<Outputs>(); });
  FigureSampler sampler = f.sampler();
  auto d = complex_roots_figure(sampler, b.ctx, {});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The roots in the complex plane");
  EXPECT_EQ(d->caption, "Your inputs give z = -1 + 2i.");
  EXPECT_NE(d->body.find(">z = -1 + 2i</text>"), std::string::npos);

  test::ContextBuilder five;
  // Five roots give four markers of class vop-m.
  for (int i = 0; i < 5; ++i) five.out("z" + std::to_string(i), R"({"re": 1, "im": 1})");
  auto d5 = complex_roots_figure(sampler, five.ctx, {});
  EXPECT_EQ(count_of(d5->body, "class=\"vop-m\""), 4u);

  test::ContextBuilder radius;
  // A spectral radius output adds the dashed unit circle, and a zero imaginary part is left out of
  // the text: 0.5, not 0.5 + 0i.
  radius.out("z", R"({"re": 0.5, "im": 0})").out("r", "0.5", "", "spectral radius");
  auto dr = complex_roots_figure(sampler, radius.ctx, {});
  ASSERT_TRUE(dr);
  EXPECT_NE(dr->body.find("stroke-dasharray=\"5 4\""), std::string::npos);
  EXPECT_EQ(dr->caption, "Your inputs give z = 0.5. Dashed: the unit circle.");

  test::ContextBuilder none;
  // An object with no im is not read as a root, so there is nothing to draw.
  none.out("z", R"({"re": 1})");
  EXPECT_FALSE(complex_roots_figure(sampler, none.ctx, {}));
}

TEST(FigureRoots, TraceAlongTheBestCandidate) {
  // The root is -k/2 + i, so the user's k = 2 gives -1 + 1i and the trace runs along a line
  // parallel to the real axis as k varies.
  Fixture f({{"k", "number"}}, {{"v", "v"}, {"z", "root"}}, [](const CoercedInputs& in) -> std::optional<Outputs> {
    const double k = number_of(in, "k");
    Json z = Json::object();
    z.push("re", Json(-k / 2.0));
    z.push("im", Json(1.0));
    return Outputs{{"v", Json(k)}, {"z", z}};
  });
  f.solve_for({{"k", T("2")}});
  SweepCandidate c;
  c.input_name = "k";
  c.label = "k";
  // The candidate at 2 is swept from 0.5 to 3.5, as the caption states.
  c.value = 2.0;
  FigureSampler sampler = f.sampler();
  auto d = complex_roots_figure(sampler, *f.ctx, {c});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The roots in the complex plane as k varies");
  EXPECT_EQ(d->caption,
            "Your inputs give z = -1 + 1i. The lines trace each root as k runs from 0.5 to 3.5 (the other inputs as "
            "entered).");
  EXPECT_NE(d->body.find("<path class=\"vop-c\" d=\"M"), std::string::npos);
  // Tracing takes at least nine samples along k.
  EXPECT_GE(f.seen->size(), 9u);

  FigureSampler spent = f.sampler(0);
  figure_sampler_solve(spent, f.inputs);  // the only sample
  f.seen->clear();
  // With the budget spent the figure is still drawn but makes no call, so seen stays empty.
  ASSERT_TRUE(complex_roots_figure(spent, *f.ctx, {c}));
  EXPECT_TRUE(f.seen->empty());
}

// --- Two-input grid ---------------------------------------------------------

// The grid's two candidates at the user's values: x, whose regime text the
// cells show, and y.
std::pair<SweepCandidate, SweepCandidate> grid_candidates(double x, double y) {
  SweepCandidate c1, c2;
  c1.input_name = c1.label = "x";
  c1.value = x;
  // text_output names the output whose text fills the cells; without it the grid is refused, as
  // the plain candidate shows.
  c1.text_output = "regime";
  c2.input_name = c2.label = "y";
  c2.value = y;
  return {c1, c2};
}

// Cells read high where x·y > 4; the user's (2, 2) gives exactly 4 and so low.
TEST(FigureGrid, RegimesOverTwoCandidates) {
  Fixture f({{"x", "number"}, {"y", "number"}}, {{"v", "product"}, {"regime", "flow regime"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              const double p = number_of(in, "x") * number_of(in, "y");
              return Outputs{{"v", Json(p)}, {"regime", Json(p > 4.0 ? "high" : "low")}};
            });
  f.solve_for({{"x", T("2")}, {"y", T("2")}});
  auto [c1, c2] = grid_candidates(2.0, 2.0);
  FigureSampler sampler = f.sampler();
  auto d = grid_sweep_figure(sampler, *f.ctx, c1, c2);
  ASSERT_TRUE(d);
  // An 11 × 11 grid around the two values; all 121 cells are sampled, the user's included.
  EXPECT_EQ(f.seen->size(), 121u);
  EXPECT_EQ(d->title, "Flow regime over x and y");
  EXPECT_EQ(d->caption,
            "Flow regime for 121 11 x 11 combinations of x and y around your inputs (the other inputs as entered); the "
            "ring marks your inputs, which give low. Blank cells admit no answer.");
  EXPECT_EQ(count_of(d->body, "<rect class=\"vop-b"), 121u + 2u);  // cells and two legend swatches
  EXPECT_NE(d->body.find("<circle class=\"vop-k\""), std::string::npos);

  // Budget 24 is refused, while 30 gives a smaller grid of 25 samples.
  FigureSampler small = f.sampler(24);
  EXPECT_FALSE(grid_sweep_figure(small, *f.ctx, c1, c2));
  FigureSampler thirty = f.sampler(30);
  f.seen->clear();
  ASSERT_TRUE(grid_sweep_figure(thirty, *f.ctx, c1, c2));
  EXPECT_EQ(f.seen->size(), 25u);

  SweepCandidate plain = c1;
  plain.text_output.reset();
  FigureSampler s3 = f.sampler();
  EXPECT_FALSE(grid_sweep_figure(s3, *f.ctx, plain, c2));
}

// v = 1/(x - 1) runs off through infinity at x = 1, whatever y. The columns
// of x (0.5 to 3.5: 0.5, 0.8333, 1.1667, ..., 3.5 and the user's 2) keep to
// the stretch above 1: nine of eleven; every row stays.
TEST(FigureGrid, KeepsToTheStretchWithoutAPole) {
  Fixture f({{"x", "number"}, {"y", "number"}}, {{"v", "rate"}, {"regime", "flow regime"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              const double x = number_of(in, "x");
              if (x == 1.0) return std::nullopt;
              const double v = 1.0 / (x - 1.0);
              return Outputs{{"v", Json(v)}, {"regime", Json(v > 1.0 ? "high" : "low")}};
            });
  f.solve_for({{"x", T("2")}, {"y", T("1")}});
  auto [c1, c2] = grid_candidates(2.0, 1.0);
  // Both candidates carry the whole of v as their series, the answer whose pole the grid keeps
  // clear of.
  c1.series = {SeriesEntry::whole("v")};
  c2.series = {SeriesEntry::whole("v")};
  FigureSampler sampler = f.sampler();
  auto d = grid_sweep_figure(sampler, *f.ctx, c1, c2);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption,
            "Flow regime for 99 9 x 11 combinations of x and y around your inputs (the other inputs as entered); the "
            "ring marks your inputs, which give low. Blank cells admit no answer. The values of x past a pole of the "
            "answer are left out.");
  // Nine columns of x times eleven rows of y make 99 cells.
  EXPECT_EQ(count_of(d->body, "<rect class=\"vop-b"), 99u + 2u);  // cells and two legend swatches
}

TEST(FigureGrid, OneRegimeOnlyGivesNothing) {
  Fixture f({{"x", "number"}, {"y", "number"}}, {{"v", "product"}, {"regime", "flow regime"}},
            [](const CoercedInputs& in) -> std::optional<Outputs> {
              // The regime is laminar in every cell; a single regime gives no figure.
              return Outputs{{"v", Json(number_of(in, "x"))}, {"regime", Json("laminar")}};
            });
  f.solve_for({{"x", T("2")}, {"y", T("2")}});
  auto [c1, c2] = grid_candidates(2.0, 2.0);
  FigureSampler sampler = f.sampler();
  EXPECT_FALSE(grid_sweep_figure(sampler, *f.ctx, c1, c2));
}

// --- Through the builder ----------------------------------------------------

TEST(FigureShapes, OnlyTheFirstTwoShapeDraftsArePushed) {
  // Through build_figures: only two figures come out, the graph of tree_edges first and the points
  // of pts second.
  Fixture f({{"pts", "matrix"}}, {{"total", "total weight"}, {"tree_edges", "edges of the tree"}, {"shares", "shares"}},
            [](const CoercedInputs&) -> std::optional<Outputs> {
              return Outputs{{"total", Json(3)},
                             {"tree_edges", test::J(R"([["0","1"],["1","2"]])")},
                             {"shares", test::J(R"({"a": 1, "b": 2})")}};
            });
  const NamedInputs inputs = {{"pts", InputValue::json(test::J("[[0,0],[1,0],[0,1]]"))}};
  auto figures = build_figures(f.pack, "fixture_proc", inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].title, "The computed tree_edges as a graph");
  EXPECT_EQ(figures[1].title, "The points of pts in the plane");
  // The caption gives the matrix input as (list) rather than its values.
  EXPECT_NE(figures[0].caption.find("Your inputs: pts = (list)."), std::string::npos);
}

}  // namespace
}  // namespace vo
