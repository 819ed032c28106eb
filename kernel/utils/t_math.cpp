/*
 * Formats money amounts, draws weighted random picks and provides tolerant comparisons and small
 * geometry tests. Money texts all pass through PlainText, with rounding and unit choice done on
 * the double beforehand. The weighted picks go through Draw, which guards against empty ranges and
 * then calls one replaceable process-wide source. The float predicates are thin wrappers over
 * CompareFloat and inherit its tolerance and NaN handling.
 */
#include "kernel/utils/t_math.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/player.h"
#include "engine/core/random.h"
#include "kernel/base/exception.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/text/composite_format.h"
#include "kernel/text/t_string.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

/// K M B T q, then a to z and A to Z (written twice).
constexpr std::string_view kUnitLetters = "KMBTqabcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Units from this index on print their letter twice, so index 5 is "aa".
constexpr int kSingleLetterUnits = 5;
constexpr int kMaxDecimals = 15;

// Needs maxExclusive above minInclusive, since the remainder divides by the span; Draw ensures it.
// Each call advances the generator by two steps, which matters when a Player's sequence must be
// reproducible.
int64_t DefaultDraw(int64_t minInclusive, int64_t maxExclusive) {
  static kiosa::Random fallback;
  kiosa::Player* player = kiosa::Player::currentOrNull();
  kiosa::Random& random = player ? player->random() : fallback;
  auto span = static_cast<uint64_t>(maxExclusive - minInclusive);
  uint64_t bits = (static_cast<uint64_t>(random.nextU32()) << 32) | random.nextU32();
  return minInclusive + static_cast<int64_t>(bits % span);
}

// A function-local static is built on first use, so the source is ready even for calls made during
// static initialisation.
TMath::RandomSource& Source() {
  static TMath::RandomSource source = &DefaultDraw;
  return source;
}

double Pow10(int e) { return std::pow(10.0, e); }

/// The unit index k of an amount of at least 10^4: k covers [10^(3k+3), 10^(3k+6)) from k = 1.
int UnitIndex(double amount) {
  double q = amount / 1000.0;
  int e = static_cast<int>(std::floor(std::log10(q)));
  // log10 may land a hair below a whole number at exact powers of ten.
  while (Pow10(e + 1) <= q) ++e;
  while (e > 1 && Pow10(e) > q) --e;
  // Three powers of ten share a unit: 999999 gives q = 999.999, e = 2 and unit 0 (K), while
  // 1000000 gives e = 3 and unit 1 (M).
  return std::max(e, 1) / 3;
}

/// The value shown before the unit letter.
std::string ValueText(double value, bool bDecimalPoint, int count) {
  // count matters only on this path; with the decimal point on, the text has two decimals, padded
  // because PlainText drops trailing zeros: 12.3 becomes "12.30" and 15 becomes "15.00".
  if (!bDecimalPoint) return TMath::PlainText(TMath::RoundHalfEven(value, count));
  std::string text = TMath::PlainText(TMath::RoundHalfEven(value, 2));
  std::size_t point = text.find('.');
  if (point == std::string::npos)
    text += ".00";
  else if (point == text.size() - 2)
    text += "0";
  return text;
}

}  // namespace

// An empty function restores the default, so Draw never calls an empty source.
void TMath::SetRandomSource(RandomSource source) { Source() = source ? std::move(source) : RandomSource(&DefaultDraw); }
void TMath::ResetRandomSource() { Source() = &DefaultDraw; }

int64_t TMath::Draw(int64_t minInclusive, int64_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return Source()(minInclusive, maxExclusive);
}

std::string TMath::PlainText(double value) { return FormatValue(FormatArg(value), "G15"); }

double TMath::RoundHalfEven(double value, int decimals) {
  double scale = Pow10(decimals);
  // nearbyint follows the current rounding mode, and half-even holds under the default one: 2.5
  // gives 2 and 3.5 gives 4.
  return std::nearbyint(value * scale) / scale;
}

std::string TMath::FormatCurrency(double iMoney, bool bDecimalPoint, int count) {
  if (SDKConfig::instance().bIsFormatHugeGold) return FormatCurrencyHuge(iMoney, bDecimalPoint, count);
  return FormatCurrencyThousandBit(iMoney);
}

std::string TMath::FormatCurrencyHuge(double iMoney, bool bDecimalPoint, int count) {
  count = std::clamp(count, 0, kMaxDecimals);
  if (!std::isfinite(iMoney)) return PlainText(iMoney);
  // Negative amounts of any size also leave here, without a unit letter.
  if (iMoney < 10000) return bDecimalPoint ? PlainText(iMoney) : ValueText(iMoney, false, count);
  int k = UnitIndex(iMoney);
  // Amounts of 10^174 and more have no unit letter: their plain text.
  if (k >= static_cast<int>(kUnitLetters.size())) return PlainText(iMoney);
  // Unit k stands for 1000^(k + 1): 1234567 has k = 1, is divided by 10^6 and becomes "1.23M".
  std::string text = ValueText(iMoney / std::pow(1000.0, k + 1), bDecimalPoint, count);
  text += kUnitLetters[static_cast<std::size_t>(k)];
  if (k >= kSingleLetterUnits) text += kUnitLetters[static_cast<std::size_t>(k)];
  return text;
}

std::string TMath::FormatCurrencyThousandBit(double iMoney) {
  std::string text = PlainText(iMoney);
  if (text.size() <= 3) return text;
  // Group the integer digits only: after a sign, before a point or an exponent.
  std::size_t begin = text.front() == '-' ? 1 : 0;
  std::size_t end = begin;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  // Working from the right keeps the remaining positions valid after each insertion. For
  // "-1234567", begin is 1 and end is 8: commas go in at 5 and then 2, giving "-1,234,567". The
  // begin + 4 bound prevents a comma straight after the sign.
  for (std::size_t at = end; at >= begin + 4; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

// The list must not be empty. With totals {2, 5}, draws 0 and 1 pick index 0 and draws 2 to 4 pick
// index 1; an item of weight 0 repeats the previous total and is not picked.
std::size_t TMath::PickByRunningTotal(const std::vector<int64_t>& runningTotals) {
  int64_t total = runningTotals.back();
  if (total <= 0) return 0;
  int64_t r = Draw(0, total);
  for (std::size_t i = 0; i < runningTotals.size(); ++i)
    if (runningTotals[i] > r) return i;
  return 0;
}

int32_t TMath::IntMemberByName(kiosa::rt::ObjectRef item, std::string_view name) {
  if (!item) throw Exception("Item is invalid.");
  const kiosa::rt::MemberInfo* member = item.cls->findMember(name);
  kiosa::rt::Value value = member ? member->get(item) : kiosa::rt::Value();
  // Only a value of kind Int32 is accepted; other number kinds raise rather than being converted.
  if (!member || value.kind() != kiosa::rt::Value::Kind::Int32)
    throw Exception(TString::format("'{0}' has no int member '{1}'.", item.cls->fullName(), name));
  return value.as<int32_t>();
}

int TMath::GetRandomByWeight(const std::vector<int>& lWeight, int length) {
  std::size_t used = length > 0 && static_cast<std::size_t>(length) < lWeight.size() ? static_cast<std::size_t>(length)
                                                                                     : lWeight.size();
  if (used == 0) return -1;
  int64_t total = 0;
  for (std::size_t i = 0; i < used; ++i) total += lWeight[i];
  if (total <= 0) {
    zun::log()->Error(TString::format("zun.tools.math.GetRandomByWeight: the weights sum to {0}", total));
    return -1;
  }
  // Draws from 1 to total and compares with >=, the same odds as a draw from 0 compared with >.
  // Weights {2, 3} give index 0 for 1 and 2, index 1 for 3 to 5.
  int64_t r = Draw(1, total + 1);
  int64_t running = 0;
  for (std::size_t i = 0; i < used; ++i) {
    running += lWeight[i];
    if (running >= r) return static_cast<int>(i);
  }
  return -1;
}

double TMath::Lerp(double start, double end, float time) {
  // Only the step is rounded, so a fractional start keeps its fraction: from 0.5 to 10.5 at 0.25
  // the step 2.5 becomes 3 and the result is 3.5.
  return start + std::round((end - start) * static_cast<double>(time));
}

int TMath::GetMaxIdxByList(const std::vector<float>& lList) {
  if (lList.empty()) {
    zun::log()->Error("zun.tools.math.GetMaxValByList:不能传入空列表");
    return -1;
  }
  int index = -1;
  float held = std::numeric_limits<float>::quiet_NaN();
  for (std::size_t i = 0; i < lList.size(); ++i) {
    // A held NaN yields to whatever comes next, and the strict comparison keeps the first of equal
    // values: {NaN, 3, 3} gives 1. A list of nothing but NaN ends on its last index.
    if (std::isnan(held) || held < lList[i]) {
      held = lList[i];
      index = static_cast<int>(i);
    }
  }
  return index;
}

float TMath::CompareFloat(float fCurValue, float fOtherValue, float fMinFloatOffset) {
  // NaN marks a tolerance that was not given.
  float tolerance = std::isnan(fMinFloatOffset) ? 0.001f : fMinFloatOffset;
  float d = fCurValue - fOtherValue;
  // Must precede the range tests: comparisons with NaN are false, so it would otherwise fall
  // through to 0 and count as equal.
  if (std::isnan(d)) return 1.0f;
  if (d < -tolerance) return -1.0f;
  if (d > tolerance) return 1.0f;
  return 0.0f;
}

// Exact comparison works here because CompareFloat returns only the constants -1, 0 and 1.
bool TMath::IsEqualThanByFloat(float a, float b, float o) { return CompareFloat(a, b, o) == 0.0f; }
bool TMath::IsLessThanByFloat(float a, float b, float o) { return CompareFloat(a, b, o) == -1.0f; }
bool TMath::IsGreaterThanByFloat(float a, float b, float o) { return CompareFloat(a, b, o) == 1.0f; }
bool TMath::IsLessEqualThanByFloat(float a, float b, float o) { return CompareFloat(a, b, o) <= 0.0f; }
bool TMath::IsGreaterEqualThanByFloat(float a, float b, float o) { return CompareFloat(a, b, o) >= 0.0f; }

float TMath::Cross(kiosa::Vec2 a, kiosa::Vec2 b) { return a.x * b.y - a.y * b.x; }

bool TMath::IsPointInRectangle(kiosa::Vec2 position, std::span<const kiosa::Vec3> corners) {
  if (corners.size() < 4) throw std::out_of_range("IsPointInRectangle needs four corners.");
  return IsPointInRectangle(position, corners[0].xy(), corners[1].xy(), corners[2].xy(), corners[3].xy());
}

bool TMath::IsPointInRectangle(kiosa::Vec2 p, kiosa::Vec2 a, kiosa::Vec2 b, kiosa::Vec2 c, kiosa::Vec2 d) {
  // A point between two opposite edges has cross products of equal sign, whichever way the corners
  // run. In the unit square, the centre gives 0.5 and 0.5 for the first pair, product 0.25. Both
  // pairs must agree; a zero product keeps edges inside.
  return Cross(b - a, p - a) * Cross(d - c, p - c) >= 0.0f && Cross(c - b, p - b) * Cross(a - d, p - d) >= 0.0f;
}

std::string TMath::RemoveNotNumber(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  // Signs and group commas stay: "-1,234.50" gives "-,".
  for (char ch : str)
    if (ch != '.' && !std::isdigit(static_cast<unsigned char>(ch))) out += ch;
  return out;
}

}  // namespace Zun
