/*
 * Checks that UI components can be created, read and written through the type registry by name
 * alone, and that their values survive a trip through JSON. Each test fills its own registry, acts
 * on a component through class information or JSON, and then reads the result through the
 * component's ordinary getters.
 */
#include <gtest/gtest.h>

#include "engine/rt/class_builder.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class UiTypes : public UiFixture {
 protected:
  UiTypes() {
    rt::registerTypes(registry);
    ui::registerTypes(registry);
  }
  rt::Registry registry;
};

TEST_F(UiTypes, ComponentsAreAddedByNameAndTheirValuesSetByName) {
  SceneObject* o = node("label", canvasObject);
  const rt::ClassInfo& cls = registry.get("kiosa.ui.Text");
  EXPECT_TRUE(cls.derivesFrom(registry.get("kiosa.ui.Graphic")));
  Component& c = cls.addTo(*o);
  // The registry returns only the base type, so the cast proves that the right class was made. The
  // assertion stops the test before a null pointer is used.
  auto* text = dynamic_cast<Text*>(&c);
  ASSERT_NE(text, nullptr);
  const rt::ObjectRef ref = registry.ref(text);
  cls.findMember("text")->set(ref, rt::Value("hello"));
  cls.findMember("fontSize")->set(ref, rt::Value(22));
  // Enum members are passed as their integer value, both here and in the JSON test.
  cls.findMember("alignment")->set(ref, rt::Value(static_cast<int>(TextAnchor::MiddleCenter)));
  cls.findMember("raycastTarget")->set(ref, rt::Value(false));
  EXPECT_EQ(text->text(), "hello");
  EXPECT_EQ(text->fontSize(), 22);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->raycastTarget());
  // Never set in this test, so the member must read back the component's default.
  EXPECT_EQ(cls.findMember("font")->get(ref).as<std::string>(), "Arial.ttf");
}

TEST_F(UiTypes, AuthoredValuesMapToAndFromJson) {
  SceneObject* o = node("img", canvasObject);
  auto* img = o->addComponent<Image>();
  img->setFillAmount(0.25f);
  img->setColor({1, 0, 0, 1});
  const rt::Json j = rt::objectToJson(registry, registry.ref(img));
  EXPECT_FLOAT_EQ(j.at("fillAmount").get<float>(), 0.25f);
  // Starts from the full output and alters two values, so the colour set earlier must come back
  // unchanged through the JSON.
  rt::Json changed = j;
  changed["fillAmount"] = 0.75f;
  changed["type"] = static_cast<int>(ImageType::Filled);
  rt::objectFromJson(registry, changed, registry.ref(img));
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
  EXPECT_EQ(img->type(), ImageType::Filled);
  EXPECT_EQ(img->color(), (Color{1, 0, 0, 1}));
}

TEST_F(UiTypes, TheTransformIsNotAddableAsAComponent) {
  SceneObject* o = node("n", canvasObject);
  // The type can be looked up like the others, but adding it to an object must raise a registry
  // error.
  EXPECT_THROW(registry.get("kiosa.ui.RectTransform").addTo(*o), rt::RegistryError);
}

}  // namespace
}  // namespace kiosa::ui::test
