// The 3D text: plain data, and while a frame renderer draws, a label at the main camera's screen
// point of its object, sized by depth, hidden behind the camera, while disabled and when gone.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/camera.h"
#include "engine/render/text_3d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

// Places 3D texts in front of a camera at the origin and checks the UI label each one gets when a
// frame is drawn. The text component holds the data, and its label is made, moved, resized or
// removed during a frame, so each change is followed by `frame()` before the label is read. The
// camera is tagged because `Camera::main()` supplies the screen point.
class Text3DTest : public RenderFixture {
 protected:
  Text3DTest() : RenderFixture(200, 400) {
    SceneObject* eye = SceneObject::create("MainCamera");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>();
  }
  Text3D& label(Vec3 at, std::string text) {
    SceneObject* o = SceneObject::create("enemy");
    o->transform().setPosition(at);
    auto* t = o->addComponent<Text3D>();
    t->setText(std::move(text));
    t->setCharacterSize(0.5f);
    return *t;
  }
};

TEST_F(Text3DTest, ALabelStandsAtTheScreenPointSizedByDepth) {
  Text3D& near = label({0, 0, 5}, "12");
  Text3D& far = label({1, 0, 10}, "7");
  frame();
  ASSERT_NE(near.label(), nullptr);
  ASSERT_NE(far.label(), nullptr);
  EXPECT_EQ(near.label()->text(), "12");
  // Pixels per world unit at depth 1 for a 60 degree view on a screen 400 high: about 346.4. A
  // character size of 0.5 gives 34.6, so 35, at depth 5 and 17 at depth 10. Scaled by 3 it gives
  // 52.
  const float perUnit = 400.0f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  EXPECT_EQ(near.label()->fontSize(), static_cast<int>(std::lround(0.5f * perUnit / 5)));
  EXPECT_EQ(far.label()->fontSize(), static_cast<int>(std::lround(0.5f * perUnit / 10)));
  const Vec3 screen = Camera::main()->worldToScreenPoint({1, 0, 10});
  auto& rect = static_cast<ui::RectTransform&>(far.label()->gameObject().transform());
  // The screen point is used unchanged as the label's anchored position.
  EXPECT_EQ(rect.anchoredPosition(), (Vec2{screen.x, screen.y}));

  far.gameObject().transform().setLocalScale({3, 3, 3});
  far.setText("70");
  frame();
  EXPECT_EQ(far.label()->text(), "70");
  EXPECT_EQ(far.label()->fontSize(), static_cast<int>(std::lround(1.5f * perUnit / 10))) << "the object's scale counts";
}

TEST_F(Text3DTest, NoLabelBehindTheCameraWhenEmptyDisabledGoneOrNotDrawing) {
  Text3D& behind = label({0, 0, -5}, "3");
  Text3D& empty = label({0, 0, 5}, "");
  Text3D& shown = label({0, 0, 6}, "4");
  frame();
  EXPECT_EQ(behind.label(), nullptr);
  EXPECT_EQ(empty.label(), nullptr);
  ASSERT_NE(shown.label(), nullptr);

  shown.setEnabled(false);
  frame();
  EXPECT_EQ(shown.label(), nullptr);
  shown.setEnabled(true);
  frame();
  ASSERT_NE(shown.label(), nullptr);
  // Taken while the label exists, so its end can be checked after the text that owns it is gone.
  Handle<SceneObject> drawn(&shown.label()->gameObject());

  // Turning the renderer off removes the label but leaves the text itself untouched.
  renderer->setEnabled(false);
  frame();
  EXPECT_EQ(shown.label(), nullptr) << "nothing is drawn: the text is data only";
  EXPECT_EQ(shown.text(), "4");

  renderer->setEnabled(true);
  frame();
  destroy(&shown.gameObject());
  // The label is checked after one more frame, which lets the destruction take effect.
  frame();
  EXPECT_FALSE(drawn.alive()) << "the label goes with its text";
}

}  // namespace
}  // namespace kiosa::render::test
