// The three level renders on nodes of a started framework (start-up marked complete): a label
// coloured by level, an image whose sprite follows the level, and a row of copies of a node or
// of a template entity, as many as the level.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/prefab/register_prefab_types.h"
#include "engine/core/scene_object.h"
#include "engine/raster/png_io.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "tests/content/content_fixture.h"
#include "ui/node/register_node_types.h"
#include "ui/render/frame_anim.h"
#include "ui/render/register_render_types.h"
#include "ui/render/render_level_color.h"
#include "ui/render/render_level_count.h"
#include "ui/render/render_level_sprite.h"

namespace Zun::Testing {
namespace {

using kiosa::Color;
using kiosa::LogType;
using kiosa::SceneObject;
using Entry = RenderLevelBase::RenderLevelColor_color;
using SpriteEntry = RenderLevelBase::RenderLevelImg_sprite;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

class LevelRenderTest : public ContentTest {
 protected:
  // The order matters: types are registered and the tables are on disk before StartLoading, and
  // the init flag is set only once the config has finished. Nodes made after that are not held
  // back, so a test sees the authored level as soon as Make returns.
  void SetUp() override {
    ContentTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::ui::registerTypes(r);
    registerConfigTypes(r);
    registerPrefabTypes(r);
    registerNodeTypes(r);
    registerRenderTypes(r);
    content.mkdir("config/table");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config/table", content.dir() / "config/table",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Written after the recursive copy, so this one-row table replaces a copied file of the same
    // name. Its id "star" is what the template entity tests put in sPrefabName, and its path leads
    // to the small template written next.
    content.write("config/table/tbprefab.json",
                  R"([{"id": "star", "path": "prefab/Star", "customClassName": "", "des": "one star of a count"}])");
    content.write("prefab/Star.prefab.json", R"({"root": {"name": "Star", "rect": {}}})");
    StartLoading();
    ConfigCommon& config = *ModuleEntry::GetModuleInternal<ConfigCommon>();
    // The wait is bounded: a load that never finishes fails the assertion below instead of hanging
    // the run.
    for (int i = 0; i < 5 && !config.bInitEnd; ++i) Frames();
    ASSERT_TRUE(config.bInitEnd);
    zun::SetbInitComplete(true);
    root = SceneObject::create<kiosa::ui::RectTransform>("Root");
    // The sprites have an empty texture handle and share one shape, so the name is the only thing
    // that tells them apart, and the tests compare names.
    for (const char* name : {"Default", "One", "Two", "Zero"}) {
      kiosa::Sprite::Shape shape;
      shape.rect = {0, 0, 4, 4};
      sprites.push_back(std::make_unique<kiosa::Sprite>(name, kiosa::Handle<kiosa::TextureAsset>{},
                                                        std::make_shared<kiosa::ImageData>(), shape));
    }
  }

  /// A node under the root, authored while inactive, then activated (its creation runs then).
  template <class T>
  T& Make(const std::string& name, const std::function<void(SceneObject&, T&)>& author) {
    SceneObject* node = SceneObject::create<kiosa::ui::RectTransform>(name, root);
    // The node must be inactive before the component is added. Otherwise creation would run at
    // addComponent, before `author` has filled in the lists, the template and the starting level.
    node->setActive(false);
    T& render = *node->addComponent<T>();
    author(*node, render);
    node->setActive(true);
    return render;
  }

  // The pointer stays owned by `sprites`, and the unique_ptr keeps its address steady as that
  // vector grows. An unknown name gives null, which a level list would take as an entry without a
  // sprite.
  kiosa::Sprite* SpriteNamed(const std::string& name) const {
    for (const auto& s : sprites)
      if (s->name() == name) return s.get();
    return nullptr;
  }

  // Keeps the order of logging and drops the other log types, so a comparison with a full list
  // also proves that no further error was reported.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.type == LogType::Error) out.push_back(l.message);
    return out;
  }

  /// Names of the live, active children of `node`.
  static std::vector<std::string> ShownChildren(const SceneObject& node) {
    // Destruction is carried out at the end of the frame, so a child already given up can still be
    // in the list. Skipping it, along with inactive children, leaves what a player would see at
    // this moment.
    std::vector<std::string> out;
    for (const auto& c : node.children())
      if (c->activeSelf() && !c->destroyRequested()) out.push_back(c->name());
    return out;
  }

  // Parent of every node from Make, and therefore the first part of the node paths in the expected
  // messages, as in Root/Label.
  SceneObject* root = nullptr;
  std::vector<std::unique_ptr<kiosa::Sprite>> sprites;
};

// --- a level as a colour ------------------------------------------------------------------------

struct ColourCase {
  int level;
  Color shown;
};
// GoogleTest finds this overload by argument lookup when PrintToString is called, so a failing
// case is traced as "level 3" and not as raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << "level " << c.level; }

TEST_F(LevelRenderTest, ColourFollowsTheLevelAndFallsBackToTheLabelsOwn) {
  kiosa::ui::Text* label = nullptr;
  auto& render = Make<RenderLevelColor>("Label", [&](SceneObject& node, RenderLevelColor& r) {
    label = node.addComponent<kiosa::ui::Text>();
    label->setColor(kGrey);
    // Level 1 is listed twice on purpose. The first entry wins, so SetLv(1) shows red and never
    // green, and the repeat is reported once.
    r.lColors = {{1, kRed}, {3, kBlue}, {1, kGreen}};
    r.iCurLv = 3;
  });
  EXPECT_EQ(label->color(), kBlue);  // the authored level is shown at creation
  EXPECT_EQ(Errors(), (std::vector<std::string>{"RenderLevelColor lColors List Lv Repeat --nodePath:Root/Label"}));
  // Level 2 comes right after blue was shown for level 3, so grey there proves that a level
  // without an entry returns to the label's own colour and does not keep the last one. Levels
  // below zero and above the list behave the same.
  const ColourCase cases[] = {{2, kGrey}, {3, kBlue}, {1, kRed}, {0, kGrey}, {-1, kGrey}, {4, kGrey}};
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    render.SetLv(c.level);
    EXPECT_EQ(label->color(), c.shown);
    EXPECT_EQ(render.iCurLv, c.level);
  }
}

// For colours, level 0 cannot have an entry of its own: the authored {0, red} is rewritten in the
// list itself to level 1 and white, so its red is lost. Sprites differ, as a level 0 entry is kept
// there.
TEST_F(LevelRenderTest, ColourEntryOfLevelZeroBecomesLevelOneInWhite) {
  kiosa::ui::Text* label = nullptr;
  auto& render = Make<RenderLevelColor>("Label", [&](SceneObject& node, RenderLevelColor& r) {
    label = node.addComponent<kiosa::ui::Text>();
    label->setColor(kGrey);
    r.lColors = {{0, kRed}, {2, kBlue}};
  });
  EXPECT_EQ(render.lColors[0].lv, 1);
  EXPECT_EQ(render.lColors[0].color, Color::white());
  render.SetLv(1);
  EXPECT_EQ(label->color(), Color::white());
}

TEST_F(LevelRenderTest, ColourMapIsRebuiltWhenTheAuthoredListChanges) {
  kiosa::ui::Text* label = nullptr;
  auto& render = Make<RenderLevelColor>("Label", [&](SceneObject& node, RenderLevelColor& r) {
    label = node.addComponent<kiosa::ui::Text>();
    label->setColor(kGrey);
    r.lColors = {{1, kRed}};
  });
  render.SetLv(2);
  EXPECT_EQ(label->color(), kGrey);
  render.lColors.push_back({2, kGreen});
  // Both the lookup and the display are refreshed by this call: the current level is still 2, and
  // the label turns green without another SetLv.
  render.OnAuthoredValuesChanged();
  EXPECT_EQ(label->color(), kGreen);
  render.lColors.clear();
  render.OnAuthoredValuesChanged();
  // Green was on show just before, so grey here means the default was not taken again from the
  // label during the rebuild.
  EXPECT_EQ(label->color(), kGrey);  // the label's own colour from before any level
}

TEST_F(LevelRenderTest, ColourWithoutALabelIsReported) {
  auto& render = Make<RenderLevelColor>("Bare", [](SceneObject&, RenderLevelColor& r) { r.lColors = {{1, kRed}}; });
  render.SetLv(1);
  // Exactly one message is expected, although both the creation and the SetLv call have run by
  // now.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[zun.error] RenderLevelColor Node Not Found Text --nodePath:Root/Bare"}));
}

// --- a level as a sprite ------------------------------------------------------------------------

TEST_F(LevelRenderTest, SpriteFollowsTheLevelAndFallsBackToTheImagesOwn) {
  kiosa::ui::Image* image = nullptr;
  auto& render = Make<RenderLevelSprite>("Icon", [&](SceneObject& node, RenderLevelSprite& r) {
    image = node.addComponent<kiosa::ui::Image>();
    image->setSprite(SpriteNamed("Default"));
    // Covers three special entries. Level 2 is repeated, and the first one, "Two", wins. Level 4
    // has no sprite, so it is reported and later shows "Default". Level 0 is an ordinary entry
    // here and shows "Zero" without a SetLv, since iCurLv is left as it was.
    r.lSprites = {{1, SpriteNamed("One")}, {2, SpriteNamed("Two")}, {0, SpriteNamed("Zero")},
                  {2, SpriteNamed("One")}, {4, {}}};
  });
  EXPECT_EQ(Errors(), (std::vector<std::string>{"RenderLevelImg lSprites List Lv Repeat --nodePath:Root/Icon",
                                                "RenderLevelImg lSprites List Lv:4 Sprite = null --nodePath:Root/Icon"}));
  EXPECT_EQ(image->sprite()->name(), "Zero");  // level 0 has an entry of its own
  const std::pair<int, const char*> cases[] = {{1, "One"}, {2, "Two"}, {5, "Default"}, {4, "Default"}, {0, "Zero"}};
  for (const auto& [level, shown] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    render.SetLv(level);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), shown);
  }
}

// When the list is replaced the image shows "One", and level 1 no longer has an entry. Falling
// back to "Default" proves that the sprite remembered is the one from before the first level was
// applied, not the one on show at the rebuild.
TEST_F(LevelRenderTest, SpriteDefaultStaysTheOneFromBeforeAnyLevel) {
  kiosa::ui::Image* image = nullptr;
  auto& render = Make<RenderLevelSprite>("Icon", [&](SceneObject& node, RenderLevelSprite& r) {
    image = node.addComponent<kiosa::ui::Image>();
    image->setSprite(SpriteNamed("Default"));
    r.lSprites = {{1, SpriteNamed("One")}};
    r.iCurLv = 1;
  });
  EXPECT_EQ(image->sprite()->name(), "One");
  render.lSprites = {{2, SpriteNamed("Two")}};
  render.OnAuthoredValuesChanged();
  EXPECT_EQ(image->sprite()->name(), "Default");
}

TEST_F(LevelRenderTest, SpriteOnANodeWithoutAnImageIsReported) {
  auto& render = Make<RenderLevelSprite>("Bare", [&](SceneObject&, RenderLevelSprite& r) {
    r.lSprites = {{1, SpriteNamed("One")}};
  });
  render.SetLv(1);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "[zun.error] RenderLevelImg Node Not Found Image or SpriteRenderer --nodePath:Root/Bare"}));
}

// --- a level as a count of clones ---------------------------------------------------------------

TEST_F(LevelRenderTest, CloneCountFollowsTheLevel) {
  SceneObject* star = nullptr;
  auto& render = Make<RenderLevelCount>("Stars", [&](SceneObject& node, RenderLevelCount& r) {
    // The template starts as a child of the very node whose children are cleared on each level
    // change, which is why the test then checks that it has been moved under the root.
    star = SceneObject::create<kiosa::ui::RectTransform>("Star", &node);
    star->addComponent<kiosa::ui::Image>();
    r.nodeTemplate = star;
    r.iCurLv = 2;
  });
  SceneObject& stars = render.gameObject();
  EXPECT_EQ(star->parent(), root);  // moved out, so that clearing the children keeps it
  EXPECT_FALSE(star->activeSelf());
  EXPECT_EQ(ShownChildren(stars), (std::vector<std::string>{"Star1", "Star2"}));

  // Goes up, down to none and up again, so copies from an earlier level would show up as extra
  // names. Each copy is named after the template with a number counted from 1, and a negative
  // level gives no copies, just as 0 does.
  const std::pair<int, std::vector<std::string>> cases[] = {
      {3, {"Star1", "Star2", "Star3"}}, {0, {}}, {1, {"Star1"}}, {4, {"Star1", "Star2", "Star3", "Star4"}}, {-2, {}}};
  for (const auto& [level, names] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    render.SetLv(level);
    EXPECT_EQ(ShownChildren(stars), names);
    Frames();  // the old copies go at the end of the frame
    // Counts all children, hidden ones too, so it catches old copies that were merely deactivated.
    // It holds only after the frame has ended; before that, ShownChildren has to filter out the
    // ones awaiting destruction.
    EXPECT_EQ(stars.childCount(), static_cast<int>(names.size()));
    for (const auto& child : stars.children()) EXPECT_NE(child->getComponent<kiosa::ui::Image>(), nullptr);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelRenderTest, CloneCountWithoutATemplateIsReported) {
  auto& render = Make<RenderLevelCount>("Stars", [](SceneObject&, RenderLevelCount&) {});
  // An unrelated child that must outlive SetLv(2): without a template the call reports the error
  // and leaves the existing children alone.
  SceneObject::create<kiosa::ui::RectTransform>("Kept", &render.gameObject());
  render.SetLv(2);
  EXPECT_EQ(ShownChildren(render.gameObject()), (std::vector<std::string>{"Kept"}));
  const std::string error = "[zun.error] RenderLevelCount nodeTemplate is null --nodePath:Root/Stars";
  EXPECT_EQ(Errors(), (std::vector<std::string>{error, error}));  // at creation and at SetLv
}

TEST_F(LevelRenderTest, CloneCountWaitsForTheBindingStep) {
  // Takes back the flag set in SetUp, and must come before Make, because the node's activation is
  // what gets held back.
  zun::SetbInitComplete(false);  // nodes made now are held back until start-up ends
  SceneObject* star = nullptr;
  auto& render = Make<RenderLevelCount>("Stars", [&](SceneObject& node, RenderLevelCount& r) {
    star = SceneObject::create<kiosa::ui::RectTransform>("Star", &node);
    r.nodeTemplate = star;
  });
  // While this is false, SetLv(3) neither makes copies nor reports an error, so the one child
  // counted below is the template, still in its authored place.
  EXPECT_FALSE(render.bInitBingEnd);
  render.SetLv(3);
  EXPECT_EQ(render.gameObject().childCount(), 1);  // the template only: nothing drawn
  EXPECT_TRUE(Errors().empty());
}

// --- a level as a count of template entities ----------------------------------------------------

TEST_F(LevelRenderTest, TemplateEntityCountFollowsTheLevel) {
  // With bPrefab set, the copies come from the table row whose id is sPrefabName, and no
  // nodeTemplate is needed. Their names use that id, "star1", and not the template's root name
  // "Star".
  auto& render = Make<RenderLevelCount>("Stars", [](SceneObject&, RenderLevelCount& r) {
    r.bPrefab = true;
    r.sPrefabName = "star";
  });
  SceneObject& stars = render.gameObject();
  EXPECT_TRUE(ShownChildren(stars).empty());  // level 0
  const std::pair<int, std::vector<std::string>> cases[] = {
      {3, {"star1", "star2", "star3"}}, {1, {"star1"}}, {0, {}}, {2, {"star1", "star2"}}};
  for (const auto& [level, names] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The names are compared both before and after a frame, so the right entities must be visible
    // at once and stay so. The total child count is not compared, since hidden entities do not
    // count as shown.
    render.SetLv(level);  // shown at once, the earlier ones hidden
    EXPECT_EQ(ShownChildren(stars), names);
    Frames();
    EXPECT_EQ(ShownChildren(stars), names);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelRenderTest, TemplateEntityCountWithAnUnknownIdIsReportedAndChangesNothing) {
  auto& render = Make<RenderLevelCount>("Stars", [](SceneObject&, RenderLevelCount& r) {
    r.bPrefab = true;
    r.sPrefabName = "star";
    r.iCurLv = 2;
  });
  ASSERT_EQ(ShownChildren(render.gameObject()).size(), 2u);
  // The id is changed after two entities are on show. The failed lookup must leave star1 and star2
  // in place, where a level of 4 with a known id would have replaced them.
  render.sPrefabName = "comet";
  render.SetLv(4);
  EXPECT_EQ(ShownChildren(render.gameObject()), (std::vector<std::string>{"star1", "star2"}));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[zun.error] RenderLevelCount sPrefabName:comet not found --nodePath:Root/Stars"}));
  render.sPrefabName.clear();
  render.SetLv(1);
  // Only the last message is compared, because the error about "comet" is still in the list. An
  // empty id is reported in the same form, with nothing after the colon.
  EXPECT_EQ(Errors().back(), "[zun.error] RenderLevelCount sPrefabName: not found --nodePath:Root/Stars");
}

// --- a frame animation authored in a template --------------------------------------------------

TEST_F(LevelRenderTest, AFrameAnimationAuthoredInATemplatePlaysItsFrames) {
  const std::vector<kiosa::raster::Rgba8> pixels(4 * 4, kiosa::raster::Rgba8{255, 255, 255, 255});
  content.mkdir("img");
  // The images are written before the template is loaded, since it refers to them by path without
  // the extension. The sprites carry the file names "A" and "B", which the string built below
  // relies on.
  for (const char* name : {"A", "B"})
    ASSERT_TRUE(kiosa::raster::writePng((content.dir() / "img" / (std::string(name) + ".png")).string(), 4, 4, pixels));
  content.write("prefab/Effect.prefab.json", R"({"root": {"name": "Effect", "rect": {},
    "components": [{"type": "kiosa.ui.Image"},
                   {"type": "Zun.FrameAnim", "props": {"iFrameOneCount": 1},
                    "assets": {"_lSprite": [{"path": "img/A"}, {"path": "img/B"}]}}]}})");
  kiosa::Handle<kiosa::ObjectTemplate> effect = resources().load<kiosa::ObjectTemplate>("prefab/Effect");
  // The handle can be empty without any error logged, so the message checks the list before taking
  // its first entry.
  ASSERT_TRUE(effect) << (Errors().empty() ? "" : Errors()[0]);
  SceneObject* node = kiosa::instantiate(*effect, root);
  ASSERT_EQ(node->getComponent<FrameAnim>()->_lSprite.size(), 2u);
  const kiosa::ui::Image& image = *node->getComponent<kiosa::ui::Image>();
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    Frames();
    const kiosa::Sprite* sprite = image.sprite().get();
    // A disabled image or a missing sprite is recorded as a dot, so a blank frame would show up in
    // the compared string instead of being passed over.
    shown += image.enabled() && sprite ? sprite->name() : ".";
  }
  // One tick per frame: frame A loses its first tick, the last frame holds one tick longer.
  EXPECT_EQ(shown, "BBABBA");
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

}  // namespace
}  // namespace Zun::Testing
