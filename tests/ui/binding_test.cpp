// Child binding: which descendants a node caches and binds by the "$" and "_" markers, "(Clone)"
// and duplicates, what each kind of field takes, fields set in the authored content, and Find.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node/base_node.h"

namespace Zun::Testing {
namespace {

using kiosa::SceneObject;

// Builds small trees under an inactive root, wakes a node on that root and checks what it cached
// and bound. Waking walks the descendants, files them in the cache by name and fills registered
// fields of the same name, so children and preset fields must be in place before the root is
// activated. Problems such as a name clash or a failed lookup are reported in the log, where the
// tests count them.
class PlainNode : public BaseNode {};

// Has one field for each kind the binding treats differently: object, transform, component,
// handle, plain value and non-public.
class BoundNode : public BaseNode {
 public:
  SceneObject* x = nullptr;
  kiosa::Transform* spot = nullptr;
  kiosa::ui::Image* icon = nullptr;
  kiosa::Handle<kiosa::ui::Text> label;
  int count = 7;
  kiosa::ui::Image* secret = nullptr;  // registered as non-public: not authored
};

class UnboundNode : public BaseNode {
 protected:
  bool bBindClassInstance() const override { return false; }
};

class UnregisteredNode : public BaseNode {};

// Registers the node types and offers helpers for growing the tree and waking a node in it.
class Binding : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    r.add<PlainNode>("Tests.PlainNode").base<BaseNode>().component();
    r.add<BoundNode>("Tests.BoundNode")
        .base<BaseNode>()
        .component()
        .field("x", &BoundNode::x)
        .field("spot", &BoundNode::spot)
        .field("icon", &BoundNode::icon)
        .field("label", &BoundNode::label)
        .field("count", &BoundNode::count)
        .field("secret", &BoundNode::secret, kiosa::rt::NonPublic);
    r.add<UnboundNode>("Tests.UnboundNode").base<BaseNode>().component();
    // With start-up complete a node wakes as soon as its object is active, so no frames or events
    // are needed.
    zun::SetbInitComplete(true);
    root = SceneObject::create("Root");
    root->setActive(false);  // the node wakes when the tree is complete
  }
  SceneObject* Child(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::create(name, parent ? parent : root);
  }
  template <class N>
  N& Wake() {
    // Adding the component to the inactive root doesn't wake it; activating the root does. Tests
    // that preset fields do these two steps themselves and set the fields in between.
    N* node = root->addComponent<N>();
    root->setActive(true);
    return *node;
  }
  static std::set<std::string> Keys(const BaseNode& node) {
    std::set<std::string> keys;
    for (const auto& [key, object] : node.dNodeCache) keys.insert(key);
    return keys;
  }
  SceneObject* root = nullptr;
};

TEST_F(Binding, MarkersDecideWhichNodesAreCachedAndCloneIsDropped) {
  Child("a");
  Child("c", Child("_b"));
  Child("e", Child("$d"));
  Child("", root);
  root->setName("Root(Clone)");
  auto& node = Wake<PlainNode>();
  // "_b" is left out but its child "c" is kept, whereas "$d" is left out along with its child "e".
  // A node with an empty name is cached under the empty key.
  EXPECT_EQ(Keys(node), (std::set<std::string>{"Root", "a", "c", ""}));
  EXPECT_EQ(node.Find("Root"), root);
  EXPECT_TRUE(node.bInitBingEnd);
}

TEST_F(Binding, ALaterNodeOfTheSameKeyWins) {
  Child("x");
  // With "(Clone)" dropped both nodes have the key "x", and this one is reached later in the walk.
  SceneObject* later = Child("x(Clone)", Child("holder"));
  auto& node = Wake<BoundNode>();
  EXPECT_EQ(node.Find("x"), later);
  EXPECT_EQ(node.x, later) << "a scene-object field takes every node of its name, the last one stays";
}

TEST_F(Binding, EachKindOfFieldTakesWhatItCan) {
  SceneObject* icon = Child("icon");
  icon->addComponent<kiosa::ui::Image>();
  SceneObject* label = Child("label");
  label->addComponent<kiosa::ui::Text>();
  SceneObject* spot = Child("spot");
  Child("count");
  auto* node = root->addComponent<BoundNode>();
  // Presetting x shows that an object field is overwritten, unlike a component field, which keeps
  // its preset value.
  node->x = Child("elsewhere");
  SceneObject* x = Child("x");
  root->setActive(true);

  EXPECT_EQ(node->icon, icon->getComponent<kiosa::ui::Image>());
  EXPECT_EQ(node->label.get(), label->getComponent<kiosa::ui::Text>()) << "handle fields too";
  EXPECT_EQ(node->spot, &spot->transform()) << "a transform field takes the node's transform";
  EXPECT_EQ(node->x, x) << "a scene-object field is assigned even when it held an object";
  EXPECT_EQ(node->count, 7) << "a plain field is left alone";
  // An int can't take a node, so the clash of names is logged as an error and the value stays 7.
  EXPECT_EQ(CountContaining("[zun.error] 属性跟节点同名了,节点名：count"), 1u);
}

TEST_F(Binding, AComponentFieldSetInTheContentKeepsItsValueAndWinsTheCacheEntry) {
  SceneObject* authored = Child("y");
  SceneObject* namesake = Child("icon");
  namesake->addComponent<kiosa::ui::Image>();
  auto* node = root->addComponent<BoundNode>();
  // The field points at the image on "y" although a node named "icon" exists, so name and preset
  // value disagree.
  node->icon = authored->addComponent<kiosa::ui::Image>();
  root->setActive(true);

  EXPECT_EQ(node->icon, authored->getComponent<kiosa::ui::Image>());
  // The cache follows the field: the key "icon" leads to the object "y" and not to the namesake.
  // Both the kept value and the differing names are logged.
  EXPECT_EQ(node->Find("icon"), authored);
  EXPECT_EQ(CountContaining("节点已经赋值了(可能序列化了，在编辑器里设置了),节点名：icon"), 1u);
  EXPECT_EQ(CountContaining("[zun.warn] 节点名字和序列化名字相同，但是值不一样，请确认是否正确，若确定，请忽略该提示。属性名字:"
                            "icon  节点名字:y"),
            1u);
}

TEST_F(Binding, AuthoredReferencesToMarkedNodesAndNonPublicFieldsStayOutOfTheCache) {
  auto* node = root->addComponent<BoundNode>();
  node->icon = Child("_hidden")->addComponent<kiosa::ui::Image>();
  node->secret = Child("z")->addComponent<kiosa::ui::Image>();
  root->setActive(true);
  // The key "icon" is missing because its preset target carries a marker. The key "z" comes from
  // the node's own name; a cached non-public field would have added "secret".
  EXPECT_EQ(Keys(*node), (std::set<std::string>{"Root", "z"}));
}

TEST_F(Binding, FindReportsMissesUnlessAskedNotTo) {
  Child("x");
  auto& node = Wake<BoundNode>();
  EXPECT_EQ(node.Find("m"), nullptr);
  // The second lookup of the same missing name is silent, which is why the log count below stays
  // at 1.
  EXPECT_EQ(node.Find("m", false), nullptr);
  EXPECT_EQ(CountContaining("[zun.warn] BoundNode:nodeName = m is no exist"), 1u);
  EXPECT_EQ(node.Find<kiosa::ui::Image>("x"), nullptr);
  EXPECT_EQ(CountContaining("[zun.warn] BoundNode:node = x,Component = Image is no exist"), 1u);
  // The transform isn't an added component like the image, yet it can be asked for in the same
  // way.
  EXPECT_EQ(node.Find<kiosa::Transform>("x"), &node.Find("x")->transform());
}

TEST_F(Binding, WithoutBindingOrRegistrationTheNodeBindsNothing) {
  Child("a");
  auto& unbound = Wake<UnboundNode>();
  EXPECT_TRUE(unbound.dNodeCache.empty());
  // The node still reports its binding as finished, even though it bound nothing.
  EXPECT_TRUE(unbound.bInitBingEnd);

  SceneObject* other = SceneObject::create("Other");
  // This object is active from the start, so the node wakes, and the report is logged, inside
  // addComponent.
  other->addComponent<UnregisteredNode>();
  EXPECT_EQ(CountContaining("the node class is not registered, so its fields and click handlers are not bound"), 1u);
}

}  // namespace
}  // namespace Zun::Testing
