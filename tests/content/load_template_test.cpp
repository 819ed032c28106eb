// An object template through the load module: loaded asynchronously, instantiated with its
// in-file references remapped, destroyed, and given back.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/rt/class_builder.h"
#include "tests/content/content_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::Handle;

// Carries one plain value and one object reference, so a clone can show both that values are
// copied and that references are pointed at the copy.
class Pointer : public kiosa::Behaviour {
 public:
  int points = 0;
  Handle<kiosa::SceneObject> target;
};

class LoadTemplate : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    kiosa::rt::registry()
        .add<Pointer>("Test.Pointer")
        .base<kiosa::Behaviour>()
        .component()
        .field("points", &Pointer::points)
        .field("target", &Pointer::target);
    // Node ids are local to the file: the reference names node 2, the child "Label", so in a clone
    // it has to end at that clone's own first child.
    content.write("prefab/Tip.prefab.json", R"({"root": {
      "id": 1, "name": "Tip",
      "components": [{"type": "Test.Pointer", "props": {"points": 3}, "refs": {"target": {"node": 2}}}],
      "children": [{"id": 2, "name": "Label"}]}})");
    // No class is registered as "Test.Missing", which is what makes this template fail to load.
    content.write("prefab/Bad.prefab.json", R"({"root": {"id": 1, "name": "Bad",
      "components": [{"type": "Test.Missing"}]}})");
    load = &StartLoading();
  }
  LoadCommon* load = nullptr;
  LoadRecorder record;
};

TEST_F(LoadTemplate, LoadedInstantiatedDestroyedAndGivenBack) {
  load->LoadAssetAsync<kiosa::ObjectTemplate>("prefab/Tip", record.Callbacks());
  // The answer comes in a later frame. The wait stops after five, so a lost answer fails the
  // assertion below instead of hanging the run.
  for (int i = 0; i < 5 && record.answers() == 0; ++i) Frames();
  ASSERT_EQ(record.successes.size(), 1u);
  const auto tip = record.successes[0].asset.as<Handle<kiosa::ObjectTemplate>>();
  ASSERT_TRUE(tip);

  kiosa::SceneObject* clone = kiosa::instantiate(*tip);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Tip(Clone)");
  ASSERT_EQ(clone->childCount(), 1);
  auto* pointer = clone->getComponent<Pointer>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->points, 3);
  EXPECT_EQ(pointer->target.get(), clone->child(0)) << "the reference goes to the copy, not the prototype";

  // The handle is taken before the destruction because the raw pointer can't be asked afterwards
  // whether its object still lives.
  const Handle<kiosa::SceneObject> instance(clone);
  kiosa::destroy(clone);
  Frames();
  EXPECT_FALSE(instance.alive());
  EXPECT_TRUE(tip.alive()) << "destroying an instance leaves its template alone";

  // One load and one unload bring the count to zero, so the clone held no borrow of its own.
  load->UnloadAsset(record.successes[0].asset);
  EXPECT_EQ(load->BorrowCount(tip), 0);
}

TEST_F(LoadTemplate, BadTemplateFailsTheRequestAndTheEngineNamesFileAndNode) {
  load->LoadAssetAsync<kiosa::ObjectTemplate>("prefab/Bad", record.Callbacks());
  for (int i = 0; i < 5 && record.answers() == 0; ++i) Frames();
  ASSERT_EQ(record.failures.size(), 1u);
  EXPECT_EQ(record.failures[0].message, "Can not load asset 'prefab/Bad' from asset bundle which is not exist.");
  bool named = false;
  // The request's own message names only the path, so the unknown class has to be looked for in
  // the engine log the fixture captured. Both names must stand in the same error record.
  for (const auto& l : lines)
    if (l.type == kiosa::LogType::Error && l.message.find("prefab/Bad") != std::string::npos &&
        l.message.find("Test.Missing") != std::string::npos)
      named = true;
  EXPECT_TRUE(named) << "the engine's error names the file and the unknown class";
  EXPECT_FALSE(load->IsPooled("prefab/Bad", kiosa::AssetKind::Template));
}

}  // namespace
}  // namespace Zun::Testing
