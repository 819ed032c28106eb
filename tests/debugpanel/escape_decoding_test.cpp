// The two decoders the storage and table pages show texts through.

#include <gtest/gtest.h>

#include <string>

#include "debugpanel/pages/escape_decoding.h"

namespace Zun::Testing {
namespace {

TEST(EscapeDecoding, BackslashEscapesBecomeTheirCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {R"(a\nb\tc\rd\fe\vf\ag\eh\bi)", "a\nb\tc\rd\fe\vf\ag\x1bh\bi"},
      {R"(\u4e2d\u6587)", "中文"},
      {R"(\uD83D\uDE00!)", "\U0001F600!"},   // a surrogate pair is one character
      {R"(\uD83Dx \uDE00)", "\uFFFDx \uFFFD"},  // lone halves
      {R"(\x41\x4a\101\0)", std::string("AJA") + '\0'},
      {R"(\cA\cz)", "\x01\x1a"},
      {R"(\"quoted\" \\ \/ \.)", R"("quoted" \ / .)"},  // before punctuation the backslash goes
      {R"(\q \9 \x4 \u12 \c1)", R"(\q \9 \x4 \u12 \c1)"},  // letters and digits starting nothing stay
      {R"(end\)", R"(end\)"},
      {"plain 中文", "plain 中文"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeBackslashEscapes(c.in), c.out) << c.in;
}

TEST(EscapeDecoding, UnicodeEscapesOnlyAlsoBehindAnEscapedBackslash) {
  const struct {
    std::string in, out;
  } cases[] = {
      {R"({"name":"\u4e2d"})", R"({"name":"中"})"},
      {R"({"name":"\\u4e2d"})", R"({"name":"中"})"},
      {R"("\ud83d\ude00")", "\"\U0001F600\""},
      {R"("\\ud83d\\ude00")", "\"\U0001F600\""},
      {R"("\ud83d")", "\"\uFFFD\""},
      {R"("a\nb\\n\"")", R"("a\nb\\n\"")"},  // other escapes stay as written
      {R"(\u12G4)", R"(\u12G4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUnicodeEscapes(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Zun::Testing
