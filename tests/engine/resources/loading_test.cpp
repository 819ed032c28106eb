/*
 * Covers synchronous loading through Resources: the store that makes repeated loads share one
 * asset, the choice between files that differ only in extension, unloading, custom loaders and
 * loading whole folders. Each test writes its files into a temporary root, loads them by path
 * without extension, and then inspects the handles, the log and timesRead, which counts actual
 * reads. That counter is what tells an answer from the store apart from a fresh read.
 */
#include <gtest/gtest.h>

#include "tests/engine/resources/content_dir.h"

namespace kiosa::test {
namespace {

class Loading : public ContentTest {};

TEST_F(Loading, SamePathTwiceIsReadOnce) {
  content.write("config/table/tbimg.json", R"([{"id":"a"}])");
  Handle<TextAsset> first = resources.load<TextAsset>("config/table/tbimg");
  Handle<TextAsset> second = resources.load<TextAsset>("config/table/tbimg");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->text(), R"([{"id":"a"}])");
  // The name is the last segment of the path, and neither holds the extension.
  EXPECT_EQ(first->name(), "tbimg");
  EXPECT_EQ(first->path(), "config/table/tbimg");
  EXPECT_EQ(resources.timesRead("config/table/tbimg"), 1);
  EXPECT_TRUE(log.errors().empty());
}

// A missing asset is an ordinary answer, not an error. The check covers records of all types, so a
// warning would fail it too.
TEST_F(Loading, MissingAssetIsEmptyWithoutALogLine) {
  EXPECT_FALSE(resources.load("nothing/here"));
  EXPECT_FALSE(resources.load<TextAsset>("nothing/here"));
  EXPECT_TRUE(log.records.empty());
}

TEST_F(Loading, KindSelectsAmongFilesOfOnePath) {
  content.write("icons/coin.txt", "text");
  content.write("icons/coin.png", makePng(4, 2));
  Handle<Asset> any = resources.load("icons/coin");  // first by file name: coin.png
  ASSERT_TRUE(any);
  EXPECT_EQ(any->kind(), AssetKind::Texture);
  Handle<TextAsset> text = resources.load<TextAsset>("icons/coin");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "text");
  Handle<Sprite> sprite = resources.load<Sprite>("icons/coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), any.as<TextureAsset>());
  // The store counts by kind as well as by path: one texture, one text and one sprite, although
  // the sprite came from the same PNG and shares its texture.
  EXPECT_EQ(resources.loadedCount(), 3u);
  EXPECT_FALSE(resources.load<AudioClipAsset>("icons/coin"));
}

TEST_F(Loading, UnloadEmptiesHandlesAndTheNextLoadReadsAgain) {
  content.write("a.txt", "one");
  Handle<TextAsset> a = resources.load<TextAsset>("a");
  EXPECT_TRUE(resources.unload(a));
  // Unloading destroys the asset, so existing handles turn empty, using one throws, and a second
  // unload returns false.
  EXPECT_FALSE(a);
  EXPECT_THROW(a->text(), DestroyedObjectError);
  EXPECT_FALSE(resources.unload(a));
  EXPECT_FALSE(resources.find("a", AssetKind::Text));
  content.write("a.txt", "two");
  EXPECT_EQ(resources.load<TextAsset>("a")->text(), "two");
  // The count carries on across the unload: one read before it and one after.
  EXPECT_EQ(resources.timesRead("a"), 2);
}

TEST_F(Loading, BytesAreKeptExactly) {
  // The length is given because the literal starts with a zero byte, at which a plain C string
  // would end. The carriage return and line feed would reveal any text-mode conversion.
  const std::string bytes("\x00\x01\xff\r\n", 5);
  content.write("blob.bytes", bytes);
  content.write("ui/click.wav", "RIFF....WAVE");
  Handle<TextAsset> blob = resources.load<TextAsset>("blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->bytes().size(), 5u);
  EXPECT_EQ(blob->text(), bytes);
  Handle<AudioClipAsset> clip = resources.load<AudioClipAsset>("ui/click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->format(), "wav");
  EXPECT_EQ(clip->bytes().size(), 12u);
}

TEST_F(Loading, LoaderHookReplacesHowAKindIsMade) {
  struct DecodedClip : AudioClipAsset {
    DecodedClip(std::string name, double len) : AudioClipAsset(std::move(name), "wav", {}), length(len) {}
    double length;
  };
  // The hook may return a subclass, which as<DecodedClip>() gets back below. An exception from it
  // becomes an empty handle and one logged error: 'a' with 8 bytes loads with length 8, while 'b'
  // with 1 byte is under the limit of 4 and fails.
  resources.setLoader(AssetKind::AudioClip, [](const AssetFile& file, std::string bytes) {
    if (bytes.size() < 4) throw std::runtime_error("too short to be a clip");
    return std::make_unique<DecodedClip>(file.assetPath, static_cast<double>(bytes.size()));
  });
  content.write("a.wav", "12345678");
  content.write("b.wav", "1");
  Handle<DecodedClip> a = resources.load<AudioClipAsset>("a").as<DecodedClip>();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->length, 8.0);
  EXPECT_FALSE(resources.load<AudioClipAsset>("b"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Asset 'b' ("), std::string::npos);
  EXPECT_NE(log.errors()[0].find("could not be loaded: too short to be a clip"), std::string::npos);

  resources.setLoader(AssetKind::Template, nullptr);
  // Passing a null loader logs an error, which brings the total from one to two.
  EXPECT_EQ(log.errors().size(), 2u);
}

// The name also becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FolderCase {
  const char* name;
  std::vector<std::string> files;
  const char* folder;
  AssetKind kind;
  std::vector<std::string> paths;  // the loaded assets' paths, in order
};

class FolderLoads : public ContentTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderLoads, AreSortedByPathAndFilteredByKind) {
  for (const std::string& f : GetParam().files) {
    // An entry ending in a slash creates an empty folder. PNG entries get real image data because
    // textures are made from them, while one byte is enough for the others.
    if (f.ends_with("/"))
      content.mkdir(f);
    else
      content.write(f, f.ends_with(".png") ? makePng(2, 2) : "x");
  }
  std::vector<std::string> paths;
  for (const Handle<Asset>& a : resources.loadAll(GetParam().folder, GetParam().kind)) paths.push_back(a->path());
  EXPECT_EQ(paths, GetParam().paths);
  // Applies to every row, so empty and missing folders must give an empty list without an error.
  EXPECT_TRUE(log.errors().empty());
}

// Order follows the full path, so 'config/a/z' comes before 'config/b' although it lies deeper. A
// path can name both a file and a folder, and then the file comes first. With Any, 'm/a' appears
// twice, once for the text and once for the texture, with no extra entry for a sprite, and
// 'm/c.sprite.json' is left out because it has no kind of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, FolderLoads,
    ::testing::Values(
        FolderCase{"SortedAcrossSubfolders",
                   {"config/table/tbshop.json", "config/table/tbaudio.json", "config/a/z.json", "config/b.json"},
                   "config", AssetKind::Text,
                   {"config/a/z", "config/b", "config/table/tbaudio", "config/table/tbshop"}},
        FolderCase{"KindFilter",
                   {"config/SDKConfig.asset.json", "config/table/tbimg.json", "config/readme.txt"},
                   "config/table", AssetKind::Text, {"config/table/tbimg"}},
        FolderCase{"TrailingSlash", {"config/table/tbimg.json"}, "config/table/", AssetKind::Text,
                   {"config/table/tbimg"}},
        FolderCase{"EmptyFolder", {"config/table/"}, "config/table", AssetKind::Text, {}},
        FolderCase{"MissingFolder", {}, "config/table", AssetKind::Text, {}},
        FolderCase{"FileAtThePathItself", {"img/sheet.png", "img/sheet/extra.png"}, "img/sheet", AssetKind::Texture,
                   {"img/sheet", "img/sheet/extra"}},
        FolderCase{"AnyKindGivesEachKindOnce", {"m/a.txt", "m/a.png", "m/b.wav", "m/c.sprite.json"}, "m",
                   AssetKind::Any, {"m/a", "m/a", "m/b"}},
        FolderCase{"WholeRoot", {"x.txt", "d/y.txt"}, "", AssetKind::Text, {"d/y", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder load must look in the store before reading, or the same file would exist as two
// separate assets.
TEST_F(Loading, FolderLoadSharesEntriesWithSingleLoads) {
  content.write("config/table/tbimg.json", "[]");
  Handle<TextAsset> single = resources.load<TextAsset>("config/table/tbimg");
  std::vector<Handle<TextAsset>> all = resources.loadAll<TextAsset>("config/table");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], single);
  EXPECT_EQ(resources.timesRead("config/table/tbimg"), 1);
}

}  // namespace
}  // namespace kiosa::test
