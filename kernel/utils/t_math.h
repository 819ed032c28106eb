#pragma once
// Number helpers: money texts, weighted random picks, whole-step interpolation, tolerant float
// comparison and point-in-quadrilateral tests. No state of their own but the random source.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/rt/registry.h"

namespace Zun {

class TMath {
 public:
  /// A uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  using RandomSource = std::function<int64_t(int64_t minInclusive, int64_t maxExclusive)>;

  /// Replaces the random source of the weighted picks (tests inject a fixed sequence).
  static void SetRandomSource(RandomSource source);
  /// Back to the default: the running Player's generator, or a generator of our own without one.
  static void ResetRandomSource();

  /// The amount in the configured mode: unit letters (SDKConfig.bIsFormatHugeGold) or "," groups.
  static std::string FormatCurrency(double iMoney, bool bDecimalPoint = true, int count = 0);
  /// Amounts of 10000 and more as a value with two decimals (or `count` decimals, half-even, when
  /// `bDecimalPoint` is off) and a unit letter: K, M, B, T, q, aa ... zz, AA ... ZZ.
  static std::string FormatCurrencyHuge(double iMoney, bool bDecimalPoint = true, int count = 0);
  /// The integer digits of the plain text grouped by three with ",".
  static std::string FormatCurrencyThousandBit(double iMoney);

  /// The plain text of a number: at most 15 significant digits, "E+15" forms from 10^15 and
  /// below 10^-4.
  static std::string PlainText(double value);
  /// `value` rounded to `decimals` places, exact halves to the even neighbour.
  static double RoundHalfEven(double value, int decimals);

  /// One item picked with probability weight / total, its weight read by `weightOf`; the first
  /// item when the weights sum to 0 or less; a default T for an empty list.
  template <class T, class WeightOf>
    requires std::invocable<WeightOf&, const T&>
  static T RandomRateByList(const std::vector<T>& lList, WeightOf&& weightOf) {
    if (lList.empty()) return T{};
    std::vector<int64_t> totals;
    totals.reserve(lList.size());
    int64_t total = 0;
    for (const T& item : lList) {
      total += static_cast<int32_t>(weightOf(item));
      totals.push_back(total);
    }
    return lList[PickByRunningTotal(totals)];
  }

  /// The same with each item's 32-bit integer member named `sKey` (a registered field or
  /// property) as its weight. An item without such a member raises an Exception naming both.
  template <class T>
  static T RandomRateByList(const std::vector<T>& lList, std::string_view sKey = "rate") {
    return RandomRateByList(lList, [sKey](const T& item) { return IntMemberByName(ObjectOf(item), sKey); });
  }

  /// The index of a weight picked with probability weight / total among the first `length`
  /// weights (all of them when `length` is 0 or not below the count); -1 without weights or when
  /// they sum to 0 or less.
  static int GetRandomByWeight(const std::vector<int>& lWeight, int length = 0);

  /// start + (end - start) * time rounded to a whole number, halves away from zero; not clamped.
  static double Lerp(double start, double end, float time);

  /// The index of the first largest value; NaN entries never win over numbers. An empty list logs
  /// an error and gives -1.
  static int GetMaxIdxByList(const std::vector<float>& lList);

  /// -1, 0 or 1: differences within the tolerance (0.001 by default) are equal; NaN gives 1.
  static float CompareFloat(float fCurValue, float fOtherValue,
                            float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());
  static bool IsEqualThanByFloat(float a, float b, float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());
  static bool IsLessThanByFloat(float a, float b, float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());
  static bool IsGreaterThanByFloat(float a, float b, float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());
  static bool IsLessEqualThanByFloat(float a, float b, float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());
  static bool IsGreaterEqualThanByFloat(float a, float b,
                                        float fMinFloatOffset = std::numeric_limits<float>::quiet_NaN());

  static float Cross(kiosa::Vec2 a, kiosa::Vec2 b);

  /// Whether the point lies inside the quadrilateral of the first four corners, in order around
  /// it (either direction); edges count as inside. Raises std::out_of_range below four corners.
  static bool IsPointInRectangle(kiosa::Vec2 position, std::span<const kiosa::Vec3> corners);
  static bool IsPointInRectangle(kiosa::Vec2 position, kiosa::Vec2 rect_pos1, kiosa::Vec2 rect_pos2,
                                 kiosa::Vec2 rect_pos3, kiosa::Vec2 rect_pos4);

  /// The text without its points and decimal digits ("$1.99" gives "$").
  static std::string RemoveNotNumber(std::string_view str);

 private:
  /// The index of the first running total greater than a draw from [0, total); 0 for a total of
  /// 0 or less.
  static std::size_t PickByRunningTotal(const std::vector<int64_t>& runningTotals);
  static int64_t Draw(int64_t minInclusive, int64_t maxExclusive);

  template <class T>
  static kiosa::rt::ObjectRef ObjectOf(const T& item) {
    if constexpr (std::is_pointer_v<T>)
      return kiosa::rt::registry().ref(item);
    else if constexpr (requires { item.get(); })
      return kiosa::rt::registry().ref(item.get());
    else
      return kiosa::rt::registry().ref(&item);
  }
  static int32_t IntMemberByName(kiosa::rt::ObjectRef item, std::string_view name);
};

}  // namespace Zun
