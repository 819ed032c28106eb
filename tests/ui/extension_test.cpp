// The extension helpers: language-key labels with their arguments, inputs and placeholders, the
// gold label, components, scenes and layers, child destruction around start-up, toggle groups,
// UI rectangles on screen, ground vectors and the per-axis setters.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "kernel/utils/t_math.h"
#include "tests/ui/content_ui_fixture.h"
#include "tests/ui/hook_node.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::Testing {
namespace {

using kiosa::SceneObject;
using kiosa::Vec3;
using X = KiosaExtension;

// Calls the static extension helpers on small hand-made nodes and compares the result, the logged
// errors or the order of the nodes' hooks. The tables and the prefab are written in SetUp but
// loaded by StartContent, which just the tests that need language texts or the template module
// call. The others run without the framework started, and the test of child destruction uses both
// states, because the helper behaves differently in them.
class Extensions : public ContentUiTest {
 protected:
  void SetUp() override {
    ContentUiTest::SetUp();
    HookNode::Register(kiosa::rt::registry());
    NodeJournal().clear();
    WriteTable("tblanguage", R"([
      {"id": "Two", "des": "two places", "CN": "{0} and {1}", "US": "{0} and {1}"},
      {"id": "Five", "des": "five places", "CN": "{0}{1}{2}{3}{4}", "US": "{0}{1}{2}{3}{4}"}])");
    WriteTable("tbprefab", R"([{"id": "cell", "path": "prefab/Cell", "customClassName": "", "des": ""}])");
    content.write("prefab/Cell.prefab.json", R"({"root": {"name": "Cell"}})");
  }
  // The initial text shows whether a helper wrote at all: a label still reading "before" was left
  // alone.
  kiosa::ui::Text* Label(const std::string& text = "before") {
    auto* label = UiNode("label", Canvas())->addComponent<kiosa::ui::Text>();
    label->setText(text);
    return label;
  }
};

// Without arguments the text is shown raw, with its placeholders. A sixth argument is one too many
// and the label keeps its old text, while an empty key does write and clears it. An unknown key is
// shown as it is.
TEST_F(Extensions, LabelsShowTheKeysTextWithUpToFiveArguments) {
  StartContent();
  struct Case {
    const char* name;
    std::string key;
    std::vector<FormatArg> params;
    std::string shown;
  };
  for (const Case& c : {Case{"two arguments", "Two", {"a", "b"}, "a and b"},
                        Case{"no arguments", "Two", {}, "{0} and {1}"},
                        Case{"five arguments", "Five", {1, 2, 3, 4, 5}, "12345"},
                        Case{"six arguments", "Five", {1, 2, 3, 4, 5, 6}, "before"},
                        Case{"an empty key", "", {"a"}, ""},
                        Case{"an unknown key", "NoSuchKey", {}, "NoSuchKey"}}) {
    SCOPED_TRACE(c.name);
    kiosa::ui::Text* label = Label();
    X::setLabelValue(label, c.key, c.params);
    EXPECT_EQ(label->text(), c.shown);
  }
  kiosa::ui::Text* label = Label();
  // The variadic form takes values of mixed types directly, here an int and a double.
  X::setLabelValue(label, "Two", 1, 2.5);
  EXPECT_EQ(label->text(), "1 and 2.5");
}

// The target may be any component: the helper looks on its object for a label first and then for
// an input. An object with neither logs an error that names it, and a null target logs one too
// instead of crashing.
TEST_F(Extensions, TargetsWithALabelOrAnInputAndTheirErrors) {
  StartContent();
  SceneObject* both = UiNode("both", Canvas());
  auto* label = both->addComponent<kiosa::ui::Text>();
  auto* bothInput = both->addComponent<kiosa::ui::InputField>();
  X::SetLabelValue(label, "Two", "x", "y");
  EXPECT_EQ(label->text(), "x and y");
  EXPECT_EQ(bothInput->text(), "") << "with a label the input is left alone";

  SceneObject* entry = UiNode("entry", Canvas());
  auto* input = entry->addComponent<kiosa::ui::InputField>();
  auto* hint = UiNode("hint", entry)->addComponent<kiosa::ui::Text>();
  input->setPlaceholder(hint);
  X::SetLabelValue(input, "Two", "p", "q");
  EXPECT_EQ(input->text(), "p and q");
  EXPECT_TRUE(X::SetPlaceHolder(input, "Two", std::vector<FormatArg>{"u", "v"}));
  EXPECT_EQ(hint->text(), "u and v");
  // The gold helper also falls back to the input. The expected text comes from the same formatter,
  // so the test fixes the arguments passed to it and not the format itself.
  X::SetLabelGoldValue(input, 12345);
  EXPECT_EQ(input->text(), TMath::FormatCurrency(12345, true, 0));

  SceneObject* bare = UiNode("bare", Canvas());
  auto* image = bare->addComponent<kiosa::ui::Image>();
  X::SetLabelValue(image, "Two");
  EXPECT_FALSE(X::SetPlaceHolder(image, "Two"));
  X::SetLabelValue(nullptr, "Two");
  X::setLabelValue(nullptr, "Two");
  X::SetLabelGoldValue(nullptr, 1);
  // The errors stand in the order of the calls. SetPlaceHolder adds none for the bare object: its
  // false result is the sole sign. The gold helper reports a null target under the name
  // SetLabelValue, which explains the repeated last line.
  EXPECT_EQ(Messages(kiosa::LogType::Error),
            (std::vector<std::string>{"[zun.error] SetLabelValue:bare  no find cc.Label", "[zun.error] SetLabelValue:null is null",
                                      "[zun.error] setLabelValue:null is null", "[zun.error] SetLabelValue:null is null"}));
}

// After start-up a board can hold pooled template instances next to plain children. Destroying
// those with the rest would leave the pool with dead objects, so the helper hides entities first,
// which moves their instances to the module's parking node, and then destroys what is left. Before
// start-up there is no such step and the children are gone when the call returns.
TEST_F(Extensions, DestroyingChildrenBeforeStartUpIsImmediateAndAfterItHidesEntitiesFirst) {
  SceneObject* early = SceneObject::create("early");
  SceneObject::create("a", early);
  SceneObject::create("b", early);
  X::DestroyAllChildren(*early);
  EXPECT_EQ(early->childCount(), 0) << "before start-up the children go at once";

  StartContent();
  SceneObject* board = SceneObject::create("board");
  SceneObject::create("b", board)->addComponent<HookNode>();
  SceneObject::create("c", board)->addComponent<HookNode>();
  IEntity* cell = prefab->ShowPrefabSync("cell", board);
  kiosa::Handle<SceneObject> instance(cell->Handle());
  // Read while the entity is still shown, because the lookup below happens after it has been
  // hidden.
  const int cellId = cell->Id();
  // Drops the hooks logged while the nodes were created, so that the journal holds the destruction
  // alone.
  NodeJournal().clear();
  X::DestroyAllChildren(*board);
  EXPECT_FALSE(prefab->HasEntity(cellId)) << "the entity below was hidden";
  EXPECT_EQ(instance->parent(), prefab->prefabOriginContent()) << "and its instance parked, out of harm's way";
  EXPECT_EQ(board->childCount(), 2) << "after start-up the children go at the end of the frame";
  Frames();
  EXPECT_EQ(board->childCount(), 0);
  EXPECT_TRUE(instance.alive());
  EXPECT_EQ(prefab->InstanceCount(), 1) << "the instance waits in the pool for the next show";
  // Both nodes are disabled before either is destroyed, and in both rounds c, the later sibling,
  // comes before b.
  EXPECT_EQ(NodeJournal(), (std::vector<std::string>{"c:zun_OnDisable", "c:ZunOnDisable", "b:zun_OnDisable",
                                                     "b:ZunOnDisable", "c:zun_OnDestroy", "c:ZunOnDestroy",
                                                     "b:zun_OnDestroy", "b:ZunOnDestroy"}))
      << "the last child first";
}

TEST_F(Extensions, ObjectHelpers) {
  SceneObject* root = SceneObject::create("root");
  SceneObject* off = SceneObject::create("off", root);
  off->setActive(false);
  SceneObject* deep = SceneObject::create("deep", off);
  X::SetLayerRecursively(*root, 5);
  EXPECT_EQ(deep->layer(), 5) << "inactive descendants too";
  // The first call adds the component and the second finds it; equal addresses prove that no
  // second one was added.
  EXPECT_EQ(&X::GetOrAddComponent<kiosa::ui::Image>(*root), &X::GetOrAddComponent<kiosa::ui::Image>(*root));
  kiosa::Component& added = X::GetOrAddComponent(*root, kiosa::rt::registry().get<HookNode>());
  EXPECT_EQ(&X::GetOrAddComponent(*root, kiosa::rt::registry().get<BaseNode>()), &added)
      << "a component of a class derived from the one asked for counts";
  EXPECT_TRUE(X::InScene(*deep));
  content.write("prefab/Cell.prefab.json", R"({"root": {"name": "Cell"}})");
  auto prefab = resources().load<kiosa::ObjectTemplate>("prefab/Cell");
  ASSERT_TRUE(prefab);
  EXPECT_FALSE(X::InScene(prefab->root())) << "a template asset belongs to no scene";

  auto* group = SceneObject::create("group")->addComponent<kiosa::ui::ToggleGroup>();
  // A group that allows switching off may have no toggle on, which the null result below needs.
  group->setAllowSwitchOff(true);
  auto* first = SceneObject::create("t1")->addComponent<kiosa::ui::Toggle>();
  auto* second = SceneObject::create("t2")->addComponent<kiosa::ui::Toggle>();
  first->setGroup(group);
  second->setGroup(group);
  EXPECT_EQ(X::GetActiveTogglesByZero(*group), nullptr);
  second->setIsOn(true);
  EXPECT_EQ(X::GetActiveTogglesByZero(*group), second);
}

// Rectangles that start at 100, where the first one ends, touch along an edge and do not count.
// Moved to (99, 99) the other shares a corner of 1 by 1 with it, and that is enough.
TEST_F(Extensions, RectanglesOverlapOnlyWhenTheyShareMoreThanAnEdge) {
  Frames();
  auto rect = [&](kiosa::Rect r) -> kiosa::ui::RectTransform& {
    return static_cast<kiosa::ui::RectTransform&>(UiNode("r", Canvas(), r)->transform());
  };
  kiosa::ui::RectTransform& a = rect({0, 0, 100, 100});
  EXPECT_EQ(X::RectTransToScreenPos(a, nullptr), (kiosa::Rect{0, 0, 100, 100}));
  EXPECT_FALSE(X::RectTransformOverlap(a, rect({100, 0, 50, 50}), nullptr));
  EXPECT_FALSE(X::RectTransformOverlap(a, rect({0, 100, 50, 50}), nullptr));
  EXPECT_TRUE(X::RectTransformOverlap(a, rect({99, 99, 50, 50}), nullptr));
}

TEST_F(Extensions, VectorsAndAxisSetters) {
  // Ground vectors keep x and z: the height 2 is lost on the way down and comes back as 0 unless
  // it is given.
  EXPECT_EQ(X::ToVector2({1, 2, 3}), (kiosa::Vec2{1, 3}));
  EXPECT_EQ(X::ToVector3(kiosa::Vec2{1, 3}), (Vec3{1, 0, 3}));
  EXPECT_EQ(X::ToVector3(kiosa::Vec2{1, 3}, 2), (Vec3{1, 2, 3}));

  using Setter = void (*)(kiosa::Transform&, float);
  enum Target { World, Local, Scale };
  // The parent stands at x = 10, so a node at local (1, 2, 3) is at world (11, 2, 3). This tells
  // world setters from local ones: adding 9 to x gives 20 in the world but 10 locally. The value
  // passed is 9 throughout, and the two untouched axes must keep their numbers.
  struct Case {
    const char* name;
    Setter setter;
    Target target;
    Vec3 expected;
  };
  for (const Case& c : {Case{"SetPositionX", &X::SetPositionX, World, {9, 2, 3}},
                        Case{"SetPositionY", &X::SetPositionY, World, {11, 9, 3}},
                        Case{"SetPositionZ", &X::SetPositionZ, World, {11, 2, 9}},
                        Case{"AddPositionX", &X::AddPositionX, World, {20, 2, 3}},
                        Case{"AddPositionY", &X::AddPositionY, World, {11, 11, 3}},
                        Case{"AddPositionZ", &X::AddPositionZ, World, {11, 2, 12}},
                        Case{"SetLocalPositionX", &X::SetLocalPositionX, Local, {9, 2, 3}},
                        Case{"SetLocalPositionY", &X::SetLocalPositionY, Local, {1, 9, 3}},
                        Case{"SetLocalPositionZ", &X::SetLocalPositionZ, Local, {1, 2, 9}},
                        Case{"AddLocalPositionX", &X::AddLocalPositionX, Local, {10, 2, 3}},
                        Case{"AddLocalPositionY", &X::AddLocalPositionY, Local, {1, 11, 3}},
                        Case{"AddLocalPositionZ", &X::AddLocalPositionZ, Local, {1, 2, 12}},
                        Case{"SetLocalScaleX", &X::SetLocalScaleX, Scale, {9, 1, 1}},
                        Case{"SetLocalScaleY", &X::SetLocalScaleY, Scale, {1, 9, 1}},
                        Case{"SetLocalScaleZ", &X::SetLocalScaleZ, Scale, {1, 1, 9}},
                        Case{"AddLocalScaleX", &X::AddLocalScaleX, Scale, {10, 1, 1}},
                        Case{"AddLocalScaleY", &X::AddLocalScaleY, Scale, {1, 10, 1}},
                        Case{"AddLocalScaleZ", &X::AddLocalScaleZ, Scale, {1, 1, 10}}}) {
    SCOPED_TRACE(c.name);
    // New nodes for each case, since the setters would otherwise build on the values left by the
    // case before.
    SceneObject* parent = SceneObject::create("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    kiosa::Transform& node = SceneObject::create("node", parent)->transform();
    node.setLocalPosition({1, 2, 3});
    c.setter(node, 9);
    const Vec3 got = c.target == World ? node.position() : c.target == Local ? node.localPosition() : node.localScale();
    EXPECT_EQ(got, c.expected);
  }
  kiosa::Transform& plain = SceneObject::create("plain")->transform();
  X::AddLocalScaleY(plain, 0.5f);
  EXPECT_EQ(plain.localScale(), (Vec3{1, 1.5f, 1}));
}

TEST_F(Extensions, LookAt2DTurnsAboutTheVerticalAxisOnly) {
  kiosa::Transform& node = SceneObject::create("gun")->transform();
  node.setPosition({0, 3, 0});
  // The target is a ground point, x and z. The node stands at height 3, yet its forward stays
  // level instead of tilting down towards the ground.
  X::LookAt2D(node, {10, 0});
  EXPECT_NEAR(node.forward().x, 1, 1e-5);
  EXPECT_NEAR(node.forward().y, 0, 1e-5);
  const kiosa::Quat before = node.rotation();
  // Here the direction has length zero and gives no angle, so the rotation must stay exactly as it
  // was.
  X::LookAt2D(node, {0, 0});
  EXPECT_EQ(node.rotation(), before) << "a point at the node's own x and z changes nothing";
}

}  // namespace
}  // namespace Zun::Testing
