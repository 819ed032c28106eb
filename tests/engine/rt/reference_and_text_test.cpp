// Non-owning references to anchored objects, optional parameters read from plain values, and the
// text form of every kind of Value.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/rt/value_text.h"
#include "tests/engine/rt/sample_types.h"

using namespace kiosa::rt;

namespace {

/// An object owned elsewhere that tells references when it goes (as a module does).
class Anchored {
 public:
  // Pointers to this class can be boxed because it offers an anchor; sample::Unrelated has none
  // and is refused further down.
  const LifeAnchor& lifeAnchor() const { return anchor; }
  // Increments before returning, so the first call gives 1.
  int hit() { return ++hits; }
  LifeAnchor anchor;
  int hits = 0;
};

/// Hands out and takes pointers, as accessors and module methods do.
class Holder {
 public:
  Anchored* target = nullptr;
  sample::Unrelated* plain = nullptr;
  Anchored* get() { return target; }
  sample::Unrelated* getPlain() { return plain; }
  // Returns -1 for null, which keeps a null argument distinct from an object with no hits yet.
  int hitsOf(Anchored* a) { return a ? a->hits : -1; }
  // Turns a missing code into visible text, so a test can see from the result that the optional
  // arrived empty.
  std::string language(std::optional<std::string> code) { return code.value_or("<none>"); }
};

class ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample::registerAll(reg);
    reg.add<Anchored>("Test.Anchored").constructible().method("hit", &Anchored::hit);
    reg.add<Holder>("Test.Holder")
        .constructible()
        .method("get", &Holder::get)
        .method("getPlain", &Holder::getPlain)
        .method("hitsOf", &Holder::hitsOf)
        .method("language", &Holder::language);
    // The holder only borrows the object; the fixture's unique_ptr owns it.
    holder.target = anchored.get();
  }
  // Goes through the registry instead of calling holder.get() directly, because the boxing of the
  // returned pointer is what the tests examine.
  Value Get() { return reg.invoke(reg.ref(&holder), "get", {}); }

  Registry reg;
  // Held by pointer so that a test can destroy the object while references to it still exist.
  std::unique_ptr<Anchored> anchored = std::make_unique<Anchored>();
  Holder holder;
};

// One reference is followed through both phases. While the anchor lives it can be a call target,
// an argument and text; after the anchor ends, each of those uses must act as if there were no
// object.
TEST_F(ReferenceTest, APointerToAnAnchoredObjectBoxesAsAReferenceThatCallsReachUntilTheAnchorEnds) {
  const Value ref = Get();
  ASSERT_EQ(ref.kind(), Value::Kind::Ref);
  EXPECT_FALSE(ref.isNone());
  EXPECT_EQ(reg.ref(ref).ptr, anchored.get());
  EXPECT_EQ(reg.invoke(reg.ref(ref), "hit", {}).as<int32_t>(), 1);
  EXPECT_EQ(reg.invoke(reg.ref(&holder), "hitsOf", {ref}).as<int32_t>(), 1);
  EXPECT_EQ(valueText(ref, reg), "Test.Anchored");

  anchored->anchor.end();  // shut down: the object still exists, references no longer reach it
  EXPECT_TRUE(ref.isNone());
  EXPECT_FALSE(reg.ref(ref));
  EXPECT_EQ(valueText(ref, reg), "");
  EXPECT_EQ(reg.invoke(reg.ref(&holder), "hitsOf", {ref}).as<int32_t>(), -1);  // a null pointer argument
  try {
    reg.invoke(reg.ref(ref), "hit", {});
    ADD_FAILURE() << "called through a gone reference";
  } catch (const InvocationError& e) {
    EXPECT_EQ(e.kind(), InvocationError::Kind::NullTarget);
  }
  // Still 1 from the first call, so the refused call never reached the method.
  EXPECT_EQ(anchored->hits, 1);
  EXPECT_TRUE(Get().empty());  // an ended anchor hands out nothing
}

// Here the object is really destroyed, not just shut down, and nobody calls end() on the anchor.
// The reference must still notice, without reading the freed memory.
TEST_F(ReferenceTest, AReferenceOutlivingItsObjectReadsAsNothing) {
  const Value ref = Get();
  // Cleared first, since the later Get() would otherwise box a dangling pointer.
  holder.target = nullptr;
  anchored.reset();
  EXPECT_TRUE(ref.isNone());
  EXPECT_FALSE(reg.ref(ref));
  EXPECT_TRUE(Get().empty());  // a null pointer boxes as empty
}

// Without an anchor a reference could not learn that its object is gone, so boxing fails. Through
// invoke the failure arrives as an InvocationError, while a direct boxRef call throws
// RegistryError.
TEST_F(ReferenceTest, APointerToAClassWithoutAnAnchorDoesNotBox) {
  sample::Unrelated plain;
  holder.plain = &plain;
  try {
    reg.invoke(reg.ref(&holder), "getPlain", {});
    ADD_FAILURE() << "a pointer nothing watches was boxed";
  } catch (const InvocationError& e) {
    EXPECT_NE(std::string(e.what()).find("Sample.Unrelated has no life anchor"), std::string::npos) << e.what();
  }
  EXPECT_THROW(reg.boxRef(&plain), RegistryError);
}

// An empty Value and a JSON null both leave the optional unset. A plain string and a JSON string
// both fill it, but an int is refused and not turned into text.
TEST_F(ReferenceTest, OptionalParametersReadFromNothingFromTheirElementAndFromJson) {
  const ObjectRef h = reg.ref(&holder);
  EXPECT_EQ(reg.invoke(h, "language", {Value()}).as<std::string>(), "<none>");
  EXPECT_EQ(reg.invoke(h, "language", {Value("JP")}).as<std::string>(), "JP");
  EXPECT_EQ(reg.invoke(h, "language", {Value(Json("TR"))}).as<std::string>(), "TR");
  EXPECT_EQ(reg.invoke(h, "language", {Value(Json(nullptr))}).as<std::string>(), "<none>");
  EXPECT_THROW(reg.invoke(h, "language", {Value(3)}), InvocationError);
}

TEST(ValueTextTest, EveryKindHasItsText) {
  Registry reg;
  sample::registerAll(reg);
  kiosa::Player player;
  kiosa::SceneObject* node = kiosa::SceneObject::create("Player");
  auto* clicker = node->addComponent<sample::Clicker>();
  kiosa::SceneObject* gone = kiosa::SceneObject::create("gone");
  const Value goneHandle{kiosa::Handle<kiosa::SceneObject>(gone)};
  // The handle was taken before this call, and a frame is stepped before its text is read, so the
  // goneHandle row expects empty text for a destroyed object.
  kiosa::destroy(gone);
  player.step(0.02f);

  // This text form differs from JSON: 1.0 reads "1" rather than "1.0", booleans are capitalised,
  // and NaN and infinity have words instead of raising an error. The long 9007199254740993 is 2^53
  // + 1, which a double cannot hold, so its row fails if the number passes through a double on the
  // way.
  const struct {
    Value v;
    std::string text;
  } rows[] = {
      {Value(true), "True"},
      {Value(false), "False"},
      {Value(-42), "-42"},
      {Value(int64_t{9007199254740993}), "9007199254740993"},
      {Value(0.1f), "0.1"},
      {Value(1.0), "1"},
      {Value(2.5e30), "2.5e+30"},
      {Value(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {Value(-std::numeric_limits<float>::infinity()), "-Infinity"},
      {Value("运行 1.0.0"), "运行 1.0.0"},
      {Value(Json::parse(R"({"a": [1, 2], "b": "x"})")), R"({"a":[1,2],"b":"x"})"},
      {Value(kiosa::Handle<sample::Clicker>(clicker)), "Player (Sample.Clicker)"},
      {Value(kiosa::Handle<kiosa::SceneObject>(node)), "Player (kiosa.Object)"},  // the scene object class is not registered here
      {goneHandle, ""},
      {reg.box(std::make_shared<sample::Item>()), "Sample.Item"},
      {Value(kiosa::Vec3{1, -0.5f, 2.25f}), "(1, -0.5, 2.25)"},
      {Value(), ""},
  };
  for (const auto& row : rows) {
    // Names the row in any failure message, as all rows share the same check.
    SCOPED_TRACE(row.text);
    EXPECT_EQ(valueText(row.v, reg), row.text);
  }
}

}  // namespace
