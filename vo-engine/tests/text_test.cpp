// UTF-8 decoding with its one rule for ill-formed bytes, character counts,
// white space and trimming, lower-casing.
#include <gtest/gtest.h>

#include <string>

#include "vo/core/strings.hpp"
#include "vo/core/text.hpp"

namespace vo {
namespace {

constexpr char32_t R = 0xFFFD;

TEST(Text, WellFormedSequencesDecodeAndTheRestReadsOneByteAtATime) {
  struct Case {
    std::string bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0xE9, 0x20AC, 0x1F600}},
      {"\x80" "a", {R, U'a'}},                          // a lone continuation byte
      {"\xE2\x82" "a", {R, R, U'a'}},                   // a truncated sequence: one U+FFFD per byte
      {"\xC0\xAF", {R, R}},                             // an overlong form
      {"\xE0\x80\xAF", {R, R, R}},                      // an overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},                      // a surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},               // above U+10FFFF
      {"\xF5\x80\x80\x80", {R, R, R, R}},               // a byte that starts nothing
      {"\xC3", {R}},                                    // cut at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_utf8(c.bytes), c.chars) << c.bytes;
    EXPECT_EQ(char_count(c.bytes), c.chars.size()) << c.bytes;
    std::size_t sizes = 0;
    for (std::size_t i = 0; i < c.bytes.size(); i += utf8_char_size(c.bytes, i)) ++sizes;
    EXPECT_EQ(sizes, c.chars.size()) << c.bytes;
  }
}

TEST(Text, LowerCasingReadsIllFormedBytesByTheSameRule) {
  EXPECT_EQ(lower_text("HEAT Flux"), "heat flux");
  EXPECT_EQ(lower_text("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");              // ÉTÉ
  EXPECT_EQ(lower_text("\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCF\x82");                // ΟΣ: final sigma
  EXPECT_EQ(lower_text("A\xE2\x82"), "a\xEF\xBF\xBD\xEF\xBF\xBD");              // two bytes, two U+FFFD
}

TEST(Text, WhiteSpaceTrimmingAndBlankTexts) {
  EXPECT_EQ(trim_unicode_space("\u3000 a b \u00A0\n"), "a b");
  EXPECT_EQ(trim_unicode_space("   "), "");
  EXPECT_EQ(trim_unicode_space_start("\u2003 a b "), "a b ");
  EXPECT_EQ(trim_unicode_space_end("\u2003 a b \u00A0\n"), "\u2003 a b");
  EXPECT_TRUE(ends_in_white_space("heat "));
  EXPECT_TRUE(ends_in_white_space("heat\u2003"));
  EXPECT_FALSE(ends_in_white_space("heat"));
  EXPECT_FALSE(ends_in_white_space(""));
  EXPECT_EQ(char_count("\u00E9t\u00E9"), 3u);
  // U+200B (zero width space) and U+FFFD are not white space.
  for (const char* blank : {"", " \t\n\v\f\r", "\u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000"})
    EXPECT_TRUE(is_blank(blank)) << blank;
  for (const char* text : {"\u200B", "\xFF", " x "}) EXPECT_FALSE(is_blank(text)) << text;
}

TEST(Strings, JoinDigitsAndAsciiTrim) {
  EXPECT_EQ(join({}, ", "), "");
  EXPECT_EQ(join({"a"}, ", "), "a");
  EXPECT_EQ(join({"a", "", "c"}, "; "), "a; ; c");
  for (char c : std::string("0123456789")) EXPECT_TRUE(is_ascii_digit(c));
  for (char c : std::string("/:a \xD9\xA3")) EXPECT_FALSE(is_ascii_digit(c));
  EXPECT_FALSE(is_ascii_digit(U'\u0663'));  // ARABIC-INDIC DIGIT THREE
  EXPECT_EQ(trim_ascii(" \t\v\f\r\na b\n"), "a b");
  // Only ASCII white space: a no-break space stays.
  EXPECT_EQ(trim_ascii("\u00A0a "), "\u00A0a");
}

}  // namespace
}  // namespace vo
