/*
 * Offers seven buttons that raise debug events and a small console that calls a method through
 * reflection. The inputs write straight into the page's strings, and the lookup buttons turn those
 * into curType, curMethod and curInstance. OnExecuteMethod combines the method and instance with
 * the typed parameter rows in lParams, and keeps the outcome in resultObj, which
 * OnResultToInstance can make the target of the next call. GetNode builds the lines, and
 * ExOperation must run on that tree before parameter rows can be added.
 */
#include "debugpanel/pages/debug_page_test.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>

#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/rt/registry.h"
#include "engine/rt/value_text.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/settings/sdk_config.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::ContentSizeFitter;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::LayoutElement;
using kiosa::ui::VerticalLayoutGroup;

namespace {

using DebugEventId = const std::string Events::EnumEventType::*;
// Holds pointers to members, not the event names, so a name is read from the live event module at
// the click. The order decides which configured text and which line a button gets.
constexpr std::array<DebugEventId, 7> kDebugEvents = {
    &Events::EnumEventType::Debug_Button_One,   &Events::EnumEventType::Debug_Button_Two,
    &Events::EnumEventType::Debug_Button_Three, &Events::EnumEventType::Debug_Button_Four,
    &Events::EnumEventType::Debug_Button_Five,  &Events::EnumEventType::Debug_Button_Six,
    &Events::EnumEventType::Debug_Button_seven,
};

// Without a log module the message is dropped, so callers need no test of their own.
void Log(LevelType level, const std::string& text) {
  if (IGameLog* log = zun::log()) log->Write(level, text);
}

// This function hides the short name of the text widget, which is why the widget is written
// kiosa::ui::Text in this code.
std::string Text(const kiosa::rt::Value& v) { return kiosa::rt::valueText(v, kiosa::rt::registry()); }

EleNodePtr Line(EleNode::ChildList children) { return MakeNode("LineLayout", std::move(children)); }
EleNodePtr Label(const std::string& text, const std::string& node = "LabelLayout") {
  return EleStyle::LabelLayout(text, node, 18);
}
EleNodePtr Button(const std::string& text, std::function<void()> action, const std::string& node = "ButtonLayout") {
  return PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, text, std::move(action), node);
}

/// The seven button texts; a list shorter than seven is filled with "debug_<n>" and named once.
std::array<std::string, 7> DebugButtonTexts() {
  const std::vector<std::string>& texts = SDKConfig::instance().list_debug_content;
  if (texts.size() < kDebugEvents.size())
    Log(LevelType::Warning, "SDKConfig.list_debug_content has " + std::to_string(texts.size()) +
                                " entries for 7 debug buttons; the missing ones read debug_<n>");
  std::array<std::string, 7> out;
  // With two configured texts, index 2 yields "debug_3". Texts beyond the seventh are not read.
  for (size_t i = 0; i < out.size(); ++i) out[i] = i < texts.size() ? texts[i] : "debug_" + std::to_string(i + 1);
  return out;
}

std::shared_ptr<EleStyle> PreferredWidth(float width) {
  return NewStyle(Comps<LayoutElement>(), [width](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setPreferredWidth(width); });
}

}  // namespace

// The helpers below return closures that own what they need, a handle to the page plus a member
// pointer or type name, so they stay valid after this method returns.
EleNodePtr DebugPageTest::GetNode() {
  const kiosa::Handle<DebugPageTest> self(this);
  // A button or input action on this page, dropped once the page is gone.
  const auto on = [self](void (DebugPageTest::*action)()) {
    return [self, action] {
      if (DebugPageTest* page = self.get()) (page->*action)();
    };
  };
  // Copies the input's text into the given string member on an edit, so the lookup buttons work on
  // the strings and do not read the widgets.
  const auto edit = [self](std::string DebugPageTest::*field) {
    return [self, field](const std::string& text) {
      if (DebugPageTest* page = self.get()) page->*field = text;
    };
  };
  // Keeps the bare pointer to the type name, which is sound because string literals are passed; a
  // temporary string's characters would be gone by the click.
  const auto addRow = [self](const char* type) {
    return [self, type] {
      DebugPageTest* page = self.get();
      if (page && page->paramListContainer) page->GenerateParamNode(page->paramListContainer->gameObject(), type);
    };
  };
  const std::array<std::string, 7> texts = DebugButtonTexts();
  EleNode::ChildList eventButtons[3];
  for (size_t i = 0; i < kDebugEvents.size(); ++i) {
    const DebugEventId id = kDebugEvents[i];
    // Spreads the buttons over three lines: indices 0 to 2, then 3 to 5, then 6 alone.
    eventButtons[i < 3 ? 0 : i < 6 ? 1 : 2].push_back(Button(texts[i], [id] {
      if (IEventCommon* events = zun::events()) events->Event(events->EventType().*id);
    }));
  }
  // Captures by reference because it is called inside this method and not stored; the actions it
  // puts on the nodes come from edit and on, which capture by value.
  const auto lookupLine = [&](const char* title, const std::string& start, std::string DebugPageTest::*field,
                              void (DebugPageTest::*lookup)(), const char* output) {
    return Line({EleStyle::InputFieldLayout(title, start, edit(field), "InputFieldLayoutSize"),
                 Button("获取", on(lookup), "ButtonLayoutGet"), Label("输出:", output)});
  };
  return MakeNode(
      "SubPage_Test",
      {Line({Label("监听事件: zun.events.EventType.Debug_Button_xxx")}), Line(std::move(eventButtons[0])), Line({Label("")}),
       Line(std::move(eventButtons[1])), Line({Label("")}), Line(std::move(eventButtons[2])), Line({Label("")}),
       Line({Label("反射调用方法:选获取类和方法,实例看需求,之后点击运行")}),
       lookupLine("运行类:", "PackageCommon", &DebugPageTest::sClsType, &DebugPageTest::OnGetClass, "LabelLayoutClass"),
       lookupLine("运行方法:", "GetVersionName", &DebugPageTest::sMethod, &DebugPageTest::OnGetMethon, "LabelLayoutMethod"),
       lookupLine("运行实例获取:", "zun.package", &DebugPageTest::sInstance, &DebugPageTest::OnGetInstance,
                  "LabelLayoutInstance"),
       Line({Label("运行结果:", "LabelLayoutResult")}),
       Line({Button("清理参数", on(&DebugPageTest::OnClearList)),
             Button("结果赋值给实例", on(&DebugPageTest::OnResultToInstance)),
             Button("运行", on(&DebugPageTest::OnExecuteMethod))}),
       Line({Label("反射调用.方法参数")}),
       Line({Button("bool", addRow("bool"), "ButtonLayoutGet"), Button("byte", addRow("byte"), "ButtonLayoutGet"),
             Button("short", addRow("short"), "ButtonLayoutGet")}),
       Line({Button("int", addRow("int"), "ButtonLayoutGet"), Button("long", addRow("long"), "ButtonLayoutGet"),
             Button("string", addRow("string"), "ButtonLayoutGet")}),
       MakeNode("ParamListContainer")});
}

// The page grows with its content: children keep their own heights and the fitter sets the total.
// Pivots at the top left make the growth go downwards.
StyleDict DebugPageTest::GetStyles() {
  auto page = NewStyle(Comps<VerticalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildForceExpandHeight(false);
    group.setChildControlHeight(false);
    group.setPadding({2, 2, 2, 2});
    group.setSpacing(2);
    Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  });
  page->pivot = {0, 1};
  auto line = NewStyle(Comps<HorizontalLayoutGroup>(),
                       [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2); });
  line->size = {0, 30};
  line->pivot = {0, 1};
  auto input = PreferredWidth(100);
  input->size = {0, 30};
  input->pivot = {0, 1};
  // One style object shared by the small buttons and the three output labels, so a change of its
  // width moves them together.
  auto narrow = PreferredWidth(100);
  // Parameter rows are added while the page is open; the fitter lets this container, and with it
  // the page, grow as they arrive.
  auto rows = NewStyle(Comps<VerticalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildForceExpandHeight(false);
    group.setChildControlHeight(false);
    group.setChildScaleHeight(true);
    group.setSpacing(2);
    Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  });
  rows->pivot = {0, 1};
  return {{"SubPage_Test", page},
          {"SubPage_Test/LineLayout", line},
          {"SubPage_Test/LineLayout/InputFieldLayoutSize", input},
          {"SubPage_Test/LineLayout/ButtonLayoutGet", narrow},
          {"SubPage_Test/LineLayout/LabelLayoutClass", narrow},
          {"SubPage_Test/LineLayout/LabelLayoutMethod", narrow},
          {"SubPage_Test/LineLayout/LabelLayoutInstance", narrow},
          {"SubPage_Test/ParamListContainer", rows}};
}

// Connects the built widgets and sets the strings the lookups use.
void DebugPageTest::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  paramListContainer = &Utils::FindComp<kiosa::ui::RectTransform>(root, "ParamListContainer");
  // The method line is the second of the three input lines.
  kiosa::SceneObject* methodLine = root.children().size() > 9 ? root.children()[9].get() : nullptr;
  // All three input lines contain this same path, so the line is chosen by index first. The handle
  // stays empty when there are too few lines, which OnClearList tests for.
  methodInputField = methodLine ? &Utils::FindComp<kiosa::ui::InputField>(*methodLine, "InputFieldLayoutSize/InputField") : nullptr;
  txt_result = &Utils::FindComp<kiosa::ui::Text>(root, "LineLayout/LabelLayoutResult/text_title");
  // These repeat the start texts given to the inputs in GetNode, so a lookup works before anything
  // is typed. Change both places together.
  sMethod = "GetVersionName";
  sClsType = "PackageCommon";
  sInstance = "zun.package";
}

// The path works without a line index because the output labels have distinct node names, unlike
// the inputs.
void DebugPageTest::SetOutput(const char* labelPath, const std::string& text) {
  Utils::FindComp<kiosa::ui::Text>(gameObject(), labelPath).setText(text);
}

// An empty name gives no type without a search, and an unknown one likewise clears the label.
void DebugPageTest::OnGetClass() {
  curType = sClsType.empty() ? nullptr : TAssembly::GetType(sClsType);
  SetOutput("LineLayout/LabelLayoutClass/text_title", curType ? curType->fullName() : std::string());
}

void DebugPageTest::OnGetMethon() {
  // Fetches the class on demand when none is held yet, so this button alone is enough with the
  // start values.
  if (!curType) OnGetClass();
  curMethod = curType ? MethodRunner::FindPublicMethod(*curType, sMethod) : nullptr;
  SetOutput("LineLayout/LabelLayoutMethod/text_title", curMethod ? curMethod->signature() : std::string());
}

// An empty text clears the instance. An unknown accessor, or one that throws while being read,
// leaves the earlier instance in place, and the label is redrawn in all cases to show what is
// held.
void DebugPageTest::OnGetInstance() {
  if (sInstance.empty()) {
    curInstance = {};
  } else if (const MethodRunner::InstanceAccessor accessor = MethodRunner::FindInstanceAccessor(sInstance)) {
    try {
      curInstance = accessor.Read();
    } catch (const std::exception& e) {
      LogFailure(e.what(), accessor.Signature());
    }
  }
  ShowInstance();
}

void DebugPageTest::ShowInstance() { SetOutput("LineLayout/LabelLayoutInstance/text_title", Text(curInstance)); }

// Makes the last result the next target, so calls can be chained: run a method returning an
// object, press this, then run an instance method on it.
void DebugPageTest::OnResultToInstance() {
  curInstance = resultObj;
  ShowInstance();
}

// A warning about the arguments is logged and the values are still returned. The explicit move is
// needed because a member of a local is not moved automatically on return.
std::vector<kiosa::rt::Value> DebugPageTest::GetParams() {
  MethodRunner::Arguments args = MethodRunner::ReadArguments(lParams);
  if (!args.warning.empty()) Log(LevelType::Warning, args.warning);
  return std::move(args.values);
}

void DebugPageTest::OnExecuteMethod() {
  // A missing type is reported but does not end the method; the missing method below does, since
  // invoke needs it.
  if (!curType) Log(LevelType::Info, "当前类型为null,不可执行");
  if (!curMethod) {
    Log(LevelType::Info, "当前方法为null,不可执行");
    return;
  }
  kiosa::ui::Text* result = txt_result.get();
  try {
    // Reading the arguments and resolving the target are inside the try, so a failure in either is
    // reported like one in the called method.
    const std::vector<kiosa::rt::Value> args = GetParams();
    // A static method gets an empty reference; an instance method gets one to the object held in
    // curInstance.
    const kiosa::rt::ObjectRef target =
        curMethod->isStatic() ? kiosa::rt::ObjectRef{} : kiosa::rt::registry().ref(curInstance);
    kiosa::rt::Value value = curMethod->invoke(target, args);
    // The text is made before the value is moved into resultObj, as the moved-from value could no
    // longer be printed.
    const std::string text = Text(value);
    // A call that returns nothing leaves the label as it was, though resultObj is still replaced
    // and the log entry written.
    if (!value.isNone() && result) result->setText("运行结果:" + text);
    resultObj = std::move(value);
    Log(LevelType::Info, "运行结果:" + text);
  } catch (const std::exception& e) {
    LogFailure(e.what(), curMethod->signature());
    if (result) result->setText("");
  }
}

// Writes two records, the message and then the signature, in the manner of a stack trace.
void DebugPageTest::LogFailure(const std::string& message, const std::string& signature) {
  Log(LevelType::Error, message);
  Log(LevelType::Error, "  at " + signature);
}

void DebugPageTest::OnClearList() {
  lParams.clear();
  // Marks the edit callbacks of the removed rows as outdated. A late edit from old row 0 would
  // otherwise overwrite the entry of a new row 0.
  ++paramGeneration_;
  // Writes the stored method name back into its input, so the two agree after clearing.
  if (kiosa::ui::InputField* input = methodInputField.get()) input->setText(sMethod);
  if (kiosa::ui::RectTransform* container = paramListContainer.get())
    for (const auto& row : container->gameObject().children()) kiosa::destroy(row.get());
}

// The entry is added before the row is built, so its index is the size less one: the third row
// writes to index 2. It starts with empty text, like the input shown for it.
void DebugPageTest::GenerateParamNode(kiosa::SceneObject& parent, const std::string& type) {
  lParams.emplace_back(type, "");
  const size_t index = lParams.size() - 1;
  const kiosa::Handle<DebugPageTest> self(this);
  // Type and generation are copied when the row is made. An edit is accepted when the page still
  // exists, no clearing has happened since and the index is in range; it then replaces the whole
  // entry.
  auto onEdit = [self, index, type, generation = paramGeneration_](const std::string& text) {
    DebugPageTest* page = self.get();
    if (page && page->paramGeneration_ == generation && index < page->lParams.size())
      page->lParams[index] = {type, text};
  };
  // The row carries its own style, 40 high, because the path of the page's line style covers lines
  // directly under SubPage_Test and not those in the parameter container.
  auto lineStyle = NewStyle(Comps<HorizontalLayoutGroup>(),
                            [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2); });
  lineStyle->size = {0, 40};
  lineStyle->pivot = {0, 1};
  Utils::GenerateNodes({MakeNode("LineLayout", {EleStyle::InputFieldLayout(type + " : ", "", onEdit, "InputFieldLayout")},
                                 lineStyle)},
                       nullptr, parent);
}

}  // namespace Zun
