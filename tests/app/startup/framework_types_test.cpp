// Registering the framework's classes twice, or a layer again after the framework, leaves the
// registry as the first registration made it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/framework_types.h"
#include "debugpanel/register_debugpanel_types.h"
#include "engine/anim/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/rt/registry.h"
#include "engine/ui/register_types.h"
#include "ui/window/register_window_types.h"

namespace Zun::Testing {
namespace {

// Names come in the order of the registry's own list, so comparing two results finds a changed
// order or a duplicate as well as a missing class.
std::vector<std::string> ClassNames(const kiosa::rt::Registry& r) {
  std::vector<std::string> names;
  for (const kiosa::rt::ClassInfo* c : r.all()) names.push_back(c->fullName());
  return names;
}

TEST(FrameworkTypes, RegisteringTwiceLeavesRegisteredClassesAlone) {
  kiosa::rt::Registry r;
  registerFrameworkTypes(r);
  const std::vector<std::string> first = ClassNames(r);
  // The pointer is kept to compare identity later: a class replaced by a new one of the same name
  // would pass the comparison of names but not this one.
  const kiosa::rt::ClassInfo* window = r.find("Zun.WindowCommon");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(r.find("kiosa.Camera"), nullptr) << "the engine's components are registered";
  ASSERT_NE(r.find("Zun.LanguageComp"), nullptr);

  // The whole set is registered again first, then the variant without windows, then single layers.
  // None may throw, and the checks after them show that none added or replaced a class.
  EXPECT_NO_THROW(registerFrameworkTypes(r));
  EXPECT_NO_THROW(registerFrameworkTypesWithoutWindows(r));
  EXPECT_NO_THROW(registerWindowTypes(r));
  EXPECT_NO_THROW(registerDebugPanelTypes(r));
  EXPECT_NO_THROW(kiosa::rt::registerTypes(r));
  EXPECT_NO_THROW(kiosa::registerResourceTypes(r));
  EXPECT_NO_THROW(kiosa::registerPhysicsTypes(r));
  EXPECT_NO_THROW(kiosa::registerAnimationTypes(r));
  EXPECT_NO_THROW(kiosa::ui::registerTypes(r));
  EXPECT_EQ(ClassNames(r), first);
  EXPECT_EQ(r.find("Zun.WindowCommon"), window) << "the first registration's class stays";
}

TEST(FrameworkTypes, AnEngineLayerRegisteredFirstIsLeftAlone) {
  // A registry local to the test is used, so nothing here depends on the process-wide one.
  kiosa::rt::Registry r;
  kiosa::rt::registerTypes(r);  // as an executable that registers the engine's types itself
  kiosa::ui::registerTypes(r);
  const kiosa::rt::ClassInfo* image = r.find("kiosa.ui.Image");
  ASSERT_NE(image, nullptr);
  EXPECT_NO_THROW(registerFrameworkTypes(r));
  // The engine's class keeps its address although the framework registration covers that layer
  // too, and the framework's own classes are still added.
  EXPECT_EQ(r.find("kiosa.ui.Image"), image);
  EXPECT_NE(r.find("Zun.WindowCommon"), nullptr);
}

}  // namespace
}  // namespace Zun::Testing
