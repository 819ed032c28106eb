/*
 * Checks how images become sprites: a PNG on its own gives one sprite covering the whole image,
 * while a sheet file beside it lists named rectangles. Tests write both files into the fixture's
 * content directory, load them through resources and inspect the sprites, their texture and the
 * cached results. Sprites cut at run time, unloading and malformed input are covered too, the last
 * by a table of bad sheets and two broken images.
 */
#include <gtest/gtest.h>

#include "tests/engine/resources/content_dir.h"

namespace kiosa::test {
namespace {

class Sprites : public ContentTest {};

TEST_F(Sprites, ImageWithoutSheetIsOneWholeSprite) {
  content.write("img/coin.png", makePng(6, 3));
  Handle<Sprite> s = resources.load<Sprite>("img/coin");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name(), "coin");
  EXPECT_EQ(s->rect(), (Rect{0, 0, 6, 3}));
  EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0.5f}));
  Handle<TextureAsset> t = s->texture();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 6);
  EXPECT_EQ(t->height(), 3);
  // pixel (5, 2): red 5, green 2
  const auto& px = t->image()->rgba;
  // Row 2 of a 6-wide image starts at pixel 12, so (5, 2) is pixel 17 and its red byte is at 17 *
  // 4 = 68.
  EXPECT_EQ(px[(2 * 6 + 5) * 4 + 0], 5);
  EXPECT_EQ(px[(2 * 6 + 5) * 4 + 1], 2);
  // The sprite and its texture come out of a single read of the file.
  EXPECT_EQ(resources.timesRead("img/coin"), 1);
}

TEST_F(Sprites, SheetListsSpritesInOrder) {
  content.write("img/common.png", makePng(16, 8));
  // The pivot at the top is the default for the sheet: btn_yes takes it over, while btn_no sets
  // its own.
  content.write("img/common.sprite.json", R"({"pivot": [0, 1], "sprites": [
      {"name": "btn_yes", "rect": [0, 0, 8, 8]},
      {"name": "btn_no", "rect": [8, 0, 8, 4], "pivot": [0.5, 0.5], "border": [1, 2, 3, 4]}]})");
  std::vector<Handle<Sprite>> sheet = resources.loadAll<Sprite>("img/common");
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->name(), "btn_yes");
  EXPECT_EQ(sheet[0]->pivot(), (Vec2{0, 1}));
  EXPECT_EQ(sheet[1]->name(), "btn_no");
  EXPECT_EQ(sheet[1]->rect(), (Rect{8, 0, 8, 4}));
  EXPECT_EQ(sheet[1]->border(), (Vec4{1, 2, 3, 4}));
  // Loading a sheet as a single sprite gives its first entry, and it is the same object that
  // loadAll returned, not a second copy.
  EXPECT_EQ(resources.load<Sprite>("img/common"), sheet[0]);
  EXPECT_EQ(resources.loadAll<Sprite>("img/common").size(), 2u);
}

TEST_F(Sprites, UnloadingTheTextureKeepsSpritePixels) {
  content.write("img/coin.png", makePng(2, 2));
  Handle<Sprite> s = resources.load<Sprite>("img/coin");
  // The sprite holds on to the decoded image itself, so its texture handle goes empty while the
  // pixels remain readable.
  EXPECT_TRUE(resources.unload(s->texture()));
  EXPECT_FALSE(s->texture());
  EXPECT_EQ(s->image()->width, 2);
}

TEST_F(Sprites, RuntimeSpriteIsOwnedByTheStore) {
  content.write("img/coin.png", makePng(8, 8));
  Handle<TextureAsset> t = resources.load<TextureAsset>("img/coin");
  // A sprite cut at run time belongs to no file, so its path is empty, but it can be unloaded
  // through the store like a loaded one.
  Handle<Sprite> cut = resources.createSprite(t, {2, 2, 4, 4}, {0, 0}, "cut");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->path(), "");
  EXPECT_EQ(cut->texture(), t);
  EXPECT_TRUE(resources.unload(cut));
  EXPECT_FALSE(cut);
}

// One broken sheet for a valid 8 x 8 image, with a part of the single error line it must produce.
struct BadSheetCase {
  const char* name;
  const char* sheet;
  const char* reason;
};

class BadSheets : public ContentTest, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(BadSheets, AreReportedWithFileAndSprite) {
  content.write("img/s.png", makePng(8, 8));
  content.write("img/s.sprite.json", GetParam().sheet);
  EXPECT_FALSE(resources.load<Sprite>("img/s"));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string e = log.errors()[0];
  EXPECT_NE(e.find("Asset 'img/s' ("), std::string::npos) << e;
  EXPECT_NE(e.find("s.sprite.json"), std::string::npos) << e;
  EXPECT_NE(e.find(GetParam().reason), std::string::npos) << e;
}

// In the RectOutside row the rectangle starts inside the image but ends at 4 + 8 = 12, past the
// edge at 8. The UnknownKey row shows that a misspelt key is an error and is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSheets,
    ::testing::Values(BadSheetCase{"Malformed", "{\"sprites\": [", "malformed JSON"},
                      BadSheetCase{"RectOutside", R"({"sprites": [{"name": "a", "rect": [4, 4, 8, 8]}]})",
                                   "sprite 0 'a': its rect does not lie inside the 8x8 image"},
                      BadSheetCase{"NoRect", R"({"sprites": [{"name": "a"}]})", "sprite 0 'a': has no 'rect'"},
                      BadSheetCase{"UnknownKey", R"({"pivto": [0, 0]})", "sheet: unknown key 'pivto'"},
                      BadSheetCase{"BadPivot", R"({"pivot": [0]})", "key 'pivot': expected an array of 2 numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprites, CorruptImageIsReported) {
  // The first 8 bytes are the valid PNG signature, so the decoder accepts the start and fails at
  // byte 8, where the first chunk should begin. The other file already fails on the signature.
  content.write("img/bad.png", "\x89PNG\r\n\x1a\nnot really");
  content.write("img/text.png", "plain text");
  EXPECT_FALSE(resources.load<TextureAsset>("img/bad"));
  EXPECT_FALSE(resources.load<Sprite>("img/text"));
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("truncated at byte 8"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[1].find("not a PNG file"), std::string::npos) << log.errors()[1];
}

}  // namespace
}  // namespace kiosa::test
