/*
 * Pins down what a boxed Value may be read as. A value is boxed from a C++ type and read back with
 * is, as or tryAs, which have to agree: where is() says no, as() throws and tryAs() is empty.
 * Numbers widen only where nothing can be lost, handles follow the object's lifetime, and shared
 * objects read as their registered bases and interfaces.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "tests/engine/rt/sample_types.h"

using namespace kiosa::rt;

namespace {

TEST(ValueTest, ReadsExactKindsAndLosslessWideningsOnly) {
  // {value, readable as bool, int32, int64, float, double, string}
  struct Row {
    Value v;
    bool b, i32, i64, f, d, s;
  };
  const Row rows[] = {
      {Value(true), true, false, false, false, false, false},
      {Value(7), false, true, true, false, true, false},                 // int -> long, int -> double
      {Value(int64_t{7}), false, false, true, false, false, false},      // no long -> int, no long -> double
      {Value(0.5f), false, false, false, true, true, false},             // float -> double
      {Value(0.5), false, false, false, false, true, false},             // no double -> float
      {Value("7"), false, false, false, false, false, true},             // no text -> number
      {Value(), false, false, false, false, false, false},
  };
  // Each row checks all six target types, so a conversion that became too generous fails as surely
  // as a missing one.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v.describe());
    EXPECT_EQ(r.v.is<bool>(), r.b);
    EXPECT_EQ(r.v.is<int32_t>(), r.i32);
    EXPECT_EQ(r.v.is<int64_t>(), r.i64);
    EXPECT_EQ(r.v.is<float>(), r.f);
    EXPECT_EQ(r.v.is<double>(), r.d);
    EXPECT_EQ(r.v.is<std::string>(), r.s);
    if (!r.i32) {
      EXPECT_THROW(r.v.as<int32_t>(), ValueTypeError);
    }
    EXPECT_EQ(r.v.tryAs<int32_t>().has_value(), r.i32);
  }
  // Reads as a long although it was boxed as an int, the lossless direction of the pair tested
  // next.
  EXPECT_EQ(Value(7).as<int64_t>(), 7);
  try {
    Value(int64_t{7}).as<int32_t>();
    ADD_FAILURE() << "narrowed";
  } catch (const ValueTypeError& e) {
    EXPECT_STREQ(e.what(), "a Value holding long cannot be read as int");
  }
  // Compared with the widened float, because 0.1f and the double 0.1 are different numbers.
  EXPECT_EQ(Value(0.1f).as<double>(), double(0.1f));
  EXPECT_EQ(Value(uint16_t{65535}).kind(), Value::Kind::Int32);
  // 4000000000 is above the int32 maximum of 2147483647, so unsigned 32-bit values box as 64-bit;
  // 65535 above fits an int.
  EXPECT_EQ(Value(uint32_t{4000000000u}).kind(), Value::Kind::Int64);
  EXPECT_EQ(Value(sample::Rarity::Rare).kind(), Value::Kind::Int32) << "enums box as their integer";
}

TEST(ValueTest, VectorsBoxInlineAndReadOnlyAsVectors) {
  const Value v(kiosa::Vec3{1, 2, 3});
  EXPECT_EQ(v.kind(), Value::Kind::Vec3);
  EXPECT_TRUE(v.as<kiosa::Vec3>() == (kiosa::Vec3{1, 2, 3}));
  EXPECT_FALSE(v.is<Json>());
  EXPECT_FALSE(v.is<double>());
  EXPECT_THROW(v.as<Json>(), ValueTypeError);
  EXPECT_FALSE(Value(Json::array({1, 2, 3})).is<kiosa::Vec3>()) << "a JSON array is no vector";
  EXPECT_TRUE(v == Value(kiosa::Vec3{1, 2, 3}));
  EXPECT_FALSE(v == Value(kiosa::Vec3{1, 2, 4}));
  EXPECT_EQ(valueToJson(registry(), v), Json::array({1.0f, 2.0f, 3.0f}));
}

TEST(ValueTest, SmallAndCheapForScalars) {
  // An upper bound on the size, so adding a larger alternative to Value fails here.
  EXPECT_LE(sizeof(Value), 40u);
  Value a(42);
  Value b = a;
  EXPECT_EQ(b.as<int32_t>(), 42);
}

TEST(ValueTest, HandlesTurnEmptyWhenTheObjectDies) {
  auto button = std::make_unique<sample::Button>();
  Value v{kiosa::Handle<sample::Button>(button.get())};
  EXPECT_EQ(v.as<kiosa::Handle<sample::Button>>().get(), button.get());
  // A handle to a Button also reads as a handle to its base class.
  EXPECT_TRUE(v.is<kiosa::Handle<kiosa::Object>>());
  button.reset();
  EXPECT_EQ(v.as<kiosa::Handle<sample::Button>>().get(), nullptr);
  // A null Value reads as an empty handle instead of throwing, unlike a null read as a number.
  EXPECT_TRUE(Value().as<kiosa::Handle<sample::Button>>().get() == nullptr);
}

TEST(ValueTest, HandleOfAnotherClassDoesNotRead) {
  struct Other : kiosa::Object {};
  Other o;
  Value v{kiosa::Handle<Other>(&o)};
  EXPECT_FALSE(v.is<kiosa::Handle<sample::Button>>());
  EXPECT_THROW(v.as<kiosa::Handle<sample::Button>>(), ValueTypeError);
}

TEST(ValueTest, SharedObjectsReadAsTheirBases) {
  Registry reg;
  sample::registerAll(reg);
  auto ads = std::make_shared<sample::AdsModule>();
  // Boxed through a ModuleBase pointer, so the class reported below must come from the object and
  // not from the pointer's type.
  Value v = reg.box(std::shared_ptr<sample::ModuleBase>(ads));
  EXPECT_EQ(v.describe(), "Sample.AdsModule");  // the dynamic class
  // IGreeter is a second base, so the stored pointer has to be adjusted, not just reinterpreted;
  // the static_cast gives the address to match.
  EXPECT_EQ(v.as<std::shared_ptr<sample::IGreeter>>().get(), static_cast<sample::IGreeter*>(ads.get()));
  EXPECT_EQ(v.as<std::shared_ptr<sample::AdsModule>>(), ads);
  EXPECT_FALSE(v.is<std::shared_ptr<sample::Unrelated>>());
  EXPECT_EQ(Value().as<std::shared_ptr<sample::AdsModule>>(), nullptr);
}

TEST(ValueTest, JsonValuesShareOneDocument) {
  Value a(Json{{"k", 1}});
  Value b = a;
  // The same address from both copies: copying a Value shares the JSON document instead of
  // duplicating it.
  EXPECT_EQ(&a.as<Json>(), &b.as<Json>());
  // Equality compares content, so two separate documents with the same keys and values are equal.
  EXPECT_EQ(a, Value(Json{{"k", 1}}));
  EXPECT_FALSE(a == Value(Json{{"k", 2}}));
}

}  // namespace
