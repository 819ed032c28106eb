/*
 * Exercises method calls made through the registry, by name or through a MethodInfo. Refused calls
 * must report the right InvocationError kind and leave the target untouched, while accepted ones
 * must convert arguments without loss and box their results. The AdsModule target logs its calls,
 * which lets a test tell a call refused beforehand from one that failed inside the method. The
 * later tests cover handles, shared objects and results that become JSON.
 */
#include <gtest/gtest.h>

#include "tests/engine/rt/sample_types.h"

using namespace kiosa::rt;
using Kind = InvocationError::Kind;

namespace {

class InvocationTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so registrations and the call log never leak
  // from one test into another.
  void SetUp() override { sample::registerAll(reg); }
  Registry reg;
  sample::AdsModule ads;
  sample::Unrelated other;
};

// One row of the refusal table. The text in what only labels failures, while messagePart has to
// occur somewhere in the error message, so the rest of the wording may change freely.
struct Refusal {
  const char* what;
  const char* method;
  enum Target { Ads, None, Other } target;
  std::vector<Value> args;
  Kind kind;
  const char* messagePart;
};

TEST_F(InvocationTest, RefusalsCallNothing) {
  // The argument's type decides, not its value: a long holding 1 is refused for an int although it
  // would fit. Argument numbers in the messages count from 1, so Value("2") in second place is
  // "argument 2".
  const std::vector<Refusal> cases = {
      {"too few arguments", "add", Refusal::Ads, {Value(1)}, Kind::WrongCount, "expects 2 arguments, got 1"},
      {"too many arguments", "onVideoCompleted", Refusal::Ads, {Value("a"), Value("b")}, Kind::WrongCount, "got 2"},
      {"string for int", "add", Refusal::Ads, {Value(1), Value("2")}, Kind::WrongType, "argument 2 expects int, got string"},
      {"long for int (narrowing)", "add", Refusal::Ads, {Value(int64_t{1}), Value(2)}, Kind::WrongType, "argument 1 expects int, got long"},
      {"bool for int", "add", Refusal::Ads, {Value(true), Value(2)}, Kind::WrongType, "got bool"},
      {"double for long", "widen", Refusal::Ads, {Value(1.0), Value(2.0)}, Kind::WrongType, "argument 1 expects long"},
      {"int for string", "onVideoCompleted", Refusal::Ads, {Value(7)}, Kind::WrongType, "expects string, got int"},
      {"empty for string", "onVideoCompleted", Refusal::Ads, {Value()}, Kind::WrongType, "got empty"},
      {"object for string", "onVideoCompleted", Refusal::Ads, {Value(Json::object())}, Kind::WrongType, "got json"},
      {"null target", "add", Refusal::None, {Value(1), Value(2)}, Kind::NullTarget, "without a target"},
      {"target of another class", "add", Refusal::Other, {Value(1), Value(2)}, Kind::WrongTarget,
       "Sample.Unrelated is not a Sample.AdsModule"},
  };
  const MethodInfo* dummy = nullptr;
  for (const Refusal& c : cases) {
    // Cleared for every row, so the count checked at the end belongs to this call alone.
    ads.log = {};
    // Exactly one match is required because the row then uses the first entry; an overload added
    // to the sample class would otherwise make the choice arbitrary.
    const std::vector<const MethodInfo*> found = reg.get<sample::AdsModule>().findMethods(c.method);
    ASSERT_EQ(found.size(), 1u) << c.method;
    dummy = found.front();
    // A default ObjectRef stands for no target, while other is a valid object of a class that does
    // not declare the method.
    ObjectRef target = c.target == Refusal::Ads ? reg.ref(&ads) : c.target == Refusal::Other ? reg.ref(&other) : ObjectRef{};
    try {
      dummy->invoke(target, c.args);
      // A non-fatal failure, so the remaining rows still run.
      ADD_FAILURE() << c.what << ": call was accepted";
    } catch (const InvocationError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(ads.log.calls, 0) << c.what << ": the method ran";
  }
}

// Here the call gets as far as the method body, which throws. The error keeps the original text in
// innerMessage and adds class and method names in what(); the log count of 1 confirms that the
// body ran.
TEST_F(InvocationTest, ExceptionInsideTheMethodArrivesAsInvocationError) {
  try {
    reg.invoke(reg.ref(&ads), "fail", {});
    FAIL() << "no error";
  } catch (const InvocationError& e) {
    EXPECT_EQ(e.kind(), Kind::Threw);
    EXPECT_EQ(e.innerMessage(), "no video ready");
    EXPECT_NE(std::string(e.what()).find("Sample.AdsModule.fail() threw: no video ready"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(ads.log.calls, 1);
}

TEST_F(InvocationTest, CallsByNameWithLosslessWidening) {
  ObjectRef target = reg.ref(&ads);
  EXPECT_EQ(reg.invoke(target, "add", {Value(2), Value(3)}), Value(5));
  EXPECT_EQ(reg.invoke(target, "widen", {Value(2), Value(0.5f)}), Value(2.5));  // int -> long, float -> double
  // 2^40 does not fit an int, so the argument has to stay a long all the way. The sum
  // 1099511627777 is below 2^53 and therefore exact as a double, which makes the equality check
  // sound.
  EXPECT_EQ(reg.invoke(target, "widen", {Value(int64_t{1} << 40), Value(1)}), Value(double(int64_t{1} << 40) + 1));
  // A void method yields an empty Value.
  EXPECT_TRUE(reg.invoke(target, "onVideoCompleted", {Value("reward")}).empty());
  EXPECT_EQ(ads.log.last, "reward");

  // A method declared by an interface, reached by name from the class and through the interface.
  EXPECT_EQ(reg.invoke(target, "greet", {Value("me")}), Value("hello me"));
  sample::IGreeter* greeter = &ads;
  // The method is looked up on the interface's own registration and invoked on a reference made
  // from the interface pointer, not on AdsModule.
  EXPECT_EQ(reg.get<sample::IGreeter>().findMethods("greet").front()->invoke(reg.ref(greeter), {Value("you")}),
            Value("hello you"));
}

TEST_F(InvocationTest, LookupFailuresByName) {
  ObjectRef target = reg.ref(&ads);
  struct Case {
    ObjectRef target;
    const char* method;
    Kind kind;
  };
  // The second case also passes no arguments to "add", which takes two. NullTarget is still
  // expected, so the missing target is reported ahead of the wrong count.
  for (const Case& c : {Case{target, "missing", Kind::NotFound}, Case{{}, "add", Kind::NullTarget}}) {
    try {
      reg.invoke(c.target, c.method, {});
      ADD_FAILURE() << c.method;
    } catch (const InvocationError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
  }

  // Only f(int) could accept the single argument, yet the call must fail as Ambiguous: lookup by
  // name does not use the arguments to choose among overloads.
  struct Overloaded {
    int f(int x) { return x; }
    int f(int x, int y) { return x + y; }
  };
  Registry r;
  r.add<Overloaded>("Overloaded")
      .method("f", static_cast<int (Overloaded::*)(int)>(&Overloaded::f))
      .method("f", static_cast<int (Overloaded::*)(int, int)>(&Overloaded::f));
  Overloaded o;
  try {
    r.invoke(r.ref(&o), "f", {Value(1)});
    ADD_FAILURE() << "overloads resolved silently";
  } catch (const InvocationError& e) {
    EXPECT_EQ(e.kind(), Kind::Ambiguous);
  }
}

// reg.ref unwraps a boxed handle into a call target. Once the button is destroyed the same kind of
// handle must give a null target, so the call is refused instead of reaching freed memory.
TEST_F(InvocationTest, EngineObjectsThroughHandles) {
  sample::Button button;
  Value boxed{kiosa::Handle<sample::Button>(&button)};
  reg.invoke(reg.ref(boxed), "onClick_btn", {});
  EXPECT_EQ(button.clicks, 1);

  auto dead = std::make_unique<sample::Button>();
  Value stale{kiosa::Handle<sample::Button>(dead.get())};
  dead.reset();
  try {
    reg.invoke(reg.ref(stale), "onClick_btn", {});
    ADD_FAILURE() << "called through a dead handle";
  } catch (const InvocationError& e) {
    EXPECT_EQ(e.kind(), Kind::NullTarget);
  }
}

// Follows an object in and out of methods that take it by shared pointer or by reference, or
// return it by value.
TEST_F(InvocationTest, ObjectArgumentsAndResults) {
  struct Holder {
    std::shared_ptr<sample::Item> kept;
    void keep(std::shared_ptr<sample::Item> item) { kept = std::move(item); }
    int countOf(const sample::Item& item) { return item.count; }
    sample::Item make() { return {"made", 4, 1.0f}; }
    std::vector<int> list() { return {1, 2}; }
  };
  Registry r;
  sample::registerAll(r);
  r.add<Holder>("Holder")
      .method("keep", &Holder::keep)
      .method("countOf", &Holder::countOf)
      .method("make", &Holder::make)
      .method("list", &Holder::list);
  Holder h;
  ObjectRef target = r.ref(&h);

  Value item = r.box(std::make_shared<sample::Item>(sample::Item{"gem", 3}));
  EXPECT_EQ(r.invoke(target, "countOf", {item}), Value(3));
  r.invoke(target, "keep", {item});
  // Equal addresses show that the boxed item was shared with the holder and not copied.
  EXPECT_EQ(h.kept.get(), item.as<std::shared_ptr<sample::Item>>().get());
  // An empty Value is accepted for a shared pointer and arrives as null, replacing the item kept
  // before.
  r.invoke(target, "keep", {Value()});
  EXPECT_EQ(h.kept, nullptr);
  EXPECT_THROW(r.invoke(target, "countOf", {Value()}), InvocationError);  // a reference needs an object
  EXPECT_THROW(r.invoke(target, "countOf", {r.box(std::make_shared<sample::Unrelated>())}), InvocationError);

  Value made = r.invoke(target, "make", {});
  ASSERT_NE(made.object(), nullptr);
  // The object returned by value is boxed together with its class entry, found by comparing
  // pointers with the one in the same registry.
  EXPECT_EQ(made.object()->cls, r.find<sample::Item>());
  EXPECT_EQ(made.as<std::shared_ptr<sample::Item>>()->id, "made");
  // A vector of ints comes back as a JSON array instead of a boxed object.
  EXPECT_EQ(r.invoke(target, "list", {}), Value(Json::array({1, 2})));
}

}  // namespace
