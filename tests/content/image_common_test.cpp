/*
 * Runs the image module against small generated pictures and a table of image ids, stepping frames
 * by hand to separate what happens inside a call from what arrives later. An id that leads to a
 * sprite sheet is answered at once with load id 0, while a single file gets a positive load id and
 * is delivered some frames afterwards. The tests follow both routes through plain callbacks and
 * through sprites set on a target's Image, including cancelling, cutting out rectangles and
 * failing loads. The module's lists of pending and cancelled loads are checked to end up empty.
 * The last tests cover Base64 decoding and scaled textures, which need no table row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/image/base64.h"
#include "engine/resources/png_decode.h"
#include "engine/ui/rect_transform.h"
#include "tests/content/media_fixture.h"

namespace Zun::Testing {
namespace {

// For a row that names a sheet, path is the sprite's name inside that sheet; otherwise it leads to
// a picture file. btn_gone and broken fail on purpose, one for each route.
constexpr const char* kImageRows = R"([
  {"id": "gold",      "path": "ui/gold",     "imagePlist": "",         "des": "a file of its own"},
  {"id": "ui/heart",  "path": "",            "imagePlist": "",         "des": "no path: the id is the path"},
  {"id": "btn_yes",   "path": "btn_yes",     "imagePlist": "ui/sheet", "des": "a sprite of a sheet"},
  {"id": "btn_gone",  "path": "btn_missing", "imagePlist": "ui/sheet", "des": "a sheet without it"},
  {"id": "broken",    "path": "ui/nothing",  "imagePlist": "",         "des": "no such file"}
])";

// Two sprites of 16 by 16 side by side fill the 32 by 16 picture that SetUp writes next to this
// description, so the sizes have to change together.
constexpr const char* kSheet = R"({"sprites": [
  {"name": "btn_yes", "rect": [0, 0, 16, 16]},
  {"name": "btn_no",  "rect": [16, 0, 16, 16]}
]})";

// Builds input for the decoder under test from raw bytes, padding the last group with '='.
std::string EncodeBase64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap around for inputs
  // shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes form one 24-bit number. The casts to uint8_t keep bytes from 0x80 up from being
    // sign-extended and spoiling the higher bits. "Man" gives 0x4D616E, cut into 19, 22, 5 and 46,
    // which is "TWFu".
    const uint32_t g = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += alphabet[g >> s & 63];
  }
  if (i + 1 == bytes.size()) {
    // One byte left over fills two characters: "M" gives 0x4D0000, so 19 and 16, and the text is
    // "TQ==".
    const uint32_t g = uint8_t(bytes[i]) << 16;
    out += std::string{alphabet[g >> 18 & 63], alphabet[g >> 12 & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    // Two bytes left over fill three characters: "Ma" gives 19, 22 and 4, which is "TWE=".
    const uint32_t g = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
    out += std::string{alphabet[g >> 18 & 63], alphabet[g >> 12 & 63], alphabet[g >> 6 & 63], '='};
  }
  return out;
}

class ImageTest : public MediaTest {
 protected:
  // The table and the pictures are written before StartWithTables, and the module is fetched after
  // it. The icon begins with a RectTransform and no Image, so tests can see the module add one.
  void SetUp() override {
    MediaTest::SetUp();
    WriteTable("tbimg", kImageRows);
    content.write("ui/gold.png", kiosa::test::makePng(8, 8));
    content.write("ui/heart.png", kiosa::test::makePng(6, 6));
    content.write("ui/star.png", kiosa::test::makePng(4, 4));
    content.write("ui/sheet.png", kiosa::test::makePng(32, 16));
    content.write("ui/sheet.sprite.json", kSheet);
    StartWithTables();
    image = ModuleEntry::GetModuleInternal<ImageCommon>();
    icon = kiosa::SceneObject::create<kiosa::ui::RectTransform>("icon");
  }

  kiosa::Component* Target() const { return &icon->transform(); }
  kiosa::ui::Image* Shown() const { return icon->getComponent<kiosa::ui::Image>(); }
  // Gives "(none)" both without an Image and with an Image that has no sprite. Tests that need to
  // tell these apart look at Shown() as well.
  std::string ShownName() const {
    kiosa::ui::Image* img = Shown();
    return img && img->sprite() ? img->sprite()->name() : "(none)";
  }
  LoadCommon& Load() { return *ModuleEntry::GetModuleInternal<LoadCommon>(); }

  ImageCommon* image = nullptr;
  kiosa::SceneObject* icon = nullptr;
};

// ---- resolving an image id ------------------------------------------------------------------------

TEST_F(ImageTest, IdsResolveToFilesSheetsAndPaths) {
  struct Case {
    const char* id;
    const char* sprite;  // nullptr: null is delivered
    bool insideTheCall;
  } cases[] = {
      {"gold", "gold", false},          // the row's path
      {"ui/heart", "heart", false},     // an empty path: the id
      {"ui/star", "star", false},       // no row: the id as a path
      {"btn_yes", "btn_yes", true},     // a sheet's sprite, at once
      {"btn_gone", nullptr, true},      // not in its sheet: null at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<kiosa::Handle<kiosa::Sprite>> got;
    // Load id 0 means nothing is left pending. The callback has then already run, so the count is
    // checked before a frame passes.
    const int loadId = image->LoadSprite(c.id, [&got](kiosa::Handle<kiosa::Sprite> s) { got.push_back(s); });
    EXPECT_EQ(loadId == 0, c.insideTheCall);
    EXPECT_EQ(got.size(), c.insideTheCall ? 1u : 0u);
    Frames(3);
    // Checked again after the frames: a file has arrived by now, and a sheet's sprite must not
    // have been delivered a second time.
    ASSERT_EQ(got.size(), 1u);
    if (c.sprite)
      EXPECT_EQ(got[0]->name(), c.sprite);
    else
      EXPECT_FALSE(got[0]);
  }
  // The search in the sheet uses the row's path, so the message names btn_missing as the sprite
  // and btn_gone as the id.
  EXPECT_EQ(Lines("ImageCommon: the sheet \"ui/sheet\" has no sprite \"btn_missing\" (image id \"btn_gone\")").size(), 1u);
  EXPECT_TRUE(image->lImgLoading().empty());
}

TEST_F(ImageTest, LoadIdsCountUpFromOne) {
  const int first = image->LoadSprite("gold", {});
  const int sheet = image->LoadSprite("btn_yes", {});
  const int second = image->LoadTexture("gold", {});
  // The sheet request takes no number, and sprites and textures share one counter, hence 1, 0, 2.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(sheet, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(ImageTest, TexturesOfFilesAndOfSheets) {
  std::vector<kiosa::Handle<kiosa::TextureAsset>> got;
  image->LoadTexture("btn_yes", [&got](kiosa::Handle<kiosa::TextureAsset> t) { got.push_back(t); });
  image->LoadTexture("gold", [&got](kiosa::Handle<kiosa::TextureAsset> t) { got.push_back(t); });
  Frames(3);
  ASSERT_EQ(got.size(), 2u);
  // A texture request for a sheet's sprite ignores the sprite's rectangle: the width is 32, not
  // 16.
  EXPECT_EQ(got[0]->width(), 32) << "the sheet's whole texture";
  EXPECT_EQ(got[1]->width(), 8);
}

TEST_F(ImageTest, NothingIsDeliveredBeforeStartUpHasEnded) {
  // Covers both routes: neither the pending file nor the sheet's sprite, normally delivered inside
  // the call, may reach its callback.
  zun::SetbInitComplete(false);
  int delivered = 0;
  EXPECT_EQ(image->LoadSprite("gold", [&delivered](kiosa::Handle<kiosa::Sprite>) { ++delivered; }), 0);
  EXPECT_EQ(image->LoadSprite("btn_yes", [&delivered](kiosa::Handle<kiosa::Sprite>) { ++delivered; }), 0);
  EXPECT_EQ(image->SetImgForTarget(Target(), "gold"), 0);
  Frames(3);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(ShownName(), "(none)");
}

// ---- sprites set on an image ------------------------------------------------------------------------

TEST_F(ImageTest, ASingleFileSpriteArrivesOnTheImageLater) {
  const int loadId = image->SetImgForTarget(Target(), "gold");
  EXPECT_GE(loadId, 1);
  ASSERT_NE(Shown(), nullptr) << "the image is added at once";
  EXPECT_EQ(ShownName(), "(none)");
  Frames(3);
  EXPECT_EQ(ShownName(), "gold");
  EXPECT_EQ(Shown()->sprite()->rect(), (kiosa::Rect{0, 0, 8, 8}));
}

TEST_F(ImageTest, ASheetSpriteIsSetInsideTheCall) {
  EXPECT_EQ(image->SetImgForTarget(Target(), "btn_yes"), 0);
  EXPECT_EQ(ShownName(), "btn_yes");
  EXPECT_EQ(Shown()->sprite()->rect(), (kiosa::Rect{0, 0, 16, 16}));
  // Recording 0 as cancelled would leave an entry behind that no arriving load could ever clear.
  image->CancelLoad(0);  // nothing pending: ignored
  EXPECT_TRUE(image->lImgCancelLoad().empty());
}

TEST_F(ImageTest, ACancelledRequestKeepsItsLateSpriteOffTheImage) {
  struct Case {
    const char* slowId;
    bool cancelFirst;
    const char* shown;
  } cases[] = {{"gold", true, "heart"}, {"ui/star", false, "star"}};  // uncancelled, the slower load wins
  // With a latency of 6 the slow picture is still missing after the first 3 frames, when heart is
  // shown, and has arrived after 8 more. Each case has its own slow picture, so the first pass
  // cannot have loaded it for the second.
  resources().setLatency("ui/gold", 6);
  resources().setLatency("ui/star", 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelFirst ? "cancelled" : "not cancelled");
    const int first = image->SetImgForTarget(Target(), c.slowId);
    if (c.cancelFirst) image->CancelLoad(first);
    image->SetImgForTarget(Target(), "ui/heart");
    Frames(3);
    EXPECT_EQ(ShownName(), "heart");
    Frames(8);
    EXPECT_EQ(ShownName(), c.shown);
    EXPECT_TRUE(image->lImgLoading().empty());
    // The cancel mark is dropped when the late sprite arrives, so the list does not grow with each
    // cancelled request.
    EXPECT_TRUE(image->lImgCancelLoad().empty());
  }
}

TEST_F(ImageTest, ACancelledAssetGoesBackToTheLoadModule) {
  const int first = image->LoadSprite("ui/star", [](kiosa::Handle<kiosa::Sprite>) { FAIL() << "cancelled"; });
  image->CancelLoad(first);
  image->CancelLoad(first);  // already cancelled: ignored
  EXPECT_EQ(image->lImgCancelLoad().size(), 1u);
  Frames(3);
  // A cancelled load still completes, so the module has to give the sprite back; a count above 0
  // would mean it is still borrowed.
  EXPECT_EQ(Load().BorrowCount("ui/star", kiosa::AssetKind::Sprite), 0);
  image->CancelLoad(first);  // already arrived: ignored
  EXPECT_TRUE(image->lImgCancelLoad().empty());
}

TEST_F(ImageTest, ARectangleShowsACutOutOfTheTexture) {
  image->SetImgForTarget(Target(), "gold", kiosa::Rect{2, 2, 4, 3}, kiosa::Vec2{0, 1});
  Frames(3);
  ASSERT_NE(ShownName(), "(none)");
  // The handle does not keep the sprite alive, so it can show further down that the cut-out was
  // destroyed.
  const kiosa::Handle<kiosa::Sprite> cut = Shown()->sprite();
  EXPECT_EQ(cut->rect(), (kiosa::Rect{2, 2, 4, 3}));
  EXPECT_EQ(cut->pivot(), (kiosa::Vec2{0, 1}));
  // The cut-out refers to the whole 8 pixel wide texture instead of a copy of the 4 by 3 part.
  EXPECT_EQ(cut->texture()->width(), 8);

  image->SetImgForTarget(Target(), "btn_yes", kiosa::Rect{1, 1, 2, 2});
  EXPECT_FALSE(cut) << "the previous cut-out is unloaded once replaced";
  EXPECT_EQ(Shown()->sprite()->rect(), (kiosa::Rect{1, 1, 2, 2}));
}

TEST_F(ImageTest, ARectangleOutsideTheTextureIsReportedAndClearsTheImage) {
  // A sprite is shown first, so that the cleared image below is a visible change.
  image->SetImgForTarget(Target(), "btn_yes");
  // The rectangle starts inside but ends at 30 + 8 = 38, beyond the texture's width of 32.
  image->SetImgForTarget(Target(), "btn_yes", kiosa::Rect{30, 0, 8, 8});
  EXPECT_EQ(ShownName(), "(none)");
  EXPECT_EQ(Lines("ImageCommon: the rectangle (30, 0, 8, 8) of image \"btn_yes\" does not lie inside its texture").size(), 1u);
}

TEST_F(ImageTest, AnImageDestroyedBeforeItsSpriteArrivesIsLeftAlone) {
  image->SetImgForTarget(Target(), "gold");
  // The target goes away while its load is pending, so the arriving sprite has to find out that
  // there is nothing left to set it on.
  kiosa::destroy(icon);
  Frames(4);
  EXPECT_EQ(Exceptions(""), 0);
  EXPECT_TRUE(image->lImgLoading().empty());
}

TEST_F(ImageTest, TargetsWithoutAUsableImage) {
  kiosa::SceneObject* plain = kiosa::SceneObject::create("plain");  // no UI rectangle
  struct Case {
    const char* name;
    kiosa::Component* target;
  } cases[] = {{"none", nullptr}, {"not a UI node", &plain->transform()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the message of the first target cannot satisfy the check for the
    // second.
    lines.clear();
    EXPECT_EQ(image->SetImgForTarget(c.target, "gold"), 0);
    EXPECT_TRUE(Logged(kiosa::LogType::Log, "无效目标"));
  }
  EXPECT_EQ(image->SetImgForTarget(Target(), ""), 0);
  EXPECT_EQ(Shown(), nullptr) << "an empty id touches nothing";
}

TEST_F(ImageTest, AResourceThatDoesNotLoadIsReportedAndLeavesNothingPending) {
  int delivered = 0;
  image->LoadSprite("broken", [&delivered](kiosa::Handle<kiosa::Sprite>) { ++delivered; });
  Frames(3);
  // A file that fails to load never reaches the callback, unlike a sprite missing from its sheet,
  // which is delivered as null.
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(Lines("ImageCommon: the image \"broken\" (ui/nothing) did not load").size(), 1u);
  EXPECT_TRUE(image->lImgLoading().empty());
  // The image module takes load failures, so the load module reports one Error, no Exception.
  EXPECT_EQ(Exceptions("Can not load asset 'ui/nothing'"), 0);
  EXPECT_EQ(CountLines(kiosa::LogType::Error,
                       "[zun.error] Can not load asset 'ui/nothing' from asset bundle which is not exist."),
            1)
      << "the load module's own report";
}

// ---- textures made by the module ----------------------------------------------------------------

TEST(Base64, Decoding) {
  // Whitespace is skipped. Incomplete groups, padding in the wrong place, text after the padding
  // and foreign characters give nullopt instead of a partly decoded result.
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"", std::string()},          {"TWFu", std::string("Man")}, {"TWE=", std::string("Ma")},
      {"TQ==", std::string("M")},   {"TW Fu\n", std::string("Man")},
      {"TWF", std::nullopt},        {"TQ=", std::nullopt},        {"T===", std::nullopt},
      {"TQ==TWFu", std::nullopt},   {"TW@u", std::nullopt},       {"=QQQ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes);
  }
}

TEST_F(ImageTest, PicturesFromBase64AndScaledTextures) {
  const kiosa::Handle<kiosa::Sprite> picture = ImageCommon::Base64ToSprite(EncodeBase64(kiosa::test::makePng(3, 2)));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rect(), (kiosa::Rect{0, 0, 3, 2}));
  EXPECT_EQ(picture->pivot(), (kiosa::Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(ImageCommon::Base64ToSprite("not base64!"));
  // This text is valid Base64 but its bytes are no PNG, so it fails a step later than the line
  // above. Each failure logs one line, which makes the 2 below.
  EXPECT_FALSE(ImageCommon::Base64ToSprite(EncodeBase64("no picture")));
  EXPECT_EQ(Lines("ImageCommon Base64ToSprite").size(), 2u);

  const kiosa::Handle<kiosa::TextureAsset> source = resources().load<kiosa::TextureAsset>("ui/star");  // red = x
  const kiosa::Handle<kiosa::TextureAsset> half = image->ScaleTexture(source, 2, 1);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 2);
  EXPECT_EQ(half->height(), 1);
  // Sampling takes the source pixel under the centre of the target pixel: going from 4 columns to
  // 2, pixel 0 reads (0 + 0.5) * 2 = 1 and pixel 1 reads (1 + 0.5) * 2 = 3. With four bytes per
  // pixel, index 4 is the second pixel's red.
  EXPECT_EQ(half->image()->rgba[0], 1);  // nearest sample of pixel 0 is source pixel 1
  EXPECT_EQ(half->image()->rgba[4], 3);
  // A size of zero gives a null handle instead of an empty texture.
  EXPECT_FALSE(image->ScaleTexture(source, 0, 4));
}

}  // namespace
}  // namespace Zun::Testing
