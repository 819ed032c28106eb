/*
 * Fixes the exact text that the formatting code produces and accepts: composite places such as
 * {0:F2}, numbers turned into text and back, and TString's percent places and byte sizes. Rules
 * are mostly held as table rows of input and expected result. The tests need no fixture and share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/text/composite_format.h"
#include "kernel/text/number_text.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

// Shared by both CompositeFormat tests. The rejecting one leaves expected empty, since only the
// exception counts there.
struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(CompositeFormat, FillsPlacesFromTheArguments) {
  // Shows that a class with a const ToString can be passed as an argument and is printed through
  // it.
  struct Point {
    std::string ToString() const { return "(1, 2)"; }
  };
  // D3 counts digits without the sign, so -7 becomes -007. A positive width pads on the left and a
  // negative one on the right, so {0,5} turns 42 into three blanks and 42. Doubled braces print
  // one brace, and nullptr prints nothing.
  const FormatCase cases[] = {
      {"{0}", {5}, "5"},
      {"{1}-{0}", {"a", "b"}, "b-a"},
      {"{0:F1}", {3.14159}, "3.1"},
      {"{0:F2}", {1.5f}, "1.50"},
      {"{0:F2}", {7}, "7.00"},
      {"{0:F0}", {2.5}, "2"},  // ties round to even
      {"{0:F2}", {0.125}, "0.12"},
      {"{0:x2}", {10}, "0a"},
      {"{0:X4}", {255}, "00FF"},
      {"{0:x}", {4096}, "1000"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:N2}", {1234567.891}, "1,234,567.89"},
      {"{0:N0}", {-1000}, "-1,000"},
      {"{0:E2}", {12345.0}, "1.23E+004"},
      {"{0:G3}", {0.000012345}, "1.23E-05"},
      {"{0,5}|{1,-4}|", {42, "ab"}, "   42|ab  |"},
      {"{{{0}}}", {1}, "{1}"},
      {"{0} {1} {2}", {true, false, nullptr}, "True False "},
      {"{0:F2}", {"text ignores the format"}, "text ignores the format"},
      {"{0}", {Point{}}, "(1, 2)"},
      {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
      {"{0}", {uint64_t{18446744073709551615ull}}, "18446744073709551615"},
      {"no places", {}, "no places"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormat, RejectsMalformedPlacesAndMissingArguments) {
  // Covers a lone brace, an index that is no number, a place that is never closed, index 1 with a
  // single argument, an unknown letter, and D applied to a fraction.
  const FormatCase cases[] = {
      {"{", {}, ""},      {"}", {}, ""},        {"{x}", {1}, ""},  {"{0", {1}, ""},
      {"{1}", {1}, ""},   {"{0:Q}", {1}, ""},   {"{0:D2}", {1.5}, ""},
  };
  for (const FormatCase& c : cases) EXPECT_THROW(CompositeFormat(c.format, c.args), FormatException) << c.format;
}

TEST(NumberText, TextFormsAreCultureFree) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Doubles change to exponent form at 1E+15, while the 15 digits of 123456789012345 stay plain.
  // Floats change earlier: 1234567 is plain and 12345678 is not. On the small side 0.0001 is still
  // plain and 1E-05 is not.
  const Case cases[] = {
      {ToText(3.5), "3.5"},
      {ToText(0.1), "0.1"},
      {ToText(0.1f), "0.1"},
      {ToText(-2.0), "-2"},
      {ToText(1e15), "1E+15"},
      {ToText(123456789012345.0), "123456789012345"},
      {ToText(1e-5), "1E-05"},
      {ToText(0.0001), "0.0001"},
      {ToText(1.5e-7), "1.5E-07"},
      {ToText(1234567.0f), "1234567"},
      {ToText(12345678.0f), "1.2345678E+07"},
      {ToText(true), "True"},
      {ToText(int64_t{-42}), "-42"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(NumberText, ParsesWithThePointAndRejectsTheRest) {
  EXPECT_EQ(ParseBool(" True "), true);
  EXPECT_EQ(ParseBool("FALSE"), false);
  EXPECT_EQ(ParseBool("yes"), std::nullopt);
  EXPECT_EQ(ParseInt32("+12"), 12);
  EXPECT_EQ(ParseInt32("-12"), -12);
  // One more than the largest int32, so the result is no value and not a wrapped number.
  EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt32("1.5"), std::nullopt);
  EXPECT_EQ(ParseInt64("9000000000"), 9000000000LL);
  EXPECT_EQ(ParseDouble("1.25"), 1.25);
  EXPECT_EQ(ParseDouble("1e3"), 1000.0);
  // The comma is neither a decimal sign nor a skipped separator; it makes the whole text invalid.
  EXPECT_EQ(ParseDouble("1,25"), std::nullopt);
  EXPECT_EQ(ParseFloat("0.5"), 0.5f);
  EXPECT_EQ(ParseDouble(""), std::nullopt);
}

TEST(TString, RenumbersPercentPlacesInOrder) {
  EXPECT_EQ(TString::ConvertFormat("%s and %s"), "{0} and {1}");
  // Percent places are numbered from 0 and places already in braces are kept, so %s takes the
  // first argument and {1} the second.
  EXPECT_EQ(TString::ConvertFormat("%s then {1}"), "{0} then {1}");
  EXPECT_EQ(TString::format("%s and %s", 1, 2), "1 and 2");
  EXPECT_EQ(TString::format("%s x {1}", 5, "c"), "5 x c");
  // A percent sign without an s after it is plain text.
  EXPECT_EQ(TString::format("{0:F2}%", 12.5), "12.50%");
}

TEST(TString, ByteLengthsInReadableUnits) {
  struct Case {
    int64_t bytes;
    const char* expected;
  };
  // Sizes under 1024 print as whole bytes, larger ones with two decimals. The unit is chosen
  // before rounding: 1048575 is one byte short of a megabyte, so it stays in KB and rounds up to
  // 1024.00.
  const Case cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1024.00 KB"},
      {1 << 20, "1.00 MB"},
      {int64_t{1} << 30, "1.00 GB"},
      {int64_t{1} << 62, "4.00 EB"},
  };
  for (const Case& c : cases) EXPECT_EQ(TString::GetByteLengthString(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace Zun
