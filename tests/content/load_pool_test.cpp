// The asset pool through the synchronous loads: keys by kind and path, borrows, pinning, folder
// arrays that share assets with single loads, sub-asset lookups, giving assets back.

#include <gtest/gtest.h>

#include "content/load/asset_array.h"
#include "engine/resources/object_template.h"
#include "kernel/log/dev_log_switch.h"
#include "tests/content/content_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

using kiosa::AssetKind;
using kiosa::Handle;

// Fixture for synchronous loads. The config folder holds two text assets, and the sheet image can
// be loaded as a texture or as sprites, which gives one path several pool entries.
class LoadPool : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    content.write("config/a.json", R"({"a": 1})");
    content.write("config/b.txt", "b");
    // The image is 16 by 8, so the two 8 by 8 sprite rectangles below cover it side by side.
    content.write("img/sheet.png", kiosa::test::makePng(16, 8));
    content.write("img/sheet.sprite.json",
                  R"({"sprites": [{"name": "btn_yes", "rect": [0, 0, 8, 8]}, {"name": "btn_no", "rect": [8, 0, 8, 8]}]})");
    content.write("prefab/Empty.prefab.json", R"({"root": {"name": "Empty"}})");
    load = &StartLoading();
  }
  LoadCommon* load = nullptr;
};

TEST_F(LoadPool, OnePathAndKindIsOneEntryWithOneBorrowPerLoad) {
  Handle<kiosa::TextAsset> first = load->LoadAsset<kiosa::TextAsset>("config/a");
  Handle<kiosa::Asset> any = load->LoadAsset("config/a");
  ASSERT_TRUE(first);
  EXPECT_EQ(any, Handle<kiosa::Asset>(first)) << "a load of no kind answers from the entry of the kind the path holds";
  EXPECT_EQ(resources().timesRead("config/a"), 1);
  EXPECT_EQ(load->BorrowCount(first), 2);

  // Both handles lead to the same entry, so either of them gives back one of its two borrows.
  load->UnloadAsset(first);
  load->UnloadAsset(any);
  EXPECT_EQ(load->BorrowCount(first), 0);
  EXPECT_TRUE(load->IsPooled("config/a", AssetKind::Text)) << "an unused asset stays until the pool must shrink";
  EXPECT_TRUE(first.alive());
}

TEST_F(LoadPool, AnotherKindOfThePathIsAnEntryOfItsOwnAndEachBorrowGoesBackOnce) {
  // Entries are keyed by kind and path together, so each of the two loads starts an entry with a
  // single borrow, and giving one back leaves the other's count alone.
  Handle<kiosa::TextureAsset> texture = load->LoadAsset<kiosa::TextureAsset>("img/sheet");
  Handle<kiosa::Sprite> sprite = load->LoadAsset<kiosa::Sprite>("img/sheet");
  ASSERT_TRUE(texture);
  ASSERT_TRUE(sprite) << "the sprite kind is not answered with the pooled texture";
  EXPECT_EQ(load->BorrowCount(texture), 1);
  EXPECT_EQ(load->BorrowCount(sprite), 1);
  load->UnloadAsset(sprite);
  load->UnloadAsset(texture);
  EXPECT_EQ(load->BorrowCount(texture), 0);
  EXPECT_EQ(load->BorrowCount(sprite), 0);
}

TEST_F(LoadPool, MissingAssetRegistersNothingAndLogsNothing) {
  // A missing asset is a null handle and no log line here, whereas an asynchronous request for one
  // logs an error.
  EXPECT_FALSE(load->LoadAsset<kiosa::TextAsset>("config/none"));
  EXPECT_FALSE(load->IsPooled("config/none", AssetKind::Text));
  EXPECT_TRUE(Lines("config/none").empty());
}

TEST_F(LoadPool, PinnedAssetSurvivesReleasePassesAndReleasableOnesGo) {
  Handle<kiosa::TextAsset> pinned = load->LoadAsset<kiosa::TextAsset>("config/a", false);
  Handle<kiosa::TextAsset> loose = load->LoadAsset<kiosa::TextAsset>("config/b", true);
  // Both borrows go back before the release pass, so that pinning is the only difference between
  // the two assets.
  load->UnloadAsset(pinned);
  load->UnloadAsset(loose);
  load->AssetPool()->ReleaseAllUnused();
  EXPECT_TRUE(pinned.alive());
  EXPECT_TRUE(load->IsPooled("config/a", AssetKind::Text));
  EXPECT_FALSE(loose.alive()) << "a released wrapper unloads its asset from memory";
  EXPECT_FALSE(load->IsPooled("config/b", AssetKind::Text));
}

TEST_F(LoadPool, OverCapacityTheLeastRecentlyUsedUnusedAssetGoesFirst) {
  // Room for one unused or borrowed asset; the second load goes over it, which the pool tolerates
  // while both are borrowed.
  load->SetAssetPool_Capacity(1);
  Handle<kiosa::TextAsset> a = load->LoadAsset<kiosa::TextAsset>("config/a");
  // Moves the clock between the loads, so that the two assets have different times of last use.
  clockMs += 1000;
  Handle<kiosa::TextAsset> b = load->LoadAsset<kiosa::TextAsset>("config/b");
  EXPECT_TRUE(a.alive() && b.alive()) << "borrowed assets are never released";
  // Giving the asset back is enough: the pool is over capacity and drops it within this call,
  // without a release pass.
  load->UnloadAsset(a);
  EXPECT_FALSE(a.alive());
  EXPECT_TRUE(b.alive());
}

TEST_F(LoadPool, TemplatesStayLoadedWhenTheirWrapperGoes) {
  Handle<kiosa::ObjectTemplate> empty = load->LoadAsset<kiosa::ObjectTemplate>("prefab/Empty");
  ASSERT_TRUE(empty);
  load->UnloadAsset(empty);
  // The entry leaves the pool like any other unused one, but the template itself is not unloaded,
  // unlike the text asset in the pinning test.
  load->AssetPool()->ReleaseAllUnused();
  EXPECT_FALSE(load->IsPooled("prefab/Empty", AssetKind::Template));
  EXPECT_TRUE(empty.alive());
}

TEST_F(LoadPool, FolderLoadIsOneBorrowOfItsArrayAndSharedAssetsOutliveIt) {
  Handle<kiosa::TextAsset> single = load->LoadAsset<kiosa::TextAsset>("config/a");
  std::vector<Handle<kiosa::TextAsset>> folder = load->LoadAssets<kiosa::TextAsset>("config");
  ASSERT_EQ(folder.size(), 2u);
  EXPECT_EQ(folder[0], single) << "sorted by path; the engine's one asset";
  // The last argument selects the folder's entry instead of a single asset's. One folder load is
  // one borrow, however many elements the array has.
  EXPECT_EQ(load->BorrowCount("config", AssetKind::Text, true), 1);
  EXPECT_EQ(load->LoadAssets<kiosa::TextAsset>("config").size(), 2u);
  EXPECT_EQ(load->BorrowCount("config", AssetKind::Text, true), 2);

  // Give the folder back twice and let the pool drop it: the asset still borrowed alone stays.
  const ObjectTarget array = load->PooledTarget("config", AssetKind::Text, true);
  ASSERT_TRUE(array.as<AssetArray>());
  // The array goes back once as a target and once wrapped in a payload; both forms find the same
  // entry, taking its borrows from 2 to 0.
  load->UnloadAsset(array);
  load->UnloadAsset(Payload(array));
  // Releasing the array unloads config/b, which nothing else holds. config/a has an entry of its
  // own, still with one borrow: the folder loads never added to it.
  load->AssetPool()->ReleaseAllUnused();
  EXPECT_TRUE(single.alive());
  EXPECT_FALSE(folder[1].alive());
  EXPECT_EQ(load->BorrowCount(single), 1);
}

TEST_F(LoadPool, FolderReleaseStopsAtItsFirstTemplate) {
  content.write("mixed/a.prefab.json", R"({"root": {"name": "A"}})");
  content.write("mixed/b.json", "{}");
  // Sorted by path, the template comes first, so the release stops at once and never reaches the
  // text asset behind it, which it would otherwise unload.
  std::vector<Handle<kiosa::Asset>> mixed = load->LoadAssets<kiosa::Asset>("mixed");
  ASSERT_EQ(mixed.size(), 2u);
  ASSERT_TRUE(mixed[0].as<kiosa::ObjectTemplate>());
  load->UnloadAsset(load->PooledTarget("mixed", AssetKind::Any, true));
  load->AssetPool()->ReleaseAllUnused();
  EXPECT_FALSE(load->IsPooled("mixed", AssetKind::Any, true));
  EXPECT_TRUE(mixed[0].alive());
  EXPECT_TRUE(mixed[1].alive()) << "the elements after the first template stay loaded";
}

TEST_F(LoadPool, EmptyFolderGivesAnEmptyArrayThatIsPooledToo) {
  content.mkdir("empty");
  EXPECT_TRUE(load->LoadAssets<kiosa::TextAsset>("empty").empty());
  // The empty result gets an entry too, under the folder key.
  EXPECT_TRUE(load->IsPooled("empty", AssetKind::Text, true));
}

TEST_F(LoadPool, SubAssetLookupsLeaveNoBorrowOfTheirFolder) {
  // The lookup pools all sprites of the path as a folder entry and picks one by name. It gives its
  // borrow of that entry back, so the count is 0 and the pool may drop the entry later.
  Handle<kiosa::Sprite> no = load->LoadAsset<kiosa::Sprite>("img/sheet", "btn_no");
  Handle<kiosa::Sprite> again = load->LoadAsset<kiosa::Sprite>("img/sheet", "btn_no");
  ASSERT_TRUE(no);
  EXPECT_EQ(no->name(), "btn_no");
  EXPECT_EQ(again, no);
  EXPECT_TRUE(load->IsPooled("img/sheet", AssetKind::Sprite, true));
  EXPECT_EQ(load->BorrowCount("img/sheet", AssetKind::Sprite, true), 0);

  // An unknown name gives a null handle and one error line, and the borrow is given back on this
  // way out too.
  EXPECT_FALSE(load->LoadAsset<kiosa::Sprite>("img/sheet", "nope"));
  EXPECT_EQ(Lines("[zun.error] LoadCommon LoadAsset Fail --- T:kiosa.Sprite subName:nope-- path:img/sheet").size(),
            1u);
  EXPECT_EQ(load->BorrowCount("img/sheet", AssetKind::Sprite, true), 0);
}

TEST_F(LoadPool, GivingBackWhatThePoolDoesNotHold) {
  DevLogSwitch::Set(true);
  EXPECT_EQ(RaisedMessage([&] { load->UnloadAsset(Handle<kiosa::Object>()); }), "Asset is invalid.");
  EXPECT_EQ(RaisedMessage([&] { load->UnloadAsset(Payload()); }), "Asset is invalid.");
  // Loaded straight from the engine, so the asset is valid but has no pool entry. Giving it back
  // is logged, not raised.
  Handle<kiosa::TextAsset> direct = resources().load<kiosa::TextAsset>("config/b");
  load->UnloadAsset(direct);
  EXPECT_EQ(Lines("UnloadAsset Fail --- asset:#").size(), 1u);
  // An empty message means that nothing was raised: a payload holding a number is not empty, so it
  // is only logged, with its type's name.
  EXPECT_EQ(RaisedMessage([&] { load->UnloadAsset(Payload(1)); }), "");
  EXPECT_EQ(Lines("UnloadAsset Fail --- asset:int no in _dAssetPool").size(), 1u);
}

TEST_F(LoadPool, SceneNames) {
  struct Case {
    const char* address;
    const char* name;
    const char* error;  // "" for none
  };
  // The name is what follows the last slash, minus one ".kiosa" ending. The ending stays when
  // nothing would be left without it, as in "a/.kiosa", and only one is cut, so "x.kiosa.kiosa"
  // gives "x.kiosa". An address with nothing after the slash gives an empty name and an error.
  const Case cases[] = {
      {"scenes/Game.kiosa", "Game", ""},
      {"Game.kiosa", "Game", ""},
      {"Game", "Game", ""},
      {".kiosa", ".kiosa", ""},
      {"a/.kiosa", ".kiosa", ""},
      {"x.kiosa.kiosa", "x.kiosa", ""},
      {"scenes/", "", "[zun.error] Scene asset name 'scenes/' is invalid."},
      {"", "", "[zun.error] Scene asset name is invalid."},
  };
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(LoadCommon::GetSceneName(c.address), c.name) << c.address;
    if (*c.error) EXPECT_EQ(Lines(c.error).size(), 1u) << c.address;
    else EXPECT_TRUE(Lines("[zun.error]").empty()) << c.address;
    // Without a catalog entry the address of a scene is its own name, even for an empty one.
    EXPECT_EQ(load->GetSceneAddress(c.name), c.name) << "the catalog is empty";
  }
}

}  // namespace
}  // namespace Zun::Testing
