/*
 * Checks that a deep copy is equal to its source but shares no object with it. The fixture
 * registers small sample types, because the copier works through their registered fields and
 * constructors. The tests go from plain values to an object graph with sharing and a cycle, then
 * to derived classes, classes that cannot be built, and the copies made through serialisers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/rt/class_builder.h"
#include "kernel/utils/t_deep_copy.h"
#include "kernel_fixture.h"
#include "raised_message.h"

namespace Zun::copytest {

using Testing::RaisedMessage;

struct Leaf {
  std::string label;
  std::vector<int> values;
};

// Has no default constructor and is registered without one, so the copier can describe it but not
// create it.
struct NoDefault {
  explicit NoDefault(int value) : v(value) {}
  int v;
};

// Holds one field for each case: plain values, containers, an object by value, two pointers that
// may share one object, a pointer that can form a cycle, and one whose class cannot be built.
struct Node {
  std::string name;
  int count = 0;
  std::vector<int> list;
  std::map<std::string, int> table;
  Leaf inlineLeaf;
  std::shared_ptr<Leaf> leaf;
  std::shared_ptr<Leaf> sameLeaf;
  std::shared_ptr<Node> next;
  std::shared_ptr<NoDefault> stubborn;
};

// The virtual destructor makes the type polymorphic, which lets the real class be found from a
// pointer to the base.
struct Shape {
  virtual ~Shape() = default;
  int sides = 0;
};
struct Square : Shape {
  float edge = 0;
};

class DeepCopyTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    r.add<Leaf>("Zun.copytest.Leaf").constructible().field("label", &Leaf::label).field("values", &Leaf::values);
    r.add<NoDefault>("Zun.copytest.NoDefault").field("v", &NoDefault::v);
    r.add<Node>("Zun.copytest.Node")
        .constructible()
        .field("name", &Node::name)
        .field("count", &Node::count)
        .field("list", &Node::list)
        .field("table", &Node::table)
        .field("inlineLeaf", &Node::inlineLeaf)
        .field("leaf", &Node::leaf)
        .field("sameLeaf", &Node::sameLeaf)
        .field("next", &Node::next)
        .field("stubborn", &Node::stubborn);
    r.add<Shape>("Zun.copytest.Shape").constructible().field("sides", &Shape::sides);
    r.add<Square>("Zun.copytest.Square").base<Shape>().constructible().field("edge", &Square::edge);
  }

  // leaf and sameLeaf point to one object and next points back to the node itself. The node then
  // keeps itself alive, so the caller has to reset next when it is done.
  static std::shared_ptr<Node> MakeGraph() {
    auto node = std::make_shared<Node>();
    node->name = "root";
    node->count = 3;
    node->list = {1, 2, 3};
    node->table = {{"a", 1}};
    node->inlineLeaf = {"inline", {7}};
    node->leaf = std::make_shared<Leaf>(Leaf{"shared", {4, 5}});
    node->sameLeaf = node->leaf;
    node->next = node;  // a cycle
    return node;
  }
};

TEST_F(DeepCopyTest, TextsAndPlainValuesComeBackAsTheyAre) {
  EXPECT_EQ(TDeepCopy::DeepCopy(std::string("abc")), "abc");
  EXPECT_EQ(TDeepCopy::DeepCopy(42), 42);
  EXPECT_EQ(TDeepCopy::DeepCopy(2.5), 2.5);
}

TEST_F(DeepCopyTest, ACopySharesNothingWithItsSource) {
  std::shared_ptr<Node> source = MakeGraph();
  std::shared_ptr<Node> copy = TDeepCopy::DeepCopy(source);
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->name, "root");
  EXPECT_EQ(copy->count, 3);
  EXPECT_EQ(copy->list, source->list);
  EXPECT_EQ(copy->table, source->table);
  EXPECT_EQ(copy->inlineLeaf.values, std::vector<int>{7});
  ASSERT_NE(copy->leaf, nullptr);
  EXPECT_NE(copy->leaf, source->leaf);
  EXPECT_EQ(copy->leaf->values, source->leaf->values);
  EXPECT_EQ(copy->sameLeaf, copy->leaf);  // one source object, one copy
  EXPECT_EQ(copy->next, copy);            // the cycle closes on the copy

  // The copy is changed in its containers, its inline object and its shared leaf; the source must
  // show none of it.
  copy->list.push_back(9);
  copy->table["b"] = 2;
  copy->leaf->label = "changed";
  copy->leaf->values.clear();
  copy->inlineLeaf.values.push_back(8);
  EXPECT_EQ(source->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source->table.size(), 1u);
  EXPECT_EQ(source->leaf->label, "shared");
  EXPECT_EQ(source->leaf->values, (std::vector<int>{4, 5}));
  EXPECT_EQ(source->inlineLeaf.values, std::vector<int>{7});
  source->next.reset();  // break the cycles for the leak checker
  copy->next.reset();
  // No log line at all means that no field had to be skipped.
  EXPECT_TRUE(lines.empty());
}

TEST_F(DeepCopyTest, AnObjectByValueIsCopiedFieldByField) {
  Node node;
  node.name = "value";
  node.leaf = std::make_shared<Leaf>(Leaf{"x", {1}});
  Node copy = TDeepCopy::DeepCopy(node);
  EXPECT_EQ(copy.name, "value");
  ASSERT_NE(copy.leaf, nullptr);
  // Copying by value still builds a new object behind the pointer, where an ordinary C++ copy
  // would share it.
  EXPECT_NE(copy.leaf, node.leaf);
  EXPECT_EQ(copy.leaf->label, "x");
}

TEST_F(DeepCopyTest, TheCopyHasTheSourcesOwnClass) {
  std::shared_ptr<Shape> square = std::make_shared<Square>();
  square->sides = 4;
  static_cast<Square&>(*square).edge = 1.5f;
  // The static type is Shape, so a copier that went by it would lose edge. The cast below succeeds
  // only if a Square was built.
  std::shared_ptr<Shape> copy = TDeepCopy::DeepCopy(square);
  auto* copied = dynamic_cast<Square*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copy, square);
  EXPECT_EQ(copied->sides, 4);
  EXPECT_EQ(copied->edge, 1.5f);
}

TEST_F(DeepCopyTest, AClassThatCannotBeBuiltRaisesOnlyAtTheTop) {
  auto stubborn = std::make_shared<NoDefault>(5);
  EXPECT_EQ(RaisedMessage([&] { TDeepCopy::DeepCopy(stubborn); }),
            "Class 'Zun.copytest.NoDefault' has no parameterless constructor.");
  // A null at the top raises as well. Inside an object it is fine: the node below has null leaf
  // and next fields, yet only stubborn is warned about.
  EXPECT_EQ(RaisedMessage([] { TDeepCopy::DeepCopy(std::shared_ptr<Leaf>()); }), "Object is invalid.");

  auto node = std::make_shared<Node>();
  node->name = "holder";
  node->stubborn = stubborn;
  // One field that cannot be copied does not stop the rest: it is left null, a warning names it,
  // and name still arrives.
  std::shared_ptr<Node> copy = TDeepCopy::DeepCopy(node);
  EXPECT_EQ(copy->name, "holder");
  EXPECT_EQ(copy->stubborn, nullptr);  // never shared with the source
  ASSERT_EQ(Lines("TDeepCopy").size(), 1u);
  EXPECT_EQ(Lines("TDeepCopy")[0].type, kiosa::LogType::Warning);
  EXPECT_NE(Lines("TDeepCopy")[0].message.find("'Zun.copytest.Node.stubborn' is not copied"), std::string::npos);
}

TEST_F(DeepCopyTest, SerialiserCopiesAreEqualButDistinct) {
  auto leaf = std::make_shared<Leaf>(Leaf{"s", {1, 2}});
  for (const std::shared_ptr<Leaf>& copy :
       {TDeepCopy::DeepCopyByBinary(leaf), TDeepCopy::DeepCopyByXml(leaf), TDeepCopy::DeepCopySerializer(leaf)}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, leaf);
    EXPECT_EQ(copy->label, "s");
    EXPECT_EQ(copy->values, leaf->values);
  }
  // A type that was never registered. The test asks only that some message is raised, not for its
  // wording.
  struct Unregistered {
    int a = 0;
  };
  EXPECT_NE(RaisedMessage([] { TDeepCopy::DeepCopySerializer(std::make_shared<Unregistered>()); }), "");
}

}  // namespace Zun::copytest
