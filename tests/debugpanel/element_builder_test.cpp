// The element builder: style order, key matching, operation grouping, lookups and failures.

#include <string>
#include <vector>

#include "debugpanel/ui/utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using namespace Zun::WID;
using kiosa::ui::RectTransform;

// Builds small node trees with recording styles and checks which styles reached which node, and in
// what order. GenerateNodes first creates the objects and applies sizes and components, then runs
// the styles' operations, so the strings collected in ran show both the key matching and the
// grouping. The remaining tests cover path lookup, a failing operation and colour conversion.
// Since the recording styles all ask for an Image, a node with several styles also tests that a
// component is added once.
class ElementBuilderTest : public DebugPanelTest {
 protected:
  /// A style that sets a size and records "<tag>:<node>" when its operation runs.
  std::shared_ptr<EleStyle> Recording(const std::string& tag, float size = 1) {
    auto style = std::make_shared<EleStyle>();
    style->size = {size, size};
    style->lComps = {&kiosa::rt::registry().get<kiosa::ui::Image>()};
    // The tag is captured by value, because the operation runs later, during generation, when the
    // argument is gone.
    style->exOperation = [this, tag](EleNode& node) { ran.push_back(tag + ":" + node.sName); };
    return style;
  }
  // Valid only after generation, which is what fills in the node's object.
  RectTransform& Rect(const EleNodePtr& n) { return static_cast<RectTransform&>(n->go->transform()); }
  std::vector<std::string> ran;
};

TEST_F(ElementBuilderTest, LaterStylesWinAndComponentsAreAddedOnce) {
  auto node = MakeNode("n", {}, Recording("def", 10));
  node->sStyle = "a,b";
  StyleDict styles{{"a", Recording("a", 20)}, {"b", Recording("b", 30)}, {"*", Recording("*", 40)},
                   {"n", Recording("n", 50)}};
  // Set on "b" alone, to show that the later style "n" overwrites it with its own pivot though
  // nobody set one there.
  styles["b"]->pivot = {0.5f, 0.5f};
  Utils::GenerateNodes({node}, &styles, Canvas());
  EXPECT_EQ(Rect(node).sizeDelta(), (kiosa::Vec2{50, 50}));
  EXPECT_EQ(Rect(node).pivot(), (kiosa::Vec2{0, 1}));  // the last style's pivot
  std::vector<kiosa::ui::Image*> images;
  node->go->getComponents(images);
  EXPECT_EQ(images.size(), 1u);
  // From weakest to strongest: the node's own style, the names in sStyle from left to right, the
  // star, then the node's name. The size of 50 therefore comes from "n".
  EXPECT_EQ(ran, (std::vector<std::string>{"def:n", "a:n", "b:n", "*:n", "n:n"}));
}

struct KeyCase {
  const char* what;
  std::string sStyle;
  std::vector<std::string> keys;
  std::vector<std::string> expected;  // "<key>:<node>" in order of application
};

TEST_F(ElementBuilderTest, KeyMatching) {
  const std::vector<KeyCase> cases = {
      {"empty parts skipped", ",a,,b", {"a", "b"}, {"a:top", "b:top"}},
      {"blank stays part of the name", " b", {"b"}, {}},
      {"top level: star and own name", "", {"*", "top", "x"}, {"*:top", "top:top"}},
      {"children: parent star and path", "", {"top/*", "top/kid", "kid"}, {"top/*:kid", "top/kid:kid"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    StyleDict styles;
    for (const std::string& k : c.keys) styles[k] = Recording(k);
    auto top = MakeNode("top", {MakeNode("kid")});
    top->sStyle = c.sStyle;
    Utils::GenerateNodes({top}, &styles, Canvas());
    EXPECT_EQ(ran, c.expected);
  }
}

TEST_F(ElementBuilderTest, ExistingRootMatchesStarAndItsNameAndChildrenTheirPaths) {
  StyleDict styles;
  for (const char* k : {"*", "Root", "Root/*", "Root/kid", "kid"}) styles[k] = Recording(k);
  EleNode root("Root", {MakeNode("kid")});
  RectTransform& rect = Utils::CreateRectNode("Root", &Canvas());
  Utils::GenerateExistNode(root, rect, &styles);
  // The bare "kid" key matches nothing here either. The given object takes the place of a new one,
  // and only its child is created.
  EXPECT_EQ(ran, (std::vector<std::string>{"*:Root", "Root:Root", "Root/*:kid", "Root/kid:kid"}));
  EXPECT_EQ(root.go.get(), &rect.gameObject());
}

TEST_F(ElementBuilderTest, OperationsRunGroupedByStyleInFirstEntryOrder) {
  StyleDict styles{{"S1", Recording("S1")}, {"S2", Recording("S2")}};
  auto a = MakeNode("A", {}, std::string("S1,S1"));
  auto b = MakeNode("B", {}, std::string("S2"));
  auto c = MakeNode("C", {}, std::string("S1"));
  Utils::GenerateNodes({a, b, c}, &styles, Canvas());
  // Node order would give A, B, C. C moves ahead of B because its style S1 was first entered by A,
  // and naming S1 twice on A runs its operation twice.
  EXPECT_EQ(ran, (std::vector<std::string>{"S1:A", "S1:A", "S1:C", "S2:B"}));

  ran.clear();
  auto d = MakeNode("D", {}, Recording("own"));
  d->sStyle = "S1";
  // Without a dictionary the name in sStyle finds nothing, while the style attached to the node
  // still applies.
  Utils::GenerateNodes({d}, nullptr, Canvas());
  EXPECT_EQ(ran, (std::vector<std::string>{"own:D"}));
}

TEST_F(ElementBuilderTest, EmptyChildEntryBuildsNothingAndSiblingsStillBuild) {
  auto root = MakeNode("root", {MakeNode("first"), nullptr, MakeNode("third")});
  Utils::GenerateNodes({root}, nullptr, Canvas());
  ASSERT_EQ(root->go->childCount(), 2);
  EXPECT_EQ(root->go->child(0)->name(), "first");
  // The empty entry leaves no gap: the third child takes index 1.
  EXPECT_EQ(root->go->child(1)->name(), "third");
}

TEST_F(ElementBuilderTest, MissingPathInAnOperationReachesTheCallerAndDropsLaterOperations) {
  auto failing = std::make_shared<EleStyle>();
  // FindChecked throws where Find would return null, and the error has to carry both the path and
  // the name of the node being worked on.
  failing->exOperation = [](EleNode& node) { Utils::FindChecked(*node.go, "no/such"); };
  auto first = MakeNode("first", {}, Recording("early"));
  auto bad = MakeNode("bad", {}, failing);
  auto last = MakeNode("last", {}, Recording("late"));
  try {
    Utils::GenerateNodes({first, bad, last}, nullptr, Canvas());
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("no/such"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("\"bad\""), std::string::npos);
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"early:first"}));
  EXPECT_TRUE(first->go.alive());
  // The last node exists although its operation never ran: objects are built before the first
  // operation starts, and a failure does not remove them.
  EXPECT_TRUE(last->go.alive());
}

TEST_F(ElementBuilderTest, FindTriesEverySameNamedChildAndSeesInactiveObjects) {
  kiosa::SceneObject& root = Utils::CreateRectNode("root", &Canvas()).gameObject();
  for (int i = 0; i < 5; ++i) {
    kiosa::SceneObject& line = Utils::CreateRectNode("LineLayout", &root).gameObject();
    // Only the fourth of five equally named children has the slider, so a search that gave up at
    // the first LineLayout would miss it. Being inactive must not hide it.
    if (i == 3) Utils::CreateRectNode("Slider_Width", &line).gameObject().setActive(false);
  }
  kiosa::SceneObject* found = Utils::Find(root, "LineLayout/Slider_Width");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->parent(), root.child(3));
  EXPECT_EQ(Utils::Find(root, ""), &root);
  EXPECT_EQ(Utils::Find(root, "LineLayout/missing"), nullptr);
  // The path itself exists, but the object has no Text: a missing component raises the exception
  // too.
  EXPECT_THROW(Utils::FindComp<kiosa::ui::Text>(root, "LineLayout"), Exception);
}

TEST_F(ElementBuilderTest, FloatColoursBecomeBytesRoundingHalfToEven) {
  // 0.5 * 255 is 127.5, halfway between 127 and 128, and goes to the even 128.
  EXPECT_EQ(ToColor32({0.5f, 0, 1, 1}), (Color32{128, 0, 255, 255}));
  // Values outside 0 to 1 are clamped: -1 gives 0 and 2 gives 255. 0.2 * 255 is 51.
  EXPECT_EQ(ToColor32({-1, 2, 0.2f, 1}), (Color32{0, 255, 51, 255}));
  // The way back divides by 255, so 0.5 returns as about 0.502 and not as 0.5.
  EXPECT_FLOAT_EQ(ToColor(Color32{128, 0, 0, 255}).r, 128 / 255.0f);
}

}  // namespace
}  // namespace Zun::Testing
