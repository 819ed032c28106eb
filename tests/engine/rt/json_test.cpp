/*
 * Covers the mapping between registered objects and JSON in both directions, along with the text
 * layer beneath it. The fixture registers the sample classes, and filledShop and kShopText hold
 * the same data as object and as text, so the writing and round-trip tests check each other. Other
 * tests pin down defaults, error paths, the nesting limit and number spelling. Those that need no
 * sample classes use a plain test case without the fixture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/core/math.h"
#include "engine/rt/json_mapping.h"
#include "tests/engine/rt/sample_types.h"

using namespace kiosa::rt;

namespace {

class JsonMappingTest : public ::testing::Test {
 protected:
  void SetUp() override { sample::registerAll(reg); }

  // Leaves iGold, fDiscount, dRate and sTitle at their defaults; the expected text lists them
  // anyway, since the writer does not skip default values.
  static sample::Shop filledShop() {
    sample::Shop s;
    s.version = 2;
    s.rarity = sample::Rarity::Rare;
    s.featured = {"gem", 2, 0.25f};
    s.items = {{"a", 1, 0.5f}, {"b", 3, 1.5f}};
    // Both maps are filled with "z" before "a". The expected text has stock sorted as a, z but
    // prices still as z, a, so the two containers must keep their different orders.
    s.stock = {{"z", 1}, {"a", 2}};
    s.prices["z"] = 5;
    s.prices["a"] = 7;
    s.weights = {0.1f, 2.0f};
    s.SetLevel(4);
    return s;
  }

  Registry reg;
};

// Fields (base class first) then read-write properties; the read-only Total is not written.
constexpr const char* kShopText =
    R"({"version":2,"iGold":100,"fDiscount":0.42,"dRate":1.0,"sTitle":"shop","rarity":2,)"
    R"("featured":{"id":"gem","count":2,"weight":0.25},)"
    R"("items":[{"id":"a","count":1,"weight":0.5},{"id":"b","count":3,"weight":1.5}],)"
    R"("stock":{"a":2,"z":1},"prices":{"z":5,"a":7},"weights":[0.1,2.0],"Level":4})";

// Compares the whole string, so member order and number spelling both count: 0.42f must appear as
// 0.42, not as the digits of its exact value, 0.41999998...
TEST_F(JsonMappingTest, WritesMembersInOrderWithShortFloats) {
  EXPECT_EQ(toJsonText(reg, filledShop()), kShopText);
}

// Reads into a default Shop, so values that differ from the defaults can come only from the text.
// Writing it again at the end also covers members that have no check of their own, such as dRate.
TEST_F(JsonMappingTest, RoundTripsEveryMappedMember) {
  sample::Shop back;
  fromJsonText(reg, kShopText, back);
  const sample::Shop want = filledShop();
  EXPECT_EQ(back.version, 2);
  EXPECT_EQ(back.fDiscount, 0.42f);
  EXPECT_EQ(back.rarity, sample::Rarity::Rare);
  EXPECT_EQ(back.featured.id, "gem");
  EXPECT_EQ(back.featured.weight, 0.25f);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].id, "b");
  EXPECT_EQ(back.items[1].count, 3);
  EXPECT_EQ(back.stock, want.stock);
  EXPECT_EQ(back.prices.begin()->first, "z");  // insertion order kept
  EXPECT_EQ(back.weights, want.weights);
  EXPECT_EQ(back.Level(), 4);
  EXPECT_EQ(toJsonText(reg, back), kShopText);
}

// Empty objects and arrays stay closed on one line even in the formatted style, as the {} and []
// in the nested sample show.
TEST_F(JsonMappingTest, FormattedWriterPutsOneMemberPerLineWithTabs) {
  EXPECT_EQ(toJsonText(reg, sample::Item{"gem", 2, 0.25f}, JsonStyle::Formatted),
            "{\n\t\"id\": \"gem\",\n\t\"count\": 2,\n\t\"weight\": 0.25\n}");
  const Json nested = parseJson(R"({"a":[1,{}],"b":[]})");
  EXPECT_EQ(writeJson(nested, JsonStyle::Formatted), "{\n\t\"a\": [\n\t\t1,\n\t\t{}\n\t],\n\t\"b\": []\n}");
  EXPECT_EQ(writeJson(nested), R"({"a":[1,{}],"b":[]})");
}

TEST_F(JsonMappingTest, ReaderSkipsUnknownNamesAndKeepsDefaults) {
  sample::Shop s;
  // Total has no setter, so its 999 is passed over like an unknown name and raises no error.
  fromJsonText(reg, R"({"unknown":{"deep":[1]},"iGold":5,"Total":999,"featured":{"count":9}})", s);
  EXPECT_EQ(s.iGold, 5);
  EXPECT_EQ(s.fDiscount, 0.42f);
  EXPECT_EQ(s.sTitle, "shop");
  EXPECT_EQ(s.Level(), 1);
  EXPECT_EQ(s.featured.count, 9);
  EXPECT_EQ(s.featured.weight, 0.5f);  // absent inside the nested record: default kept
}

// Each message carries the path to the bad value, extended at every level: a list index gives
// items[1].count and a map key gives stock["a"]. Range is checked as well as type: 3000000000 is
// above the int maximum of 2147483647, and 1e300 is above the largest float, about 3.4e38.
TEST_F(JsonMappingTest, WrongTypesNameTheMember) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"iGold":"5"})", "Sample.Shop: member 'iGold': expected an integer, got string"},
      {R"({"iGold":5.5})", "member 'iGold': expected an integer, got number"},
      {R"({"iGold":3000000000})", "member 'iGold': value 3000000000 is out of range for int"},
      {R"({"fDiscount":true})", "member 'fDiscount': expected a number, got boolean"},
      {R"({"fDiscount":1e300})", "member 'fDiscount': value 1e+300 is out of range for float"},
      {R"({"items":[{"id":"a"},{"id":"b","count":"x"}]})", "member 'items[1].count': expected an integer, got string"},
      {R"({"stock":{"a":true}})", R"(member 'stock["a"]': expected an integer, got boolean)"},
      {R"({"featured":[]})", "member 'featured': expected an object, got array"},
      {R"({"Level":"x"})", "member 'Level': expected an integer, got string"},
      {R"([1])", "Sample.Shop: expected an object, got array"},
  };
  for (const Case& c : cases) {
    // A new Shop for each row, so nothing read before an earlier error carries over.
    sample::Shop s;
    try {
      fromJsonText(reg, c.text, s);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
    }
  }
}

// The same limit of 64 levels guards writing objects, parsing text and reading into objects.
// Without it the cycle below would recurse until the stack ran out.
TEST_F(JsonMappingTest, NestingIsBounded) {
  auto head = std::make_shared<sample::Node>();
  head->next = head;  // a cycle
  try {
    toJson(reg, *head);
    FAIL() << "cycle written";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos) << e.what();
  }
  // Breaks the cycle, because a node that owns itself through a shared pointer would never be
  // freed.
  head->next.reset();

  std::string deep;
  // Exactly 64 nested arrays must parse; wrapping them once more makes 65 and must fail.
  for (int i = 0; i < 64; ++i) deep += '[';
  for (int i = 0; i < 64; ++i) deep += ']';
  EXPECT_NO_THROW(parseJson(deep));
  EXPECT_THROW(parseJson("[" + deep + "]"), JsonError);

  Json chain = Json::object();
  // Each pass wraps the previous chain, so the last value, 69, ends up outermost and 68 next to
  // it. With the empty object at the core this is 71 levels: too deep for the default limit, but
  // within the 100 passed below.
  for (int i = 0; i < 70; ++i) chain = Json{{"value", i}, {"next", chain}};
  sample::Node node;
  EXPECT_THROW(fromJson(reg, chain, node), JsonError);
  EXPECT_NO_THROW(fromJson(reg, chain, node, JsonOptions{100}));
  EXPECT_EQ(node.value, 69);
  EXPECT_EQ(node.next->value, 68);
}

// The shortest digits depend on the type. As floats, 0.1f + 0.2f lands on the same value as 0.3f,
// so "0.3" is enough; as doubles the sum differs from 0.3 and needs all 17 digits. Whole reals
// keep ".0", which sets them apart from integers such as 7.
TEST(JsonTextTest, RealsInShortestRoundTripForm) {
  struct Case {
    std::string text, want;
  };
  const Case cases[] = {
      {floatText(0.42f), "0.42"},       {floatText(1.0f), "1.0"},
      {floatText(16777216.0f), "16777216.0"}, {floatText(1e30f), "1e+30"},
      {floatText(-0.0f), "-0.0"},       {floatText(0.1f + 0.2f), "0.3"},
      {doubleText(0.1 + 0.2), "0.30000000000000004"}, {doubleText(1.0), "1.0"},
      {writeJson(Json(7)), "7"},        {writeJson(Json(floatToJsonNumber(0.42f))), "0.42"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.want);
  // JSON has no spelling for NaN or infinity, so both are errors rather than text.
  EXPECT_THROW(floatText(NAN), JsonError);
  EXPECT_THROW(writeJson(Json(INFINITY)), JsonError);
}

TEST(JsonTextTest, FloatsSurviveTextExactly) {
  Registry reg;
  // A sweep over float bit patterns, normal and subnormal, both signs.
  int checked = 0;
  // Starts at the smallest subnormal and stops before 0x7f800000, the pattern of infinity. The
  // step gives about 53,466 patterns, doubled by the sign, which is why more than 100000 checks
  // are expected.
  for (uint64_t bits = 1; bits < 0x7f800000u; bits += 40009) {
    for (float f : {std::bit_cast<float>(uint32_t(bits)), -std::bit_cast<float>(uint32_t(bits))}) {
      const std::string text = writeJson(toJson(reg, f));
      const float back = fromJson<float>(reg, parseJson(text));
      // Comparing bits instead of values demands an exact round trip, with the sign included.
      ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100000);
}

TEST(JsonTextTest, StringsAreEscapedAndMustBeUtf8) {
  // Quotes, backslashes and control characters are escaped, while the two bytes of a valid UTF-8
  // character pass through unchanged.
  EXPECT_EQ(writeJson(Json("a\"b\\\n\x01\xc3\xa9")), "\"a\\\"b\\\\\\n\\u0001\xc3\xa9\"");
  // The byte 0xff cannot occur in UTF-8, so the writer throws instead of emitting it.
  EXPECT_THROW(writeJson(Json("\xff")), JsonError);
  EXPECT_THROW(writeJson(Json("\xed\xa0\x80")), JsonError);  // a UTF-16 surrogate
  EXPECT_THROW(parseJson("{\"a\":"), JsonError);
}

// A boxed value is written as its content alone, with no type tag, and an empty one becomes null.
TEST_F(JsonMappingTest, BoxedValuesAsJson) {
  EXPECT_EQ(writeJson(valueToJson(reg, Value(0.42f))), "0.42");
  EXPECT_EQ(writeJson(valueToJson(reg, Value())), "null");
  EXPECT_EQ(writeJson(valueToJson(reg, reg.box(std::make_shared<sample::Item>(sample::Item{"x", 1, 2.0f})))),
            R"({"id":"x","count":1,"weight":2.0})");
  EXPECT_EQ(writeJson(valueToJson(reg, Value(Json::array({1, "a"})))), R"([1,"a"])");
}

TEST_F(JsonMappingTest, EngineMathTypes) {
  Registry r;
  registerTypes(r);
  EXPECT_EQ(toJsonText(r, kiosa::Vec3{1, 0.5f, -2}), R"({"x":1.0,"y":0.5,"z":-2.0})");
  // Only g is in the text, so the other three channels keep the Color default of 1.
  EXPECT_EQ(fromJson<kiosa::Color>(r, parseJson(R"({"g":0.25})")), (kiosa::Color{1, 0.25f, 1, 1}));
}

}  // namespace
