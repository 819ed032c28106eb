#include <gtest/gtest.h>

#include <vector>

#include "content/prefab/entity_walk.h"
#include "engine/core/scene_object.h"
#include "tests/content/prefab_fixture.h"

namespace Zun::Testing {
namespace {

class Plain : public kiosa::Behaviour {};

using EntityWalkTest = PrefabTest;

// A tree of entities among plain components, an inactive branch and a component waiting for its
// destruction: the walk finds what the engine's own search finds, in the same order, also when
// the classes are already known from an earlier walk.
TEST_F(EntityWalkTest, FindsWhatTheComponentSearchFinds) {
  kiosa::SceneObject* root = kiosa::SceneObject::create("root");
  root->addComponent<Plain>();
  auto* own = root->addComponent<ProbeEntity>();
  kiosa::SceneObject* looks = kiosa::SceneObject::create("looks", root);
  looks->addComponent<Plain>();
  kiosa::SceneObject* hidden = kiosa::SceneObject::create("hidden", looks);
  hidden->addComponent<CustomEntity>();
  hidden->setActive(false);
  kiosa::SceneObject* pair = kiosa::SceneObject::create("pair", root);
  pair->addComponent<ProbeEntity>();
  kiosa::destroy(pair->addComponent<ProbeEntity>());
  pair->addComponent<Plain>();
  pair->addComponent<CustomEntity>();

  std::vector<IPrefabEntity*> expected;
  root->getComponentsInChildren<IPrefabEntity>(expected, true);
  ASSERT_EQ(expected.size(), 4u);
  EntityWalk walk;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<IPrefabEntity*> found;
    walk.collect(*root, found);
    EXPECT_EQ(found, expected) << "pass " << pass;
    EXPECT_EQ(walk.first(*root), own);
    EXPECT_EQ(walk.first(*looks), nullptr);
  }
}

// Hiding an instance hides the entities shown below it first.
TEST_F(EntityWalkTest, HidingAnInstanceHidesTheEntitiesShownBelowIt) {
  PrefabCommon& prefabs = StartPrefab();
  const int outer = prefabs.ShowPrefab("block");
  Frames(3);
  ASSERT_NE(ProbeOf(outer), nullptr);
  const int inner = prefabs.ShowPrefab("boom", ProbeOf(outer)->Handle());
  Frames(3);
  ASSERT_NE(ProbeOf(inner), nullptr);
  Journal().clear();
  prefabs.HidePrefabEntity(outer);
  EXPECT_FALSE(prefabs.HasEntity(outer));
  EXPECT_FALSE(prefabs.HasEntity(inner));
  EXPECT_EQ(HooksOf(inner), (std::vector<std::string>{"OnClose", "OnHide"}));
}

}  // namespace
}  // namespace Zun::Testing
