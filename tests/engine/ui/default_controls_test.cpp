// Controls made from code: their names, placements, sizes and colours.

#include <gtest/gtest.h>

#include "engine/ui/default_controls.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class DefaultControls : public UiFixture {
 protected:
  // At 400 by 300 the parent differs from the fixed sizes of the image and the text, so a panel of
  // 400 by 300 can only have taken its size from here.
  SceneObject* Parent() { return node("Parent", canvasObject, {0, 0, 400, 300}); }
};

TEST_F(DefaultControls, ImageTextAndPanelHaveTheDefaultFigures) {
  SceneObject* parent = Parent();
  struct Case {
    const char* name;
    SceneObject* made;
    Vec2 size;
    Color color;
  };
  Image& image = createDefaultImage(parent);
  Text& text = createDefaultText(parent, "hello");
  Image& panel = createDefaultPanel(parent);
  const Case cases[] = {
      {"Image", &image.gameObject(), {100, 100}, {1, 1, 1, 1}},
      {"Text", &text.gameObject(), {160, 30}, {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}},
      {"Panel", &panel.gameObject(), {400, 300}, {1, 1, 1, 100 / 255.0f}},
  };
  // The three controls share one loop because they agree on parent, pivot and position. Only the
  // name, size and colour come from the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.made->name(), c.name);
    EXPECT_EQ(c.made->parent(), parent);
    const RectTransform& rect = rectOf(c.made);
    EXPECT_EQ(rect.rect().size(), c.size);
    EXPECT_EQ(rect.pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 0})) << "centred on the parent";
    // Asking for the base Graphic lets the same check serve both Image and Text.
    EXPECT_EQ(c.made->getComponent<Graphic>()->color(), c.color);
  }
  EXPECT_FALSE(image.sprite()) << "no sprite";
  EXPECT_EQ(text.text(), "hello");
  EXPECT_EQ(text.font(), kDefaultFontName);
  EXPECT_EQ(text.fontSize(), 14);
  EXPECT_EQ(text.alignment(), TextAnchor::UpperLeft);
  // Anchors from (0,0) to (1,1) tie the panel to its parent's edges, which is where the 400 by 300
  // in the table comes from.
  EXPECT_EQ(rectOf(&panel.gameObject()).anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rectOf(&panel.gameObject()).anchorMax(), (Vec2{1, 1}));
}

TEST_F(DefaultControls, AStretchedNodeFollowsItsParentsSize) {
  SceneObject* parent = Parent();
  Text& text = createDefaultText(parent);
  stretchOverParent(text.gameObject());
  EXPECT_EQ(rectOf(&text.gameObject()).rect().size(), (Vec2{400, 300}));
  // No frame runs between this resize and the next check, so the stretched child has to follow its
  // parent at once.
  rectOf(parent).setSizeDelta({200, 50});
  EXPECT_EQ(rectOf(&text.gameObject()).rect().size(), (Vec2{200, 50}));
}

}  // namespace
}  // namespace kiosa::ui::test
