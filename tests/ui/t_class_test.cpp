// Class member tables: duplicate fields along a chain, overriding methods, the sealed names, the
// rebuild after Clear, and calls by class name limited to public methods.

#include <gtest/gtest.h>

#include "kernel/base/exception.h"
#include "tests/kernel/raised_message.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node/base_node.h"
#include "ui/reflection/t_class.h"

namespace Zun::Testing {
namespace {

// Registers small classes in the runtime registry under names such as Tests.B, then asks TClass
// for their member tables and calls their methods by name. B declares f and m again over A, so one
// chain shows two opposite rules: the ancestor's field is kept, while the descendant's method
// wins. Tables are cached until TClass::Clear, so what is reported while building one appears once
// per build and the order of calls within a test matters. Reports are checked by counting captured
// log lines.
class A : public BaseNode {
 public:
  int f = 1;
  int onlyA = 0;
  std::string m() { return "A.m"; }
  std::string n() { return "A.n"; }
};

class B : public A {
 public:
  int f = 2;  // hides A's f
  int g = 0;
  std::string m() { return "B.m"; }
};

/// Declares a method named like an engine notification (a node class cannot: C++ seals them).
class Sealed {
 public:
  void onEnable() {}
  void other() {}
};

class Calculator {
 public:
  static int Twice(int v) { return 2 * v; }
  std::string Name() { return "calculator"; }
  void Fail() { throw Exception("calculator failed"); }
  void Secret() { ++secretCalls; }
  // Static because the tests hold no Calculator instance: the calls are made by class name, and
  // the count has to be readable afterwards.
  static int secretCalls;
};
int Calculator::secretCalls = 0;

class MemberTables : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up resets the statics and registers the framework types, so the test classes
    // can only be added after it.
    UiTest::SetUp();
    // The counter outlives each fixture object, so it starts every test from zero here.
    Calculator::secretCalls = 0;
    kiosa::rt::Registry& r = kiosa::rt::registry();
    // Only members listed here are known to TClass; a C++ member left out of the chain would not
    // appear in a table.
    r.add<A>("Tests.A").base<BaseNode>().component().field("f", &A::f).field("onlyA", &A::onlyA).method("m", &A::m).method(
        "n", &A::n);
    r.add<B>("Tests.B").base<A>().component().field("f", &B::f).field("g", &B::g).method("m", &B::m);
    r.add<Sealed>("Tests.Sealed").constructible().method("onEnable", &Sealed::onEnable).method(
        "other", &Sealed::other);
    // Secret is an ordinary public C++ member. The NonPublic flag given with its registration is
    // what keeps calls by name away from it.
    r.add<Calculator>("Tests.Calculator")
        .constructible()
        .staticMethod("Twice", &Calculator::Twice)
        .method("Name", &Calculator::Name)
        .method("Fail", &Calculator::Fail)
        .method("Secret", &Calculator::Secret, kiosa::rt::NonPublic);
  }
  const kiosa::rt::ClassInfo& Class(const char* name) { return kiosa::rt::registry().get(name); }
  // The walk up the chain ends at this class without including it, so the tables hold what A and B
  // declare and nothing inherited from BaseNode.
  const kiosa::rt::ClassInfo* Stop() { return &kiosa::rt::registry().get<BaseNode>(); }
  size_t DuplicateReports() { return CountContaining("[zun.error] Tests.B:f 不能有多个。若一定要，请使用get函数或者重写函数等方法代替。"); }
};

TEST_F(MemberTables, TheAncestorsFieldStaysAndTheDuplicateIsReportedOncePerBuild) {
  // The table is held by reference, so it is read only before the Clear further down.
  const TClass::FieldTable& fields = TClass::GetFieldInfoDepth(Class("Tests.B"), Stop());
  ASSERT_NE(fields.Find("f"), nullptr);
  EXPECT_EQ(&fields.Find("f")->declaringClass(), &Class("Tests.A"));
  EXPECT_NE(fields.Find("g"), nullptr);
  EXPECT_NE(fields.Find("onlyA"), nullptr);
  EXPECT_EQ(fields.Find("enabled"), nullptr) << "nothing of BaseNode and above";
  // The second request is answered from the cache: the duplicate f is not met again and the report
  // count stays at 1.
  TClass::GetFieldInfoDepth(Class("Tests.B"), Stop());
  EXPECT_EQ(DuplicateReports(), 1u);

  TClass::Clear();
  EXPECT_EQ(CountContaining("[zun.info] TClass Clear"), 1u);
  TClass::GetFieldInfoDepth(Class("Tests.B"), Stop());
  EXPECT_EQ(DuplicateReports(), 2u) << "the rebuilt table reports again";
}

TEST_F(MemberTables, ASubclassMethodReplacesItsAncestorsAndOwnTablesHoldOnlyDeclaredMethods) {
  struct Case {
    const char* method;
    bool depth;
    const char* declaredBy;  // nullptr: not found
  };
  // B declares m but not n. So m resolves to B with or without the chain, while n is found in A
  // through the chain and not at all in B's own table.
  for (const Case& c : {Case{"m", true, "Tests.B"}, Case{"m", false, "Tests.B"}, Case{"n", true, "Tests.A"},
                        Case{"n", false, nullptr}}) {
    SCOPED_TRACE(std::string(c.method) + (c.depth ? " in the chain" : " in the own table"));
    const kiosa::rt::MethodInfo* m = TClass::GetMethodInfo(Class("Tests.B"), c.method, c.depth, Stop());
    if (!c.declaredBy) {
      EXPECT_EQ(m, nullptr);
    } else {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->declaringClass().fullName(), c.declaredBy);
    }
  }
}

TEST_F(MemberTables, SealedNamesStayOutOnlyWhenAskedFor) {
  EXPECT_EQ(TClass::GetSDKSealedInfo().count("onEnable"), 1u);
  // The last argument asks for sealed names to be left out. Only onEnable is dropped, with a
  // report, and other stays.
  const TClass::MethodTable sealed = TClass::GetMethodInfoDict(Class("Tests.Sealed"), {}, true);
  EXPECT_EQ(sealed.Find("onEnable"), nullptr);
  EXPECT_NE(sealed.Find("other"), nullptr);
  EXPECT_EQ(CountContaining("Tests.Sealed:onEnable is sealed,can not override or new,please use KavAwake replace"), 1u);
  // This call does not ask for the filter but still misses onEnable, because the table built by
  // the call above is reused.
  EXPECT_EQ(TClass::GetMethodInfoDict(Class("Tests.Sealed")).Find("onEnable"), nullptr)
      << "the own table is cached as it was first built";
}

TEST_F(MemberTables, CallsByClassNameReachOnlyPublicMethods) {
  struct Case {
    const char* className;
    const char* method;
    std::vector<kiosa::rt::Value> params;
    kiosa::rt::Value result;
    const char* error;  // nullptr: none
  };
  for (const Case& c : {
           Case{"Tests.Calculator", "Twice", {kiosa::rt::Value(21)}, kiosa::rt::Value(42), nullptr},
           Case{"Tests.Calculator", "Name", {}, kiosa::rt::Value("calculator"), nullptr},
           Case{"Tests.Calculator", "Secret", {}, {}, "[zun.error] 类名为：Tests.Calculator的Init函数不存在"},
           Case{"Tests.Calculator", "Missing", {}, {}, "[zun.error] 类名为：Tests.Calculator的Init函数不存在"},
           Case{"Tests.Nope", "Name", {}, {}, "[zun.error] 类名为：Tests.Nope不存在"},
       }) {
    SCOPED_TRACE(std::string(c.className) + "." + c.method);
    // Secret and Missing produce the same message, so the log is emptied to count the lines of one
    // call alone.
    lines.clear();
    // A failed lookup returns an empty value and logs an error instead of throwing. A successful
    // one returns the method's result, such as 42 for Twice with 21.
    EXPECT_EQ(TClass::DOClassMethod(c.className, c.method, c.params), c.result);
    if (c.error) {
      EXPECT_EQ(CountContaining(c.error), 1u);
    }
  }
  EXPECT_EQ(Calculator::secretCalls, 0) << "a non-public method is never called";
  // Unlike a failed lookup, an exception thrown inside the called method reaches the caller with
  // its message intact.
  EXPECT_NE(RaisedMessage([] { TClass::DOClassMethod("Tests.Calculator", "Fail", {}); }).find("calculator failed"),
            std::string::npos)
      << "the method's own failure propagates";
}

}  // namespace
}  // namespace Zun::Testing
