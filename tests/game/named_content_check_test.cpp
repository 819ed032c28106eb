// The checks of the named content over a small fixture pack: it passes whole, and each rule's
// one fault is named by file, row and id (and template and node).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/resources/resources.h"
#include "engine/ui/register_types.h"
#include "game/content/named_content_check.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Builds a small content pack on disk together with matching tables, runs the content check on it
// and compares the faults it returns. The unchanged pack must give none. Each parameterised case
// then makes one change, in a table, in a pack file or in the list of names the game asks for, and
// must get exactly one fault with the expected wording. The pack's parts refer to one another, so
// a change has to be chosen so that it breaks a single rule.
std::string ShippedBytes(const std::string& file) {
  std::ifstream in(std::string(ZUN_ASSETS_DIR) + "/" + file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The pack: one block template with a localised label, one window, one sprite, one sound, two texts.
constexpr const char* kPrefabs =
    R"([{"id":"block","path":"prefab/block","customClassName":"prefab_block"}])";
constexpr const char* kWindows =
    R"([{"id":"LayerMain","path":"prefab/LayerMain","customClassName":"MyLayerMain"}])";
constexpr const char* kImages = R"([{"id":"gold","path":"sprite/gold"}])";
constexpr const char* kSounds = R"([{"id":"shot","path":"audio/shot"}])";
// The two texts play different parts: POWER is on the list of names asked for, while Shop is used
// only by the label in the block template. A case that drops one must keep the other, or a second
// fault appears.
constexpr const char* kTexts = R"([{"id":"POWER","CN":"火力","US":"Power"},{"id":"Shop","CN":"商店","US":"Shop"}])";

// Faults in a template are named by node id, path and component index, so the ids 1 to 3 and the
// order of the components reappear in the expected messages.
constexpr const char* kBlock = R"({"root":{"id":1,"name":"block","layer":"UI","rect":{},"components":[
      {"type":"prefab_block","props":{"id":1}}],"children":[
      {"id":2,"name":"title","layer":"UI","rect":{},"components":[
        {"type":"kiosa.ui.Text","props":{"text":"Shop"}},{"type":"Zun.LanguageComp"}],"children":[]},
      {"id":3,"name":"icon","layer":"UI","rect":{},"components":[
        {"type":"kiosa.ui.Image","assets":{"sprite":{"path":"sprite/gold","kind":"Sprite"}}}],"children":[]}]}})";
// The window's class appears only in its table row, so the template itself needs no component.
constexpr const char* kWindow = R"({"root":{"id":1,"name":"LayerMain","layer":"UI","rect":{},"components":[],"children":[]}})";

class NamedContent : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    // The templates name engine components such as the text and the image by type, and these must
    // be registered before a template can be checked.
    kiosa::ui::registerTypes(kiosa::rt::registry());
    Files().Write("tbprefab", kPrefabs);
    Files().Write("tbwindow", kWindows);
    Files().Write("tbimg", kImages);
    Files().Write("tbaudio", kSounds);
    Files().Write("tblanguage", kTexts);
    pack.write("prefab/block.prefab.json", kBlock);
    pack.write("prefab/LayerMain.prefab.json", kWindow);
    // Real image and sound bytes are copied in. If a shipped file cannot be opened, the copy is
    // empty.
    pack.write("sprite/gold.png", ShippedBytes("sprite/gold.png"));
    pack.write("audio/shot.wav", ShippedBytes("audio/game/shot.wav"));
    // These lists say what the game asks for. They must match the ids in the tables above, since
    // an id listed without a row is itself a fault.
    names.templates = {"block"};
    names.windows = {"LayerMain"};
    names.sprites = {"gold"};
    names.sounds = {"shot"};
    names.texts = {"POWER"};
  }
  std::vector<std::string> Faults() {
    // Tables and resources are built anew on each call, so changes made after the setup are seen.
    Zun::cfg::Tables tables(Files().Loader());
    // A resource object of its own, rooted in the temporary pack, keeps the check from finding
    // files in the game's content.
    kiosa::Resources probe(player);
    probe.setRoot(pack.dir());
    return CheckNamedContent(tables, names, probe);
  }
  /// The block template with `from` replaced by `to`.
  void EditBlock(const std::string& from, const std::string& to) {
    // Starts from the unchanged template each time, so a second call would undo the first edit.
    std::string text = kBlock;
    // Replaces the first occurrence only. The text must be present: if it is not found, the
    // replace gets a position past the end and throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    pack.write("prefab/block.prefab.json", text);
  }

  kiosa::test::ContentDir pack;
  ContentNames names;
};

TEST_F(NamedContent, TheFixturePackPasses) { EXPECT_EQ(Faults(), std::vector<std::string>{}); }

struct Case {
  const char* name;
  // Takes the base fixture, through which a case can reach the pack, the names and the template
  // edit.
  std::function<void(NamedContent&)> change;
  const char* expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NamedContentFault : public NamedContent, public ::testing::WithParamInterface<Case> {};

TEST_P(NamedContentFault, IsNamedByFileRowAndId) {
  GetParam().change(*this);
  const std::vector<std::string> faults = Faults();
  // Asserted, not expected, because taking the front of an empty list below would be undefined. A
  // count above one means the change broke more than one rule.
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults.front(), GetParam().expected);
}

void Table(const char* file, const char* text) { Files().Write(file, text); }

// A fault without a row to point at prints "row -"; the others give the row's index from 0. The
// missing sprite is made by changing the table's path and not by deleting the image, because the
// block's icon uses the same file and would add a second fault. The reverse case edits only the
// template and leaves the table's path alone. The names at the start of the cases become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, NamedContentFault,
    ::testing::Values(
        Case{"SoundRowMissing", [](NamedContent& t) { t.names.sounds.push_back("hit"); },
             "config/table/tbaudio.json row - (id hit): the row is missing (the game asks for it)"},
        Case{"TemplateRowMissing", [](NamedContent&) { Table("tbprefab", "[]"); },
             "config/table/tbprefab.json row - (id block): the row is missing (the game asks for it)"},
        Case{"WindowRowMissing", [](NamedContent& t) { t.names.windows.push_back("LayerGame"); },
             "config/table/tbwindow.json row - (id LayerGame): the row is missing (the game asks for it)"},
        Case{"TextRowMissing", [](NamedContent&) { Table("tblanguage", R"([{"id":"Shop","CN":"商店","US":"Shop"}])"); },
             "config/table/tblanguage.json row - (id POWER): the row is missing (the game asks for it)"},
        Case{"SoundFileMissing", [](NamedContent& t) { t.pack.remove("audio/shot.wav"); },
             "config/table/tbaudio.json row 0 (id shot): No AudioClip asset at 'audio/shot'."},
        Case{"SpriteFileMissing", [](NamedContent&) { Table("tbimg", R"([{"id":"gold","path":"sprite/silver"}])"); },
             "config/table/tbimg.json row 0 (id gold): No Sprite asset at 'sprite/silver'."},
        Case{"TemplateFileMissing", [](NamedContent& t) { t.pack.remove("prefab/block.prefab.json"); },
             "config/table/tbprefab.json row 0 (id block): template prefab/block.prefab.json: No Template asset at 'prefab/block'."},
        Case{"TemplateUnknownClass", [](NamedContent& t) { t.EditBlock("\"type\":\"prefab_block\"", "\"type\":\"prefab_blok\""); },
             "config/table/tbprefab.json row 0 (id block): template prefab/block.prefab.json: node 1 'block': component 0 "
             "'prefab_blok': unknown class 'prefab_blok'"},
        Case{"TemplateSpriteMissing", [](NamedContent& t) { t.EditBlock("sprite/gold", "sprite/silver"); },
             "config/table/tbprefab.json row 0 (id block): template prefab/block.prefab.json: node 3 'block/icon': component 0 "
             "'kiosa.ui.Image': member 'sprite': No Sprite asset at 'sprite/silver'."},
        Case{"PrefabClassUnknown",
             [](NamedContent&) { Table("tbprefab", R"([{"id":"block","path":"prefab/block","customClassName":"prefab_blok"}])"); },
             "config/table/tbprefab.json row 0 (id block): customClassName \"prefab_blok\" is not a registered class"},
        Case{"WindowClassNotAWindow",
             [](NamedContent&) { Table("tbwindow", R"([{"id":"LayerMain","path":"prefab/LayerMain","customClassName":"prefab_block"}])"); },
             "config/table/tbwindow.json row 0 (id LayerMain): customClassName \"prefab_block\" is not a window class"},
        Case{"TextWithoutCN",
             [](NamedContent&) { Table("tblanguage", R"([{"id":"POWER","US":"Power"},{"id":"Shop","CN":"商店","US":"Shop"}])"); },
             "config/table/tblanguage.json row 0 (id POWER): the CN text is empty"},
        Case{"LabelKeyUnknown", [](NamedContent& t) { t.EditBlock("\"text\":\"Shop\"", "\"text\":\"Shops\""); },
             "config/table/tbprefab.json row 0 (id block): template prefab/block.prefab.json: node \"title\": the text key \"Shops\" is not in tblanguage"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
