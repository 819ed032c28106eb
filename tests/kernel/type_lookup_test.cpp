/*
 * Checks finding registered classes and members by their names in text, and two helpers for
 * comparing versions and creating lasting objects. TAssembly keeps a running count of its
 * searches, and the tests take differences of it to tell a cached answer from a new search. The
 * double of the ads module serves as the target for calls by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "kernel/reflection/t_func.h"
#include "kernel_fixture.h"

namespace Zun {

class GameThing {};

namespace {

class TypeLookupTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // Registered without the "Zun." prefix, to show that a name outside the framework is found as
    // it stands.
    kiosa::rt::registry().add<GameThing>("game_thing").constructible();
  }
};

TEST_F(TypeLookupTest, FindsFrameworkClassesByPlainOrFullNameAndCachesTheHit) {
  const int before = TAssembly::SearchCount();
  const kiosa::rt::ClassInfo* ads = TAssembly::GetType("AdsCommon");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->fullName(), "Zun.AdsCommon");
  EXPECT_EQ(TAssembly::SearchCount() - before, 2);  // the plain name, then "Zun." and the name
  EXPECT_EQ(TAssembly::GetType("AdsCommon"), ads);
  EXPECT_EQ(TAssembly::GetType("Zun.AdsCommon"), ads);  // found under its cache entry
  // Still two: neither the plain nor the full name cost another search.
  EXPECT_EQ(TAssembly::SearchCount() - before, 2);
  EXPECT_EQ(TAssembly::GetType("game_thing")->fullName(), "game_thing");
}

TEST_F(TypeLookupTest, AMissIsNotCachedAndAClearForgetsTheHits) {
  const int before = TAssembly::SearchCount();
  EXPECT_EQ(TAssembly::GetType("NoSuchClass"), nullptr);
  EXPECT_EQ(TAssembly::GetType("NoSuchClass"), nullptr);
  // Two lookups of two searches each. Since a miss is not remembered, a class registered later can
  // still be found.
  EXPECT_EQ(TAssembly::SearchCount() - before, 4);
  TAssembly::GetType("AdsCommon");
  TAssembly::Clear();
  const int afterClear = TAssembly::SearchCount();
  TAssembly::GetType("AdsCommon");
  // The hit from before the clear is gone, so both searches are made again.
  EXPECT_EQ(TAssembly::SearchCount() - afterClear, 2);
  try {
    TAssembly::GetType("");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Type name is invalid.");
  }
}

TEST_F(TypeLookupTest, InvokesMethodsAndReadsPropertiesByName) {
  auto* ads = ModuleEntry::GetModuleInternal<Testing::AdsDouble>();
  kiosa::rt::ObjectRef ref = kiosa::rt::registry().ref(ads);
  // Both calls get the same arguments, so the count of 1 is the one just added.
  const kiosa::rt::Value add[] = {true, false};
  TAssembly::InvokeMethod("AdsCommon", "AddAdsCount", ref, add);
  kiosa::rt::Value count = TAssembly::InvokeMethod("AdsCommon", "GetAdsCount", ref, add);
  EXPECT_EQ(count.as<int32_t>(), 1);
  // An unknown class gives an empty value, whereas arguments that do not fit, or an unknown
  // property, throw.
  EXPECT_TRUE(TAssembly::InvokeMethod("Nowhere", "x", ref, {}).empty());
  const kiosa::rt::Value wrong[] = {"text"};
  EXPECT_THROW(TAssembly::InvokeMethod("AdsCommon", "GetAdsCount", ref, wrong), kiosa::rt::InvocationError);
  auto data = std::make_shared<Testing::AdsDouble::Counts>();
  data->iRewardAds = 4;
  kiosa::rt::Value boxed = kiosa::rt::registry().box(data);
  EXPECT_EQ(TAssembly::InvokeProperty("AdsCommon.AdsLocalData", "iRewardAds", kiosa::rt::registry().ref(boxed))
                .as<int32_t>(),
            4);
  EXPECT_THROW(TAssembly::InvokeProperty("AdsCommon.AdsLocalData", "nope", kiosa::rt::registry().ref(boxed)),
               Exception);
}

TEST_F(TypeLookupTest, VersionsCompareByNumericParts) {
  struct Case {
    const char* current;
    const char* next;
    int expected;
  };
  // Parts are compared as numbers, so 1.2 is below 1.10. Missing parts count as zero, which makes
  // 1.0 equal to 1.0.0, and so does a part that is not a number, as in 1.x. A minus sign is read,
  // so -3 is below 0.
  const Case cases[] = {
      {"1.2", "1.10", -1}, {"1.0", "1.0", 0},     {"2.0", "1.0.0", 1}, {"1.0", "1.0.0", 0},
      {"", "1", -1},       {"1", "", 1},          {"1.x", "1.0", 0},   {"10.1", "9.9", 1},
      {"1.0.1", "1.0", 1}, {"0.-3", "0.0", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TFunc::VersionCompare(c.current, c.next), c.expected) << c.current << " vs " << c.next;
}

TEST_F(TypeLookupTest, FrameworkObjectsHangUnderTheManager) {
  zun::Init(nullptr);
  ZunManager* manager = zun::instance();
  auto* debug = ModuleEntry::GetModuleInternal<Testing::FakeDebug>();
  ASSERT_NE(debug->canvas, nullptr);
  EXPECT_EQ(debug->canvas->parent(), &manager->gameObject());
  kiosa::Component& added = TFunc::DontDestroyCreate(kiosa::rt::registry().get("Zun.ZunManager"), "C_Second");
  EXPECT_EQ(added.gameObject().scene(), &player.world().persistentScene());
  // The one child is the debug canvas: the second component's object is in the persistent scene,
  // but not under the manager.
  EXPECT_EQ(manager->gameObject().childCount(), 1);
}

}  // namespace
}  // namespace Zun
