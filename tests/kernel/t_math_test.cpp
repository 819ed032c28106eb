/*
 * Checks TMath's number formatting, rounding, weighted random picks, float comparison and small
 * geometry and text helpers, mostly through tables of inputs and expected results. Weighted picks
 * are made repeatable by replacing TMath's random source with a scripted one that also records the
 * requested ranges. That source is shared state, so a script restores the default when it goes out
 * of scope. Tests that depend on log output or registered types run on the TMathLogTest fixture
 * and compare complete message lists, so an extra message fails them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/rt/class_builder.h"
#include "kernel_fixture.h"
#include "raised_message.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/settings/settings_source.h"
#include "kernel/utils/t_math.h"

namespace Zun {
namespace {

/// The kernel's registry and log capture, for the operations that log.
class TMathLogTest : public Testing::KernelTest {
 protected:
  // Copies just the text of the captured lines, so that a test can compare the whole log in one
  // step.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.message);
    return out;
  }
};

// In the scaled results, decimalPoint gives two fixed decimals. Without it, count is the largest
// number of decimals kept, and zeros are not filled in: 1e6 with a count of 3 stays "1M".
struct CurrencyCase {
  double amount;
  bool decimalPoint;
  int count;
  const char* expected;
};

TEST(TMathCurrency, UnitLetters) {
  // Letters start at 10^4, although the first unit is 10^3: 9999 stays plain while 10000 becomes
  // 10.00K. Ties go to the even neighbour at each precision, so 2.5 gives "2" but 1.5e18, scaled
  // to 1.5, gives "2aa".
  const CurrencyCase cases[] = {
      {9999, true, 0, "9999"},
      {12.5, true, 0, "12.5"},  // below 10^4: the plain text, unrounded
      {12.3456, true, 0, "12.3456"},
      {10000, true, 0, "10.00K"},
      {15678, true, 0, "15.68K"},
      {12345, true, 0, "12.34K"},  // 1234.5 is an exact half: to the even neighbour
      {12355, true, 0, "12.36K"},
      {999999, true, 0, "1000.00K"},  // the rounding carries within the unit
      {1000000, true, 0, "1.00M"},
      {123456789, true, 0, "123.46M"},
      {2.5e9, true, 0, "2.50B"},
      {4.2e12, true, 0, "4.20T"},
      {1e15, true, 0, "1.00q"},
      {1.5e18, true, 0, "1.50aa"},
      {3e21, true, 0, "3.00bb"},
      {1e93, true, 0, "1.00zz"},
      {1e96, true, 0, "1.00AA"},
      {1e171, true, 0, "1.00ZZ"},
      {1e174, true, 0, "1E+174"},  // beyond the table: the plain text
      {-2e4, true, 0, "-20000"},
      {15678, false, 0, "16K"},
      {123.6, false, 0, "124"},
      {2.5, false, 0, "2"},
      {3.5, false, 0, "4"},
      {1.5e18, false, 0, "2aa"},
      {15678, false, 1, "15.7K"},
      {123456789, false, 1, "123.5M"},
      {12.345, false, 2, "12.34"},
      {1e6, false, 3, "1M"},  // no decimals are added
      {std::numeric_limits<double>::infinity(), true, 0, "Infinity"},
      {std::nan(""), true, 0, "NaN"},
  };
  for (const CurrencyCase& c : cases)
    EXPECT_EQ(TMath::FormatCurrencyHuge(c.amount, c.decimalPoint, c.count), c.expected)
        << c.amount << " decimals " << c.decimalPoint << " count " << c.count;
}

TEST(TMathCurrency, ThousandsSeparators) {
  // The minus sign must not count as a digit when groups are formed, or -123 would come out as
  // "-,123". Decimals are left ungrouped.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1,000"},
      {123456, "123,456"}, {1234567, "1,234,567"}, {2.5e9, "2,500,000,000"},
      {-1234, "-1,234"},  {-123, "-123"},         {1234.5, "1,234.5"},
  };
  for (auto [amount, expected] : cases) EXPECT_EQ(TMath::FormatCurrencyThousandBit(amount), expected) << amount;
}

TEST_F(TMathLogTest, CurrencyModeComesFromTheSettingsOnEveryCall) {
  registerKernelToolTypes(kiosa::rt::registry());
  // A loader without an asset forces the stand-by settings, whose default is the form with unit
  // letters.
  SettingsSource::SetLoader([](std::string_view) { return std::optional<std::string>(); });
  SDKConfig::Clear();
  EXPECT_EQ(TMath::FormatCurrency(2.5e9), "2.50B");
  // Changing the live object is enough to switch the format, which shows that FormatCurrency keeps
  // no copy of the flag.
  SDKConfig::instance().bIsFormatHugeGold = false;
  EXPECT_EQ(TMath::FormatCurrency(2.5e9), "2,500,000,000");
  // There is no Clear before the next call: the loader has to be asked again while the stand-by
  // object is in use.
  SettingsSource::SetLoader([](std::string_view) { return std::optional<std::string>(R"({"bIsFormatHugeGold": true})"); });
  EXPECT_EQ(TMath::FormatCurrency(2.5e9), "2.50B");  // the stand-by object gave way to the asset
  // The settings and the loader outlive this test, so both are put back for the tests that follow.
  SDKConfig::Clear();
  SettingsSource::Reset();
}

TEST(TMathRounding, HalfEvenAndPlainText) {
  EXPECT_EQ(TMath::RoundHalfEven(2.5, 0), 2);
  EXPECT_EQ(TMath::RoundHalfEven(-2.5, 0), -2);
  // 0.125 is exact in binary and therefore a true tie: 12.5 hundredths go to the even 12.
  EXPECT_EQ(TMath::RoundHalfEven(0.125, 2), 0.12);
  EXPECT_EQ(TMath::PlainText(0.1 + 0.2), "0.3");  // 15 significant digits
  // The exponent form begins at 1E+15, while the 15-digit integer below is still written out in
  // full.
  EXPECT_EQ(TMath::PlainText(1e15), "1E+15");
  EXPECT_EQ(TMath::PlainText(0.00001), "1E-05");
  EXPECT_EQ(TMath::PlainText(123456789012345.0), "123456789012345");
}

/// A random source that answers from a list and records the ranges it was asked for.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<int64_t> answers) : answers_(std::move(answers)) {
    // The callback holds this object's address, so the object must stay in place for as long as
    // the source is installed.
    TMath::SetRandomSource([this](int64_t lo, int64_t hi) {
      asked_.emplace_back(lo, hi);
      // The script needs one answer per draw, since front() on an empty deque is undefined. Tests
      // that expect no draw pass an empty script and check Asked().
      int64_t a = answers_.front();
      answers_.pop_front();
      return a;
    });
  }
  // Removes the callback before the members it refers to are destroyed.
  ~ScriptedRandom() { TMath::ResetRandomSource(); }
  const std::vector<std::pair<int64_t, int64_t>>& Asked() const { return asked_; }

 private:
  std::deque<int64_t> answers_;
  std::vector<std::pair<int64_t, int64_t>> asked_;
};

// The defaults matter: an empty id marks a Row that did not come from the list.
struct Row {
  std::string id;
  int rate = 0;
};
int RateOf(const Row& row) { return row.rate; }

struct RatePick {
  std::vector<int> rates;
  int64_t draw;
  const char* picked;
};

TEST(TMathRandom, RandomRateByListPicksTheFirstRunningTotalAboveTheDraw) {
  // For weights 2, 3, 5 the running totals are 2, 5, 10. Draw 4 is first exceeded by 5 and picks
  // r1, while draw 5 needs 10 and picks r2. A leading weight of 0 is passed over because its total
  // of 0 is not above draw 0.
  const RatePick cases[] = {
      {{1, 1}, 0, "r0"}, {{1, 1}, 1, "r1"}, {{0, 5, 0}, 0, "r1"}, {{0, 5, 0}, 4, "r1"},
      {{7}, 6, "r0"},    {{2, 3, 5}, 4, "r1"}, {{2, 3, 5}, 5, "r2"},
  };
  for (const RatePick& c : cases) {
    std::vector<Row> rows;
    int total = 0;
    for (int rate : c.rates) {
      rows.push_back({"r" + std::to_string(rows.size()), rate});
      total += rate;
    }
    ScriptedRandom random({c.draw});
    EXPECT_EQ(TMath::RandomRateByList(rows, &RateOf).id, c.picked) << "draw " << c.draw;
    // The upper end is exclusive: a draw equal to the total would have no running total above it.
    EXPECT_EQ(random.Asked(), (std::vector<std::pair<int64_t, int64_t>>{{0, total}}));
  }
}

TEST(TMathRandom, RandomRateByListWithoutWeights) {
  ScriptedRandom random({});
  // With a total of 0 the first row is returned without a draw, and an empty list gives a default
  // Row.
  EXPECT_EQ(TMath::RandomRateByList(std::vector<Row>{{"a", 0}, {"b", 0}}, &RateOf).id, "a");
  EXPECT_EQ(TMath::RandomRateByList(std::vector<Row>{}, &RateOf).id, "");
  EXPECT_TRUE(random.Asked().empty());
}

TEST(TMathRandom, GetRandomByWeightDrawsFromOneToTheTotal) {
  struct Case {
    std::vector<int> weights;
    int length;
    int64_t draw;
    std::pair<int64_t, int64_t> range;
    int index;
  };
  // Draws count from 1 here, and the first running total that reaches the draw wins. Weights 3 and
  // 1 are asked for as [1, 5): draws 1 to 3 give index 0 and draw 4 gives index 1. A length of 0,
  // or one beyond the count, uses all the weights.
  const Case cases[] = {
      {{3, 1}, 1, 3, {1, 4}, 0},  // only the first weight
      {{3, 1}, 0, 3, {1, 5}, 0},  {{3, 1}, 0, 4, {1, 5}, 1},
      {{3, 1}, 2, 4, {1, 5}, 1},  // a length of the count uses them all
      {{3, 1}, 9, 1, {1, 5}, 0},  {{0, 2, 0}, 0, 1, {1, 3}, 1},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(TMath::GetRandomByWeight(c.weights, c.length), c.index) << "draw " << c.draw;
    EXPECT_EQ(random.Asked(), (std::vector<std::pair<int64_t, int64_t>>{c.range}));
  }
}

TEST_F(TMathLogTest, GetRandomByWeightWithNothingToDraw) {
  ScriptedRandom random({});
  EXPECT_EQ(TMath::GetRandomByWeight({}), -1);
  EXPECT_EQ(TMath::GetRandomByWeight({0, 0}), -1);
  EXPECT_TRUE(random.Asked().empty());
  // Two calls return -1, yet a single message is logged.
  EXPECT_EQ(Messages(), std::vector<std::string>{"[zun.error] zun.tools.math.GetRandomByWeight: the weights sum to 0"});
}

struct DialRow {
  std::string id;
  int rate = 0;
  double bonus = 0;
};

// The double member bonus is registered so that a member of the wrong type can be told apart from
// a missing one in the test's input. Both raise the same message.
TEST_F(TMathLogTest, RandomRateByListReadsTheNamedMemberThroughTheRegistry) {
  kiosa::rt::registry()
      .add<DialRow>("Zun.DialRow")
      .constructible()
      .field("id", &DialRow::id)
      .field("rate", &DialRow::rate)
      .field("bonus", &DialRow::bonus);
  const std::vector<DialRow> rows{{"a", 0}, {"b", 5}, {"c", 0}};
  ScriptedRandom random({3, 4});
  // Only b has a rate above 0, so this pick shows that rate is the member read when no name is
  // given.
  EXPECT_EQ(TMath::RandomRateByList(rows).id, "b");
  std::vector<std::shared_ptr<DialRow>> shared{std::make_shared<DialRow>(DialRow{"x", 2}),
                                               std::make_shared<DialRow>(DialRow{"y", 3})};
  // The second scripted answer, 4, lies past x's total of 2 and below 5, so y is picked. Elements
  // held by shared pointer work like plain values.
  EXPECT_EQ(TMath::RandomRateByList(shared, "rate")->id, "y");
  EXPECT_EQ(Testing::RaisedMessage([&] { TMath::RandomRateByList(rows, "weight"); }),
            "'Zun.DialRow' has no int member 'weight'.");
  EXPECT_EQ(Testing::RaisedMessage([&] { TMath::RandomRateByList(rows, "bonus"); }),
            "'Zun.DialRow' has no int member 'bonus'.");
}

TEST(TMathRandom, DefaultSourceStaysInRange) {
  std::vector<Row> rows{{"a", 1}, {"b", 1}, {"c", 1}};
  // The real random source is used, so only membership can be checked: an empty id would mean a
  // default Row.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(TMath::RandomRateByList(rows, &RateOf).id.empty());
}

TEST(TMath, LerpAdvancesInWholeSteps) {
  // Halves go away from zero, unlike RoundHalfEven: 12.5 becomes 13 here, and -2.5 becomes -3
  // below. The factor is not limited to 1, so 1.5 gives 10 + 15 = 25.
  EXPECT_EQ(TMath::Lerp(100, 200, 0.125f), 113);  // 12.5 away from zero
  EXPECT_EQ(TMath::Lerp(0, -10, 0.25f), -3);
  EXPECT_EQ(TMath::Lerp(10, 20, 1.5f), 25);
  EXPECT_EQ(TMath::Lerp(10, 20, 0), 10);
}

TEST_F(TMathLogTest, GetMaxIdxByList) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first of equal maxima wins. A NaN loses to any number, wherever it stands, and index 0 is
  // returned when there is nothing else.
  EXPECT_EQ(TMath::GetMaxIdxByList({1, 3, 3}), 1);
  EXPECT_EQ(TMath::GetMaxIdxByList({nan, 2, 1}), 1);
  EXPECT_EQ(TMath::GetMaxIdxByList({nan}), 0);
  EXPECT_EQ(TMath::GetMaxIdxByList({4, nan, 5}), 2);
  EXPECT_EQ(TMath::GetMaxIdxByList({}), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"[zun.error] zun.tools.math.GetMaxValByList:不能传入空列表"});
}

TEST(TMath, CompareFloatWithTolerance) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float a, b, tolerance, expected;
  };
  // A NaN tolerance selects the default, which these cases place between 0.0005 and 0.002. A
  // difference equal to the tolerance still counts as equal, as 1.0 and 1.5 with 0.5 show.
  const Case cases[] = {
      {1.0f, 1.0005f, nan, 0}, {1.0f, 1.002f, nan, -1}, {1.002f, 1.0f, nan, 1},
      {1.0f, 1.0f, 0, 0},      {1.0f, 1.5f, 0.5f, 0},  {nan, 1.0f, nan, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TMath::CompareFloat(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b;
  EXPECT_TRUE(TMath::IsEqualThanByFloat(1.0f, 1.0005f));
  EXPECT_TRUE(TMath::IsLessThanByFloat(1.0f, 1.002f));
  EXPECT_TRUE(TMath::IsGreaterThanByFloat(1.002f, 1.0f));
  EXPECT_TRUE(TMath::IsLessEqualThanByFloat(1.0f, 1.0005f));
  EXPECT_TRUE(TMath::IsGreaterEqualThanByFloat(1.0005f, 1.0f));
  EXPECT_FALSE(TMath::IsGreaterEqualThanByFloat(1.0f, 1.002f));
}

TEST(TMath, PointInQuadrilateral) {
  const kiosa::Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const std::pair<kiosa::Vec2, bool> cases[] = {
      {{1, 1}, true},  {{0, 1}, true},  {{2, 2}, true},  // edges and corners are inside
      {{3, 1}, false}, {{1, -0.1f}, false},
  };
  for (auto [point, inside] : cases) EXPECT_EQ(TMath::IsPointInRectangle(point, square), inside) << point.x << "," << point.y;
  // The other direction around gives the same answers.
  EXPECT_TRUE(TMath::IsPointInRectangle({1, 1}, {0, 2}, {2, 2}, {2, 0}, {0, 0}));
  // A span of three corners is refused with an exception instead of being read past its end.
  EXPECT_THROW(TMath::IsPointInRectangle({1, 1}, std::span<const kiosa::Vec3>(square, 3)), std::out_of_range);
}

TEST(TMath, CrossAndRemoveNotNumber) {
  EXPECT_EQ(TMath::Cross({1, 0}, {0, 1}), 1);
  // Digits and the decimal point are what gets removed; currency signs, letters, blanks and commas
  // stay.
  EXPECT_EQ(TMath::RemoveNotNumber("$1.99"), "$");
  EXPECT_EQ(TMath::RemoveNotNumber("HK$ 1,234.50"), "HK$ ,");
}

}  // namespace
}  // namespace Zun
