/*
 * Loads UI templates from JSON on disk, builds scene objects from them with instantiate, and
 * checks rectangles, widgets and references in the instances and in copies of them. The fixture
 * writes a sprite image, its border file and two prefabs into a temporary directory, then gives
 * Resources a filled type registry and that directory as its root; tests load by a path relative
 * to it, without the file suffix. One test needs none of this and feeds parsed JSON straight to
 * readRectValues.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/raster/png_io.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_kind.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

// Anchors from 0 to 1 with a size delta of -20 leave the panel 20 smaller than its parent on each
// axis, while the title is sized through offsetMin and offsetMax instead. Enums are given as
// numbers: the test reads type 1 back as Sliced and alignment 4 as MiddleCenter.
constexpr const char* kPanel = R"({"root": {
  "id": 1, "name": "Panel", "layer": "UI",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
  "components": [{"type": "kiosa.ui.Image", "props": {"color": [1, 0, 0, 0.5], "type": 1},
                  "assets": {"sprite": {"path": "img/frame"}}}],
  "children": [
    {"id": 2, "name": "btn_ok",
     "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10],
              "sizeDelta": [120, 40]},
     "components": [{"type": "kiosa.ui.Image"}, {"type": "kiosa.ui.Button"}],
     "children": [{"id": 3, "name": "text_title", "rect": {"offsetMin": [0, 0], "offsetMax": [0, 0],
                   "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   "components": [{"type": "kiosa.ui.Text", "props": {"text": "OK", "fontSize": 24, "alignment": 4}}]}]}]}})";

// A group of toggle rows: each toggle's graphic is its row's check mark, its group the root's.
constexpr const char* kChoices = R"({"root": {
  "id": 1, "name": "Choices", "components": [{"type": "kiosa.ui.ToggleGroup"}],
  "children": [
    {"id": 2, "name": "Row",
     "components": [{"type": "kiosa.ui.Image"},
                    {"type": "kiosa.ui.Toggle", "refs": {"graphic": {"node": 3}, "group": {"node": 1}}}],
     "children": [{"id": 3, "name": "Check", "components": [{"type": "kiosa.ui.Image"}]}]}]}})";

class UiTemplates : public UiFixture {
 protected:
  UiTemplates() {
    resetTransformKinds();
    rt::registerTypes(registry);
    ui::registerTypes(registry);
    // The process id keeps test processes that run side by side out of each other's files.
    root = std::filesystem::temp_directory_path() / ("kiosa-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "img");
    std::filesystem::create_directories(root / "prefab");
    std::vector<raster::Rgba8> pixels(16 * 8, raster::Rgba8{255, 255, 255, 255});
    raster::writePng((root / "img/frame.png").string(), 16, 8, pixels);
    // Each unnamed ofstream is closed at the end of its statement, so the files are complete on
    // disk before a test loads them.
    std::ofstream(root / "img/frame.sprite.json") << R"({"border": [4, 2, 4, 2]})";
    std::ofstream(root / "prefab/Panel.prefab.json") << kPanel;
    std::ofstream(root / "prefab/Choices.prefab.json") << kChoices;
    resources.setRegistry(registry);
    resources.setRoot(root);
  }
  ~UiTemplates() override {
    // With an error_code remove_all reports a file error instead of throwing it; an exception
    // leaving a destructor would end the test process.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    resetTransformKinds();
  }
  rt::Registry registry;
  std::filesystem::path root;
  // The base class is constructed first, so player already exists when this reference is bound.
  Resources& resources = player.system<Resources>();
};

TEST_F(UiTemplates, ATemplateBuildsRectanglesAndWidgets) {
  LogCaptureLite log;
  Handle<ObjectTemplate> panel = resources.load<ObjectTemplate>("prefab/Panel");
  ASSERT_TRUE(panel) << log.last;
  SceneObject* inst = instantiate(*panel, canvasObject);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(rectOf(inst).rect().size(), (Vec2{780, 580}));
  auto* image = inst->getComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->border(), (Vec4{4, 2, 4, 2}));
  EXPECT_EQ(image->type(), ImageType::Sliced);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.5f}));

  SceneObject* button = inst->child(0);
  EXPECT_NE(button->getComponent<Button>(), nullptr);
  // The panel's lower left corner is at (10, 10) and its middle at x = 400, so the button starts
  // at 400 - 120 / 2 = 340 and 10 + 10 = 20.
  EXPECT_EQ(rectOf(button).worldCorners()[0].xy(), (Vec2{340, 20}));  // 10 above the panel's bottom, centred
  auto* text = button->child(0)->getComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "OK");
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(rectOf(button->child(0)).rect().size(), (Vec2{120, 40}));

  // A copy keeps the rectangles.
  SceneObject* twin = instantiate(*inst, canvasObject);
  EXPECT_EQ(rectOf(twin->child(0)).anchoredPosition(), (Vec2{0, 10}));
  EXPECT_EQ(rectOf(twin->child(0)).sizeDelta(), (Vec2{120, 40}));
}

TEST(RectValues, BadKeysAreNamed) {
  Player player;
  SceneObject* o = SceneObject::create<RectTransform>("n");
  try {
    readRectValues(o->transform(), Json::parse(R"({"size": [1, 2]})"));
    // Reached only if nothing was thrown; FAIL then leaves the test at once.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "unknown rect key 'size'");
  }
  EXPECT_THROW(readRectValues(o->transform(), Json::parse(R"({"pivot": [1]})")), std::runtime_error);
}

TEST_F(UiTemplates, AClonedToggleRowKeepsItsGraphicAndGroup) {
  Handle<ObjectTemplate> choices = resources.load<ObjectTemplate>("prefab/Choices");
  ASSERT_TRUE(choices);
  SceneObject* list = instantiate(*choices, canvasObject);
  SceneObject* row = list->child(0);
  const Toggle& toggle = *row->getComponent<Toggle>();
  EXPECT_EQ(toggle.graphic(), row->child(0)->getComponent<Image>());
  EXPECT_EQ(toggle.group(), list->getComponent<ToggleGroup>());

  // This clones a live object, not a template. The graphic lies inside the copied row and must
  // point to the new child, while the group lies outside it and must stay the same object.
  SceneObject* second = instantiate(*row, list);  // a row added as a list does
  const Toggle& copy = *second->getComponent<Toggle>();
  EXPECT_EQ(copy.graphic(), second->child(0)->getComponent<Image>()) << "the clone's own check mark";
  EXPECT_EQ(copy.group(), list->getComponent<ToggleGroup>()) << "the group outside the row is kept";
}

}  // namespace
}  // namespace kiosa::ui::test
