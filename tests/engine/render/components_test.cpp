// The render components as content authors them, and which of them a frame uses.

#include <gmock/gmock.h>

#include "engine/render/register_types.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/json_codec.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

// Authors render components through the registry and JSON or through their setters, then checks
// what reaches the frame renderer. Enabled components feed shared state: mesh renderers and lights
// enter the scene's lists, and scene settings are written into the player's `renderSettings()`.
// `rasterSettings` and `rasterFog` then turn that state into the rasteriser's own form. Whether a
// component is enabled, and its object active, decides if it takes part, so the tests toggle these
// between checks. The fog cases need no component and run from a parameter table.
class Components : public RenderFixture {
 protected:
  Components() {
    rt::registerTypes(registry);
    render::registerTypes(registry);
  }
  /// Sets the members named in `json` on a registered object, as a template's reader does.
  template <class T>
  void read(T& object, std::string_view json) {
    rt::JsonContext ctx{registry};
    rt::readObject(rt::parseJson(json), registry.ref(&object), ctx);
  }
  // Returns the members as JSON text by way of the same registry that `read` uses, with a fresh
  // context for the call.
  template <class T>
  std::string write(T& object) {
    rt::JsonContext ctx{registry};
    return rt::writeJson(rt::writeObject(registry.ref(&object), ctx));
  }
  rt::Registry registry;
};

// `addTo` finds the class by its registered name and returns a plain `Component`, so the casts
// hold only while that name stays bound to that class. Enums are stored in JSON as their numbers:
// lighting 1 reads as `Flat`, blend 2 as `Additive` and fogMode 0 as `Linear`.
TEST_F(Components, TemplatesAddThemByClassNameAndSetThemFromJson) {
  SceneObject* o = SceneObject::create("Block");
  registry.get("kiosa.render.MeshFilter").addTo(*o);
  auto& renderer = static_cast<MeshRenderer&>(registry.get("kiosa.render.MeshRenderer").addTo(*o));
  read(*o->getComponent<MeshFilter>(), R"({"mesh": "Sphere"})");
  read(renderer, R"({"color": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "texture": "skins/stone",
                     "lighting": 1, "blend": 2, "doubleSided": true, "enabled": false})");
  EXPECT_EQ(o->getComponent<MeshFilter>()->meshName(), "Sphere");
  EXPECT_EQ(renderer.color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(renderer.texture(), "skins/stone");
  EXPECT_EQ(renderer.lighting(), Lighting::Flat);
  EXPECT_EQ(renderer.blend(), raster::BlendMode::Additive);
  EXPECT_TRUE(renderer.doubleSided());
  EXPECT_FALSE(renderer.enabled());
  // Reading `enabled: false` must do what `setEnabled(false)` does, not just store the flag, or
  // the renderer would stay in the list it joined when added.
  EXPECT_TRUE(scene().members<MeshRenderer>().items().empty()) << "a disabled renderer is not listed";

  auto& settings = static_cast<SceneRenderSettings&>(registry.get("kiosa.render.SceneRenderSettings").addTo(*o));
  read(settings, R"({"fog": true, "fogMode": 0, "fogDensity": 0.5, "skyboxMaterial": "skies/dawn"})");
  EXPECT_EQ(settings.fogMode(), FogMode::Linear);
  EXPECT_THAT(write(settings), ::testing::HasSubstr(R"("fogDensity":0.5)"));
  Component& light = registry.get("kiosa.render.Light").addTo(*o);
  EXPECT_EQ(&light, o->getComponent<Light>());
}

TEST_F(Components, EnabledSceneSettingsWriteThePlayersSettingsAndOnlyThen) {
  SceneObject* prototype = SceneObject::create("Prototype");
  // Inactive before the component is added, so the setters below change just the component's own
  // values.
  prototype->setActive(false);
  auto* authored = prototype->addComponent<SceneRenderSettings>();
  authored->setSkyColor({1, 0, 0, 1});
  authored->setFog(true);
  EXPECT_FALSE(renderSettings().fog) << "an inactive component writes nothing";

  // Activation writes the values that were set while inactive, so no setter has to be called
  // again.
  prototype->setActive(true);
  EXPECT_TRUE(renderSettings().fog);
  EXPECT_EQ(renderSettings().skyColor, (Color{1, 0, 0, 1}));
  renderSettings().fogColor = {0, 1, 0, 1};  // game code changes the settings directly
  authored->setFogDensity(0.2f);             // and an enabled component writes its change
  EXPECT_FLOAT_EQ(renderSettings().fogDensity, 0.2f);
  // The green survives because the setter passes on its own value alone. Had it written the whole
  // component, the authored fog colour would have replaced it.
  EXPECT_EQ(renderSettings().fogColor, (Color{0, 1, 0, 1}));
  authored->setEnabled(false);
  authored->setSkyColor({0, 0, 1, 1});
  // Still red: a disabled component neither writes its new blue nor takes back what it wrote
  // before.
  EXPECT_EQ(renderSettings().skyColor, (Color{1, 0, 0, 1}));
}

TEST_F(Components, SceneSettingsStartWithTheDefaultsOfThePlayersSettings) {
  const kiosa::RenderSettings& defaults = renderSettings();
  SceneObject* o = SceneObject::create("Settings");
  // Must come before `addComponent`. An active component would write its values into the settings,
  // and since `defaults` refers to those live settings, the comparisons would then hold whatever
  // the component started with.
  o->setActive(false);
  const auto* s = o->addComponent<SceneRenderSettings>();
  EXPECT_EQ(s->fog(), defaults.fog);
  EXPECT_EQ(s->fogColor(), defaults.fogColor);
  EXPECT_EQ(s->fogMode(), defaults.fogMode);
  EXPECT_EQ(s->fogDensity(), defaults.fogDensity);
  EXPECT_EQ(s->fogStartDistance(), defaults.fogStartDistance);
  EXPECT_EQ(s->fogEndDistance(), defaults.fogEndDistance);
  EXPECT_EQ(s->ambientLight(), defaults.ambientLight);
  EXPECT_EQ(s->skyboxMaterial(), defaults.skyboxMaterial);
  EXPECT_EQ(s->skyColor(), defaults.skyColor);
}

// Intensity decides, and a tie goes to the light enabled first: of 0.5, 2 and 2 the second light
// wins. Taking it out leaves its equal, and taking that out leaves the 0.5 one.
TEST_F(Components, TheMostIntenseEnabledLightLightsTheScene) {
  Light* dim = light({90, 0, 0}, Color::white(), 0.5f);
  Light* bright = light({0, 0, 0}, {1, 0.5f, 0.25f, 1}, 2);
  Light* later = light({45, 0, 0}, Color::white(), 2);  // as bright, but enabled later
  EXPECT_EQ(scene().mainLight(), bright);
  const raster::RenderSettings r = rasterSettings(renderSettings(), scene().mainLight());
  // The colour is passed on as set, not multiplied by the intensity of 2.
  EXPECT_EQ(r.light.color, (Color{1, 0.5f, 0.25f, 1}));
  // Zero Euler angles leave the forward axis at +z, so z is 1.
  EXPECT_NEAR(r.light.direction.z, 1, 1e-6f) << "along the light's forward axis";
  bright->setEnabled(false);
  EXPECT_EQ(scene().mainLight(), later);
  // Deactivating the object takes its light out just as disabling the component does.
  later->gameObject().setActive(false);
  EXPECT_EQ(scene().mainLight(), dim);
  EXPECT_FALSE(rasterSettings(renderSettings(), nullptr).light.enabled) << "no light: ambient only";
}

struct FogCase {
  const char* name;
  FogMode mode;
  float density, start, end;
  // When false, the test leaves the ramp's start and end unchecked.
  bool enabled;
  float expectStart, expectEnd;
};

class FogModes : public RenderFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogModes, BecomeTheRasterisersLinearRamp) {
  const FogCase& c = GetParam();
  kiosa::RenderSettings& s = renderSettings();
  s.fog = true;
  s.fogMode = c.mode;
  s.fogDensity = c.density;
  s.fogStartDistance = c.start;
  s.fogEndDistance = c.end;
  const raster::Fog f = rasterFog(s);
  EXPECT_EQ(f.enabled, c.enabled);
  if (c.enabled) {
    EXPECT_FLOAT_EQ(f.start, c.expectStart);
    // The table's ends are rounded to three decimals, which sets this tolerance.
    EXPECT_NEAR(f.end, c.expectEnd, 1e-3f);
  }
}

// Linear fog keeps its distances. The exponential modes start at 0 and end where 5% of the surface
// colour is left: exp(-0.1 * 29.957) is about 0.05, and for the squared mode (0.1 * 17.308)^2 is
// about 2.996, which gives the same 5%. With density 0 that point is never reached, so fog is
// expected to be off.
INSTANTIATE_TEST_SUITE_P(Cases, FogModes,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear, 0, 5, 40, true, 5, 40},
                                           FogCase{"Exponential", FogMode::Exponential, 0.1f, 0, 0, true, 0, 29.957f},
                                           FogCase{"Squared", FogMode::ExponentialSquared, 0.1f, 0, 0, true, 0, 17.308f},
                                           FogCase{"NoDensity", FogMode::Exponential, 0, 0, 0, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiosa::render::test
