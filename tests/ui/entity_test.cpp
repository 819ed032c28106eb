// The template entity as the template module drives it: data of a show, visibility and the
// update, closing and parking, pooling, and child binding on an entity.

#include <gtest/gtest.h>

#include "engine/resources/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/content_ui_fixture.h"
#include "ui/extensions/kiosa_extension.h"
#include "ui/node/entity.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Shows entities from templates through the template module and checks their data, updates,
// pooling and button binding. The entity below counts its updates, enable hooks and purchases, so
// the tests can see which calls reached it. The table row names its class and prefab; the module
// builds the instance, updates it while it is visible and parks it when it is hidden. Class, rows
// and prefab files have to be in place before StartContent loads the tables.
class CellEntity : public Entity {
 public:
  void OnUpdate(float, float) override { ++updates; }
  void onClick_btn_buy() { ++buys; }
  int updates = 0;
  int buys = 0;
  int enables = 0;

 protected:
  void zun_OnEnable() override { ++enables; }
};

class Entities : public ContentUiTest {
 protected:
  void SetUp() override {
    ContentUiTest::SetUp();
    kiosa::rt::registry()
        .add<CellEntity>("CellEntity")
        .base<Entity>()
        .component()
        .method("onClick_btn_buy", &CellEntity::onClick_btn_buy, kiosa::rt::ClickHandler);
    // customClassName has to match the name registered above, and path the prefab file written
    // below, without its extension. The second row leaves the class empty to get the plain entity.
    WriteTable("tbprefab", R"([
      {"id": "cell", "path": "prefab/Cell", "customClassName": "CellEntity", "des": "a shop cell"},
      {"id": "plain", "path": "prefab/Plain", "customClassName": "", "des": "a plain entity"}])");
    content.write("prefab/Cell.prefab.json", R"({"root": {"name": "Cell",
      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
      "children": [{"name": "btn_buy",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [50, 50], "sizeDelta": [100, 100]},
        "components": [{"type": "kiosa.ui.Image"}, {"type": "kiosa.ui.Button"}]}]}})");
    content.write("prefab/Plain.prefab.json", R"({"root": {"name": "Plain"}})");
    StartContent();
  }
  CellEntity& Cell(const Payload& userData = {}, const Payload& otherData = {}) {
    auto* cell = dynamic_cast<CellEntity*>(prefab->ShowPrefabSync("cell", Panel("shop"), userData, otherData));
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
};

TEST_F(Entities, AShowStoresItsDataAndMakesTheEntityAvailableAndVisible) {
  CellEntity& cell = Cell(Payload("user"), Payload(7));
  EXPECT_EQ(cell.PrefabId(), "cell");
  EXPECT_GT(cell.Id(), 100);
  EXPECT_TRUE(cell.Available());
  EXPECT_TRUE(cell.Visible());
  EXPECT_EQ(cell.UseData<std::string>(), "user");
  EXPECT_EQ(cell.OtherData<int>(), 7);
  EXPECT_THROW(cell.UseData<int>(), kiosa::rt::ValueTypeError) << "the type the show was given, or a type error";
  EXPECT_EQ(cell.Handle(), &cell.gameObject());

  cell.OnShow(Payload("again"));
  EXPECT_EQ(cell.UseData<std::string>(), "again") << "a second show only replaces the user data";
  EXPECT_TRUE(cell.Visible());
}

TEST_F(Entities, VisibilityDrivesTheObjectAndTheUpdate) {
  CellEntity& cell = Cell();
  Frames(2);
  EXPECT_EQ(cell.updates, 2);
  cell.SetVisible(false);
  EXPECT_FALSE(cell.gameObject().activeSelf());
  EXPECT_FALSE(cell.Visible());
  Frames(2);
  // The two hidden frames are not made up for later: one frame after showing again the count is 3,
  // not 5.
  EXPECT_EQ(cell.updates, 2) << "the module stops updating an invisible entity";
  cell.SetVisible(true);
  Frames();
  EXPECT_EQ(cell.updates, 3);
}

TEST_F(Entities, ClosingParksTheInstanceAndForgetsItsDataAndHideWithoutArgumentsPools) {
  CellEntity& cell = Cell(Payload("user"));
  kiosa::SceneObject* object = &cell.gameObject();
  cell.Hide();
  EXPECT_FALSE(cell.Available());
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(object->parent(), prefab->prefabOriginContent());
  // An empty payload reads as a default value, whereas a payload of another type throws, as the
  // first test shows.
  EXPECT_EQ(cell.UseData<std::string>(), "") << "the data of the show is gone";
  cell.SetVisible(true);
  EXPECT_FALSE(object->activeSelf()) << "visibility of a closed entity changes nothing";

  // Gives a deferred destruction the chance to happen, so that the count below really tells
  // pooling from destroying.
  Frames();
  EXPECT_EQ(prefab->InstanceCount(), 1) << "pooled, not destroyed";
  // Taken as a base because the first show has already run the hook; just the increase by one
  // matters.
  const int enablesBefore = cell.enables;
  CellEntity& again = Cell();
  EXPECT_EQ(&again, &cell) << "the pooled instance and its entity serve the next show";
  EXPECT_EQ(again.enables, enablesBefore + 1) << "re-activation runs the enable hooks again";
}

TEST_F(Entities, AnEntitysChildrenAreBoundLikeAnyNodes) {
  CellEntity& cell = Cell();
  Frames();
  ASSERT_NE(cell.Find("btn_buy", false), nullptr);
  // The tap position is computed from the laid-out button, so the test does not depend on where
  // the panel puts the cell.
  const kiosa::Rect button = KiosaExtension::RectTransToScreenPos(
      static_cast<const kiosa::ui::RectTransform&>(cell.Find("btn_buy")->transform()), nullptr);
  kiosa::ui::InputInjector input(player);
  input.tap(button.center());
  EXPECT_EQ(cell.buys, 1);
}

TEST_F(Entities, APlainTemplateGetsThePlainEntity) {
  IEntity* entity = prefab->ShowPrefabSync("plain");
  ASSERT_NE(entity, nullptr);
  // Compares the exact type; a dynamic_cast to Entity would also accept CellEntity.
  EXPECT_EQ(typeid(*entity), typeid(Entity));
}

}  // namespace
}  // namespace Zun::Testing
