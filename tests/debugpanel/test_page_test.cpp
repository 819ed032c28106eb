// The SDK page's Test sub-page: the debug event buttons and the method runner driven through its
// buttons and inputs, with classes of its own registered beside the framework's.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_test.h"
#include "debugpanel/pages/method_runner.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/package/package_common.h"
#include "kernel/settings/sdk_config.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::rt::Value;
using Rows = MethodRunner::ParamRows;

/// A target the runner reaches by "Test.RunnerTarget.<anything>" (its static Instance).
class RunnerTarget {
 public:
  // Points to the fixture's target while a test runs. TearDown sets it back to null, because that
  // object goes away with the fixture.
  static RunnerTarget* current;
  static RunnerTarget* Instance() { return current; }
  const kiosa::rt::LifeAnchor& lifeAnchor() const { return anchor_; }

  // The comma expression counts the call and then returns the sum, so a test can tell a call that
  // happened from a label that merely looks right.
  int Add(int a, int b) { return ++calls, a + b; }
  // Takes one parameter of each type the page has rows for. Joining them with bars makes a
  // swapped, cut or trimmed argument visible in the result.
  std::string Mix(bool f, uint8_t b, int16_t s, int32_t i, int64_t l, std::string t) {
    ++calls;
    // The byte is promoted to int by to_string, so 255 prints as a number and not as a character.
    return std::string(f ? "True" : "False") + "|" + std::to_string(b) + "|" + std::to_string(s) + "|" +
           std::to_string(i) + "|" + std::to_string(l) + "|" + t;
  }
  void Touch() { ++calls; }
  // Counts before it throws: a count of 1 with errors means the method ran and failed, a count of
  // 0 that it was never reached.
  void Fail() { ++calls, throw std::runtime_error("no luck"); }
  // Returns an object rather than a number or text, for the test that turns a result into the next
  // instance.
  RunnerTarget* Self() { return this; }
  // Two overloads under one name, which the method lookup treats as no method at all.
  int Over(int x) { return x; }
  int Over(std::string) { return 0; }
  // Static, so it has no object to count on; its case expects zero calls.
  static int Twice(int x) { return 2 * x; }
  int calls = 0;

 private:
  kiosa::rt::LifeAnchor anchor_;
};
RunnerTarget* RunnerTarget::current = nullptr;

// Registered with its base and nothing else, so an "Instance" found through it has to be the
// inherited one.
class DerivedTarget : public RunnerTarget {};
/// Reached through a static property "instance" only.
class PropertyOnly {
 public:
  // Registered as a static property with a lower-case name and without an "Instance" method, so
  // only the second way to reach an instance can succeed.
  static RunnerTarget* Get() { return RunnerTarget::current; }
};

// Adds the classes above to the registry, with one target object per test, and works the page the
// way a user would: typing into its inputs and pressing buttons found by their text. What happened
// is read from the page's labels, from the target's call counter and from the captured log lines.
class TestPageTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    InitFramework();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    // The names given here are what the tests type into the page. The casts on the two "Over"
    // entries each pick one overload, since the bare member name would be ambiguous.
    r.add<RunnerTarget>("Test.RunnerTarget")
        .staticMethod("Instance", &RunnerTarget::Instance)
        .staticMethod("Twice", &RunnerTarget::Twice)
        .method("Add", &RunnerTarget::Add)
        .method("Mix", &RunnerTarget::Mix)
        .method("Touch", &RunnerTarget::Touch)
        .method("Fail", &RunnerTarget::Fail)
        .method("Self", &RunnerTarget::Self)
        .method("Over", static_cast<int (RunnerTarget::*)(int)>(&RunnerTarget::Over))
        .method("Over", static_cast<int (RunnerTarget::*)(std::string)>(&RunnerTarget::Over));
    r.add<DerivedTarget>("Test.DerivedTarget").base<RunnerTarget>();
    r.add<PropertyOnly>("Test.PropertyOnly").staticProperty("instance", &PropertyOnly::Get);
    // Set before a test opens a page, so a lookup of "Test.RunnerTarget.i" already finds the
    // object.
    RunnerTarget::current = &target;
  }
  // The pointer is cleared before the base class tears down, so nothing running there can still
  // reach the target through it.
  void TearDown() override {
    RunnerTarget::current = nullptr;
    DebugPanelTest::TearDown();
  }

  // Empties the captured log first, so counts made afterwards cover this page alone. Pages opened
  // earlier in the same test are not closed here; the helpers take the page as an argument and
  // search only below it.
  DebugPageTest& NewPage() {
    lines.clear();
    return DebugComp_Base::Init<DebugPageTest>(Canvas());
  }
  /// The k-th button (from 1) showing `label`, in tree order.
  static kiosa::ui::Button* FindButton(kiosa::SceneObject& root, const std::string& label, int& k) {
    // k is shared by the whole recursion and goes down only when the label matches, because that
    // test stands before the decrement. With k = 3 the first two matches take it to 1 and the
    // third to 0, and that button is returned.
    if (auto* button = root.getComponent<kiosa::ui::Button>())
      if (kiosa::SceneObject* title = WID::Utils::Find(root, "text_title"))
        if (title->getComponent<kiosa::ui::Text>()->text() == label && --k == 0) return button;
    for (const auto& child : root.children())
      if (kiosa::ui::Button* found = FindButton(*child, label, k)) return found;
    return nullptr;
  }
  // The page has three buttons labelled "获取": k is 1 for the class, 2 for the method and 3 for the
  // instance.
  static void Press(DebugPageTest& page, const std::string& label, int k = 1) {
    kiosa::ui::Button* button = FindButton(page.gameObject(), label, k);
    ASSERT_NE(button, nullptr) << label;
    button->onClick().invoke();
  }
  // Deactivating ends the edit, and that hands the text to the page. With setText alone the page
  // would keep its former value, which the test on clearing the rows makes use of.
  static void Type(kiosa::ui::InputField& input, const std::string& text) {
    input.activateInputField();
    input.setText(text);
    input.deactivateInputField();
  }
  /// The inputs of the class, method and instance lines: 0, 1, 2.
  static void TypeLookup(DebugPageTest& page, int line, const std::string& text) {
    // The three lookup lines are children 8, 9 and 10 of the page, so a line added or removed
    // above them shifts this index.
    kiosa::SceneObject& lineObject = *page.gameObject().children()[8 + line];
    Type(WID::Utils::FindComp<kiosa::ui::InputField>(lineObject, "InputFieldLayoutSize/InputField"), text);
  }
  static void AddRows(DebugPageTest& page, const Rows& rows) {
    for (const auto& [type, text] : rows) {
      // The buttons that add a row carry the type's name as their text, so the type doubles as the
      // label to press.
      Press(page, type);
      // The press appends the new row at once, so it is the last child before any frame has run.
      const auto& added = page.paramListContainer->gameObject().children().back();
      Type(WID::Utils::FindComp<kiosa::ui::InputField>(*added, "InputFieldLayout/InputField"), text);
    }
  }
  static std::string Output(DebugPageTest& page, const char* label) {
    return WID::Utils::FindComp<kiosa::ui::Text>(page.gameObject(), std::string("LineLayout/") + label + "/text_title").text();
  }
  // Unwraps the boxed reference to the bare address, so tests can check which object it is and not
  // just its class.
  static void* Target(const Value& v) { return kiosa::rt::registry().ref(v).ptr; }

  std::vector<std::string> Messages(kiosa::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.type == type) out.push_back(l.message);
    return out;
  }

  // A member and not a static, so each test starts with a new target whose counter is zero.
  RunnerTarget target;
};

TEST_F(TestPageTest, TheInitialInputsCallGetVersionNameOnThePackageModule) {
  const std::string version = zun::package()->GetVersionName();
  DebugPageTest& page = NewPage();
  EXPECT_EQ(page.txt_result->text(), "运行结果:");
  // Nothing has been typed: the three lookups work from the texts the page opens with.
  Press(page, "获取", 1);
  Press(page, "获取", 2);
  Press(page, "获取", 3);
  EXPECT_EQ(Output(page, "LabelLayoutClass"), "Zun.PackageCommon");
  EXPECT_EQ(Output(page, "LabelLayoutMethod"), "string GetVersionName()");
  EXPECT_EQ(Output(page, "LabelLayoutInstance"), "Zun.PackageCommon");
  Press(page, "运行");
  EXPECT_EQ(page.txt_result->text(), "运行结果:" + version);
  EXPECT_EQ(Count(kiosa::LogType::Log, "[zun.info] 运行结果:" + version), 1u);
  // The page also keeps the bare value, without the label in front of it.
  EXPECT_EQ(page.resultObj.as<std::string>(), version);
  EXPECT_EQ(Count(kiosa::LogType::Error), 0u);
}

TEST_F(TestPageTest, InstanceExpressionsNameAnAccessorOrLeaveTheInstanceAsItWas) {
  // The cast to void* gives the address of the complete object. The interface pointer itself may
  // point inside it and then differ from the address the registry holds.
  void* const package = dynamic_cast<void*>(zun::package());
  void* const runner = &target;
  // Only a marker in the table and never followed; the comparison below replaces it with the
  // target's address.
  void* const kept = reinterpret_cast<void*>(1);  // the instance before the lookup
  const struct {
    const char* expression;
    void* expected;  // null: no instance
  } rows[] = {
      {"zun.package", package},
      {"zun.get_package", package},
      {"", nullptr},
      {"Test.RunnerTarget.anything", runner},
      {"Test.DerivedTarget.x", runner},  // Instance inherited from the base class
      {"Test.PropertyOnly.x", runner},   // the static property "instance"
      {"RunnerTarget.x", kept},          // no class of that plain name
      {"Test", kept},                    // no "."
      {"zun.nothing", kept},
      {"zun.SetbInitComplete", kept},    // not a parameterless member
  };
  DebugPageTest& page = NewPage();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expression);
    // Each row starts with the target as the instance. An expression that cannot be resolved must
    // leave it there, while an empty one must remove it.
    page.curInstance = kiosa::rt::registry().boxRef(&target);
    page.sInstance = row.expression;
    page.OnGetInstance();
    EXPECT_EQ(page.curInstance.isNone() ? nullptr : Target(page.curInstance), row.expected == kept ? runner : row.expected);
    if (row.expected == package) {
      EXPECT_EQ(Output(page, "LabelLayoutInstance"), "Zun.PackageCommon");
    }
    if (!row.expected) {
      EXPECT_EQ(Output(page, "LabelLayoutInstance"), "");
    }
  }
  // "zun.package" is the accessor's property; "zun.bEditor" a flag read the same way.
  page.sInstance = "zun.bEditor";
  page.OnGetInstance();
  EXPECT_EQ(Output(page, "LabelLayoutInstance"), "True");
}

TEST(MethodRunnerArguments, RowsConvertByTheirTypeAndStopAtTheFirstMalformedText) {
  // An empty text skips its row, so the first case gives neither values nor a warning, but a blank
  // for a long counts as malformed. Numbers and bools are trimmed, and bools ignore case, while a
  // string keeps its spaces. In the case with 4, "yes" and 5 the reading stops at "yes": the value
  // 4 remains, one warning is given and the 5 is never read.
  const struct {
    Rows rows;
    std::vector<Value> values;
    std::string warning;
  } cases[] = {
      {{{"int", ""}, {"string", ""}}, {}, ""},
      {{{"int", " -12 "}, {"short", "+7"}, {"byte", "0"}, {"long", "-9223372036854775808"}},
       {Value(-12), Value(7), Value(0), Value(INT64_MIN)},
       ""},
      {{{"bool", "fAlSe"}, {"bool", " TRUE\t"}, {"string", "  x "}}, {Value(false), Value(true), Value("  x ")}, ""},
      {{{"int", "abc"}, {"string", "later"}}, {}, "cannot read \"abc\" as int"},
      {{{"int", "4"}, {"bool", "yes"}, {"int", "5"}}, {Value(4)}, "cannot read \"yes\" as bool"},
      {{{"int", "1.5"}}, {}, "cannot read \"1.5\" as int"},
      {{{"short", "+-1"}}, {}, "cannot read \"+-1\" as short"},
      {{{"long", " "}}, {}, "cannot read \" \" as long"},
  };
  for (const auto& c : cases) {
    const MethodRunner::Arguments args = MethodRunner::ReadArguments(c.rows);
    EXPECT_EQ(args.values, c.values) << c.rows.front().second;
    EXPECT_EQ(args.warning, c.warning);
  }
  // The kind follows the row's type and not the size of the number: 5 would fit an int but stays
  // 64 bits wide. This is why a long row does not suit an int parameter later on.
  EXPECT_EQ(MethodRunner::ReadArguments({{"long", "5"}}).values.front().kind(), Value::Kind::Int64);

  // Well-formed numbers beyond their type's range, most of them by one: a short ends at 32767, an
  // int starts at -2147483648 and a long ends at 9223372036854775807. These throw, where malformed
  // text only warns.
  const struct {
    const char* type;
    const char* text;
  } outOfRange[] = {{"byte", "300"}, {"byte", "-1"}, {"short", "32768"}, {"int", "-2147483649"},
                    {"long", "9223372036854775808"}, {"long", "99999999999999999999999"}};
  for (const auto& c : outOfRange) {
    // The line after the call is reached only when nothing was thrown. An exception of another
    // type passes the catch and fails the test as well.
    try {
      MethodRunner::ReadArguments({{c.type, c.text}});
      ADD_FAILURE() << c.text << " read as " << c.type;
    } catch (const MethodRunner::ArgumentRangeError& e) {
      EXPECT_EQ(std::string(e.what()), "\"" + std::string(c.text) + "\" is out of range for " + c.type);
    }
  }
}

TEST_F(TestPageTest, RunsCallThroughTheRegistryAndReportEveryFailureWithTwoErrorLines) {
  // In the first case the empty int row is skipped, so 2 and 3 remain and fit the two parameters
  // of Add, giving 5.
  const struct {
    const char* method;
    const char* instance;  // typed into the instance line, "获取" pressed
    Rows rows;
    // After a failure the label is empty, without even its prefix; a void method leaves the prefix
    // alone.
    std::string result;  // the result label afterwards
    std::string info;    // the Info line, "" for none
    int calls;
    // A failed run logs two error lines, the reason and then the method's signature. Malformed
    // text adds a warning before them: "abc" ends the reading with no values, and Add is then
    // called with too few. For the byte 300 the reading itself throws, so there is no warning, and
    // the counter stays at 0.
    size_t warnings, errors;
  } cases[] = {
      {"Add", "Test.RunnerTarget.i", {{"int", "2"}, {"int", ""}, {"int", "3"}}, "运行结果:5", "运行结果:5", 1, 0, 0},
      {"Mix", "Test.RunnerTarget.i",
       {{"bool", "true"}, {"byte", "255"}, {"short", "-32768"}, {"int", "+7"}, {"long", "-1"}, {"string", " a b "}},
       "运行结果:True|255|-32768|7|-1| a b ", "运行结果:True|255|-32768|7|-1| a b ", 1, 0, 0},
      {"Twice", "", {{"int", "21"}}, "运行结果:42", "运行结果:42", 0, 0, 0},  // static: no instance
      {"Touch", "Test.RunnerTarget.i", {}, "运行结果:", "运行结果:", 1, 0, 0},  // void: the label stays
      {"Add", "Test.RunnerTarget.i", {{"int", "abc"}, {"string", "x"}}, "", "", 0, 1, 2},
      {"Add", "Test.RunnerTarget.i", {{"byte", "300"}, {"int", "1"}}, "", "", 0, 0, 2},
      {"Add", "Test.RunnerTarget.i", {{"long", "1"}, {"int", "1"}}, "", "", 0, 0, 2},  // long is not int
      {"Fail", "Test.RunnerTarget.i", {}, "", "", 1, 0, 2},
      {"Add", "zun.package", {{"int", "1"}, {"int", "1"}}, "", "", 0, 0, 2},  // another class's instance
      {"Add", "", {{"int", "1"}, {"int", "1"}}, "", "", 0, 0, 2},             // no instance
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " on " + c.instance);
    // The target is shared by the cases, so its counter starts again for each one.
    target.calls = 0;
    DebugPageTest& page = NewPage();
    TypeLookup(page, 0, "Test.RunnerTarget");
    TypeLookup(page, 1, c.method);
    TypeLookup(page, 2, c.instance);
    Press(page, "获取", 2);  // the method, finding the class first
    // Needed even for the empty expression, since the page would otherwise keep the instance it
    // has.
    Press(page, "获取", 3);
    AddRows(page, c.rows);
    Press(page, "运行");
    EXPECT_EQ(page.txt_result->text(), c.result);
    EXPECT_EQ(target.calls, c.calls);
    EXPECT_EQ(Messages(kiosa::LogType::Warning).size(), c.warnings);
    const std::vector<std::string> errors = Messages(kiosa::LogType::Error);
    // An assertion, because the second line is read by index just below.
    ASSERT_EQ(errors.size(), c.errors);
    if (c.errors) {
      EXPECT_EQ(errors[1], "[zun.error]   at " + page.curMethod->signature());
    }
    // Counts by the prefix alone, so an Info line with a wrong text or one after a failed run is
    // noticed too.
    EXPECT_EQ(Count(kiosa::LogType::Log, "运行结果:"), c.info.empty() ? 0u : 1u);
    if (!c.info.empty()) {
      EXPECT_EQ(Count(kiosa::LogType::Log, "[zun.info] " + c.info), 1u);
    }
  }
}

TEST_F(TestPageTest, ThePackageAndLanguageOperationsRunThroughTheRunner) {
  // The order of the rows matters: the modules keep their state from page to page, so the
  // vibration flag and the language set in one case are read back in the next. A key without a
  // translation comes back as the key itself.
  const struct {
    const char* cls;
    const char* method;
    const char* instance;
    Rows rows;
    std::string result;
  } cases[] = {
      {"PackageCommon", "SetIsVibrate", "zun.package", {{"bool", "False"}}, "运行结果:"},
      {"PackageCommon", "IsVibrate", "zun.package", {}, "运行结果:False"},
      {"PackageCommon", "GetSdkVer", "zun.package", {}, "运行结果:" + zun::package()->GetSdkVer()},
      {"PackageCommon", "IsDebugMode", "zun.get_package", {}, "运行结果:True"},
      {"LanguageCommon", "SetCustomLanguage", "zun.language", {{"string", "JP"}}, "运行结果:"},
      {"LanguageCommon", "GetCustomLanguage", "zun.language", {}, "运行结果:JP"},
      {"LanguageCommon", "Get", "zun.language", {{"string", "no such key"}}, "运行结果:no such key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    DebugPageTest& page = NewPage();
    // The class line accepts the plain name "PackageCommon" for "Zun.PackageCommon". An instance
    // expression does not: there the name must be complete.
    TypeLookup(page, 0, c.cls);
    TypeLookup(page, 1, c.method);
    TypeLookup(page, 2, c.instance);
    Press(page, "获取", 2);
    Press(page, "获取", 3);
    AddRows(page, c.rows);
    Press(page, "运行");
    EXPECT_EQ(page.txt_result->text(), c.result);
    // Matches the signature line, which only a failed run writes, and so leaves out errors from
    // other sources.
    EXPECT_EQ(Count(kiosa::LogType::Error, "]   at "), 0u);  // the language module may say its tables are missing
  }
}

TEST_F(TestPageTest, WithoutAMethodTheRunStopsAndOverloadsCountAsNone) {
  // One name that does not exist and one that is registered twice; both must end with no method.
  for (const char* method : {"Nope", "Over"}) {
    DebugPageTest& page = NewPage();
    TypeLookup(page, 0, "Test.RunnerTarget");
    TypeLookup(page, 1, method);
    // Looking up the method finds the class as well, so only the message about the method may
    // follow.
    Press(page, "获取", 2);
    EXPECT_EQ(Output(page, "LabelLayoutMethod"), "");
    Press(page, "运行");
    EXPECT_EQ(Count(kiosa::LogType::Log, "当前方法为null,不可执行"), 1u);
    EXPECT_EQ(Count(kiosa::LogType::Log, "当前类型为null,不可执行"), 0u);
  }
  DebugPageTest& page = NewPage();
  TypeLookup(page, 0, "NoSuchClass");
  Press(page, "获取", 1);
  EXPECT_EQ(Output(page, "LabelLayoutClass"), "");
  Press(page, "运行");
  EXPECT_EQ(Count(kiosa::LogType::Log, "当前类型为null,不可执行"), 1u);
  // A missing class does not end the checks early: the run reports the class and the method, one
  // line each.
  EXPECT_EQ(Count(kiosa::LogType::Log, "当前方法为null,不可执行"), 1u);
}

TEST_F(TestPageTest, TheResultBecomesTheInstanceAndAFailedRunKeepsTheLastResult) {
  DebugPageTest& page = NewPage();
  TypeLookup(page, 0, "Test.RunnerTarget");
  TypeLookup(page, 1, "Self");
  TypeLookup(page, 2, "Test.RunnerTarget.i");
  Press(page, "获取", 2);
  Press(page, "获取", 3);
  Press(page, "运行");
  EXPECT_EQ(page.txt_result->text(), "运行结果:Test.RunnerTarget");
  // Emptied by hand, so that the instance seen after the next press can only have come from the
  // result.
  page.curInstance = {};
  Press(page, "结果赋值给实例");
  EXPECT_EQ(Output(page, "LabelLayoutInstance"), "Test.RunnerTarget");
  EXPECT_EQ(Target(page.curInstance), &target);

  // The class and the instance stay from before; only the method is looked up again.
  TypeLookup(page, 1, "Fail");
  Press(page, "获取", 2);
  Press(page, "运行");
  EXPECT_EQ(Target(page.resultObj), &target);  // unchanged by the failure
  TypeLookup(page, 1, "Touch");
  Press(page, "获取", 2);
  Press(page, "运行");
  // A void run that succeeds does replace the result, with nothing. Assigning that to the instance
  // then empties its label.
  EXPECT_TRUE(page.resultObj.empty());
  Press(page, "结果赋值给实例");
  EXPECT_EQ(Output(page, "LabelLayoutInstance"), "");
}

TEST_F(TestPageTest, AModuleShutDownLeavesTheInstanceEmptyAndTheRunRefused) {
  DebugPageTest& page = NewPage();
  // Uses the page's opening texts, so the instance is the package module itself.
  Press(page, "获取", 2);
  Press(page, "获取", 3);
  ModuleEntry::ShutdownModule<PackageCommon>();
  // The page was not told anything: its reference turns empty by itself once the module is gone,
  // so the run fails with the usual two lines instead of calling into a destroyed object.
  EXPECT_TRUE(page.curInstance.isNone());
  Press(page, "运行");
  EXPECT_EQ(Messages(kiosa::LogType::Error).size(), 2u);
  EXPECT_EQ(page.txt_result->text(), "");
}

TEST_F(TestPageTest, ClearingTheRowsEmptiesTheListAndNumbersNewRowsFromZero) {
  DebugPageTest& page = NewPage();
  AddRows(page, {{"int", "1"}, {"string", "two"}});
  EXPECT_EQ(page.lParams, (Rows{{"int", "1"}, {"string", "two"}}));
  // Ends the edit, so "Add" is the method name the page holds; the text set next never reaches it,
  // and clearing puts the held name back into the input.
  TypeLookup(page, 1, "Add");
  page.methodInputField->setText("half typed");
  Press(page, "清理参数");
  EXPECT_TRUE(page.lParams.empty());
  EXPECT_EQ(page.methodInputField->text(), "Add");
  // The list of parameters is empty at once, but the row objects leave the container only after a
  // frame.
  Frames(1);
  EXPECT_TRUE(page.paramListContainer->gameObject().children().empty());
  // The new row must write to position 0. Had the numbering gone on from 2, its text would miss
  // the only entry of the list.
  AddRows(page, {{"long", "9"}});
  EXPECT_EQ(page.lParams, (Rows{{"long", "9"}}));
}

TEST_F(TestPageTest, TheSevenButtonsQueueTheDebugEventsByTheirExactIds) {
  // The spelling is mixed on purpose of the match: "One" and "Four" are capitalised, "two" and
  // "seven" are not, and an id in another case would not be heard.
  const std::vector<std::string> ids = {"Debug_Button_One", "Debug_Button_two",  "Debug_Button_three",
                                        "Debug_Button_Four", "Debug_Button_Five", "Debug_Button_Six",
                                        "Debug_Button_seven"};
  std::vector<std::string> heard;
  // Keyed by this fixture and the id, with the list captured by reference, so the list has to live
  // until the frame that delivers the events.
  for (const std::string& id : ids)
    zun::events()->On(id, TEventHandler::Keyed(this, id, [&heard](TEventArgs& e) { heard.push_back(e.Id()); }));
  DebugPageTest& page = NewPage();
  for (int i = 1; i <= 7; ++i) Press(page, "debug_" + std::to_string(i));
  EXPECT_TRUE(heard.empty());  // queued until the event module's tick
  Frames(1);
  // Compares the order too: events come out in the order the buttons were pressed.
  EXPECT_EQ(heard, ids);
}

TEST_F(TestPageTest, AShortButtonTextListIsFilledAndNamedOnce) {
  SDKConfig& config = SDKConfig::instance();
  // The configuration is one shared object. The page reads the texts while it is built, so the
  // saved list can go back right after that, before any check can fail.
  const std::vector<std::string> saved = config.list_debug_content;
  config.list_debug_content = {"a", "b", "c"};
  DebugPageTest& page = NewPage();
  config.list_debug_content = saved;
  std::vector<std::string> texts;
  for (int line : {1, 3, 5})
    for (const auto& button : page.gameObject().children()[line]->children())
      texts.push_back(WID::Utils::FindComp<kiosa::ui::Text>(*button, "text_title").text());
  // The three given texts keep their places, and the gaps are filled by position, from "debug_4"
  // to "debug_7".
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "debug_4", "debug_5", "debug_6", "debug_7"}));
  // One warning for the short list as a whole, not one for each of the four missing texts.
  ASSERT_EQ(Messages(kiosa::LogType::Warning).size(), 1u);
  EXPECT_NE(Messages(kiosa::LogType::Warning)[0].find("has 3 entries"), std::string::npos);
}

}  // namespace
}  // namespace Zun::Testing
