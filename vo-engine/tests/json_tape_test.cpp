#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/core/json_tape.hpp"

using vo::Json;
using vo::json_parse;
using vo::json_tape_parse;
using vo::JsonView;

// The tape reader accepts what the tree parser accepts and reads the same
// values, including escapes (in keys too), repeated members, empty
// containers, number texts kept as written and nesting up to the bound.
TEST(JsonTape, ReadsTheTreeParsersValues) {
  const std::vector<std::string> docs = {
      "null",
      " true ",
      "-0.10e+3",
      R"("plain")",
      R"("a\"b\\c\/\n\t\u0001\u00e9\ud83d\ude00 and é")",
      "[]",
      "{}",
      R"([1, [2, []], {"a": {}}, "x"])",
      R"({"b": 0.10, "a": -0, "b": 12345678901234567890123, "e": 1e400})",
      R"({"k\u00e9y": [true, false, null], "\"q\"": {"n": [1e-400, 2]}})",
      std::string(512, '[') + std::string(512, ']'),
  };
  for (const std::string& doc : docs) {
    auto tree = json_parse(doc);
    ASSERT_TRUE(tree) << doc;
    auto tape = json_tape_parse(doc);
    ASSERT_TRUE(tape) << doc << ": " << tape.error();
    EXPECT_EQ(tape->root().to_json(), *tree) << doc;
    EXPECT_EQ(tape->root().to_json().dump(), tree->dump()) << doc;
    // A document copied from a view or from a tree holds the same value.
    EXPECT_EQ(vo::JsonDocument(tape->root()).root().to_json(), *tree) << doc;
    EXPECT_EQ(vo::JsonDocument(*tree).root().to_json(), *tree) << doc;
    // Laid out only a few levels deep, the deeper values read back in full.
    for (std::size_t depth : {0u, 1u, 2u}) {
      auto shallow = json_tape_parse(doc, vo::kJsonMaxDepth, depth);
      ASSERT_TRUE(shallow) << doc;
      EXPECT_EQ(shallow->root().to_json(), *tree) << doc << " laid out " << depth;
      EXPECT_EQ(vo::JsonDocument(shallow->root()).root().to_json(), *tree) << doc << " laid out " << depth;
      EXPECT_EQ(vo::JsonDocument(shallow->root(), vo::TextLife::Lasting).root().to_json(), *tree)
          << doc << " laid out " << depth;
    }
  }
  EXPECT_TRUE(vo::JsonDocument().root().is_null());
}

// A bad document fails with the tree parser's text: same fault, same place.
TEST(JsonTape, FaultsAreTheTreeParsers) {
  const std::vector<std::string> docs = {
      "",
      "nul",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1:2}",
      "[1 2]",
      "{\"a\":1 \"b\":2}",
      "\"abc",
      "\"a\\qb\"",
      "\"\\ud800\"",
      "\"\\u12g4\"",
      "\"a\x01\"",
      "\"\xC3\x28\"",
      "01",
      "-",
      "[1] x",
      "{\"a\":\n [1,\n  {\"b\": tru}]}",
      std::string(513, '[') + std::string(513, ']'),
  };
  for (const std::string& doc : docs) {
    auto tree = json_parse(doc);
    ASSERT_FALSE(tree) << doc;
    auto tape = json_tape_parse(doc);
    ASSERT_FALSE(tape) << doc;
    EXPECT_EQ(tape.error(), tree.error()) << doc;
  }
}

TEST(JsonTape, ViewsReadLikeJson) {
  const std::string doc = R"({"a": 1, "b": [10, "t", {"c": 2}], "a": "second", "e\nk": 3e-400, "big": 1e400})";
  auto tape = json_tape_parse(doc);
  ASSERT_TRUE(tape) << tape.error();
  const JsonView root = tape->root();
  ASSERT_TRUE(root.is_object());
  EXPECT_EQ(root.size(), 5u);

  // The first of repeated members; nothing for a missing one or a non-object.
  ASSERT_TRUE(root.find("a"));
  EXPECT_EQ(root.find("a")->text(), "1");
  EXPECT_FALSE(root.find("z"));
  EXPECT_FALSE(root.find("b")->find("a"));

  const JsonView b = *root.find("b");
  ASSERT_EQ(b.items().size(), 3u);
  EXPECT_EQ(b.items()[0].as_f64(), 10.0);
  EXPECT_EQ(b.items()[1].text(), "t");
  EXPECT_EQ(b.items()[2].find("c")->text(), "2");
  EXPECT_TRUE(b.members().empty());
  EXPECT_TRUE(root.items().empty());

  // Members in document order, keys decoded.
  std::vector<std::string> keys;
  for (const auto& [k, v] : root.members()) keys.emplace_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "a", "e\nk", "big"}));

  // Number readings follow Json::as_f64: an underflow is zero, an overflow nothing.
  EXPECT_EQ(root.find("e\nk")->as_f64(), 0.0);
  EXPECT_FALSE(root.find("big")->as_f64().has_value());
  EXPECT_FALSE(b.items()[1].as_f64().has_value());

  // Scalars have no size and no children; containers no text.
  EXPECT_EQ(b.items()[1].size(), 0u);
  EXPECT_TRUE(b.text().empty());
}

// Below the node depth an array or object is one raw value: it reads as an
// empty container of its kind and keeps its text, which reads as the value.
TEST(JsonTape, RawValuesKeepTheirText) {
  const std::string doc = R"({"s": "x", "list": [1, {"a": 2}], "obj": {"k": [true]}, "n": 5})";
  auto tape = json_tape_parse(doc, vo::kJsonMaxDepth, 1);
  ASSERT_TRUE(tape) << tape.error();
  const JsonView root = tape->root();
  EXPECT_FALSE(root.is_raw());
  EXPECT_EQ(root.size(), 4u);
  EXPECT_EQ(root.find("s")->text(), "x");
  EXPECT_EQ(root.find("n")->text(), "5");

  const JsonView list = *root.find("list");
  EXPECT_TRUE(list.is_raw());
  EXPECT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.items().empty());
  EXPECT_EQ(list.raw_text(), R"([1, {"a": 2}])");

  const JsonView obj = *root.find("obj");
  EXPECT_TRUE(obj.is_raw());
  EXPECT_TRUE(obj.is_object());
  EXPECT_FALSE(obj.find("k"));
  EXPECT_EQ(obj.raw_text(), R"({"k": [true]})");

  auto inner = json_tape_parse(obj.raw_text());
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->root().find("k")->items()[0].as_bool(), true);
  EXPECT_TRUE(root.find("s")->raw_text().empty());
}

// The size limit: a text of 2^28 bytes is refused before it is read, one
// byte less is read (a string that fills it).
TEST(JsonTape, SizeLimitIs256MiB) {
  const std::size_t limit = std::size_t{1} << 28;
  std::string text(limit, 'a');
  text.front() = '"';
  text.back() = '"';
  auto refused = json_tape_parse(text);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "document too large");
  text[limit - 2] = '"';
  auto read = json_tape_parse(std::string_view(text).substr(0, limit - 1));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->root().text().size(), limit - 3);
}
