// The control templates: node paths, components and settings pages rely on.

#include <functional>
#include <string>
#include <vector>

#include "debugpanel/ui/utils.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using namespace Zun::WID;
using namespace kiosa::ui;

// Checks the ready-made controls by building them and reading the resulting scene objects.
// EleStyle and PreStyleHelp return a node description, Build turns it into objects under the
// canvas, and At or RectAt fetch a component by its path from the control's root. The expected
// paths, sizes and colours are written out here, so a renamed node or a changed default fails. No
// frames are run: what is checked is the state right after building or after a direct call on a
// component.
class TemplatesTest : public DebugPanelTest {
 protected:
  // The node's "go" is read only after GenerateNodes has filled it. The description may be a
  // temporary, as the returned object belongs to the scene under the canvas.
  kiosa::SceneObject& Build(const EleNodePtr& node) {
    Utils::GenerateNodes({node}, nullptr, Canvas());
    return *node->go;
  }
  // An empty path means the root itself, which is how the tests reach the component on the
  // control's own object.
  template <class T>
  T& At(kiosa::SceneObject& root, const std::string& path) { return Utils::FindComp<T>(root, path); }
  RectTransform& RectAt(kiosa::SceneObject& root, const std::string& path) { return At<RectTransform>(root, path); }
};

// The control is kept as a function, so its description is made when its turn in the loop comes
// and not while the table is set up.
struct PathCase {
  const char* what;
  std::function<EleNodePtr()> make;
  std::vector<std::string> paths;
};

TEST_F(TemplatesTest, EveryTemplateBuildsItsNamedNodes) {
  // Paths are matched from the root, so the nesting counts: the plain toggle keeps its checkmark
  // two levels down, under "BgLayout/Background", while the full one has it directly below the
  // root.
  const std::vector<PathCase> cases = {
      {"label", [] { return EleStyle::LabelLayout("t", "L"); }, {"text_title"}},
      {"pair", [] { return EleStyle::LabelPairLayout("t", "c", "P"); }, {"text_title", "text_content"}},
      {"button", [] { return EleStyle::ButtonLayout("b"); }, {"text_title"}},
      {"input", [] { return EleStyle::InputFieldLayout("i", "x"); }, {"text_title", "InputField", "InputField/text_content"}},
      {"toggle", [] { return EleStyle::ToggleLayout("t"); }, {"BgLayout", "BgLayout/Background", "BgLayout/Background/Checkmark", "text_title"}},
      {"toggle full", [] { return EleStyle::ToggleLayout("t", true, true); }, {"Checkmark", "text_title"}},
      {"title", [] { return EleStyle::TitleLineLayout("T", 30, {0, 0, 0, 1}, {1, 1, 1, 1}); }, {"img_bg", "img_bg/text_title"}},
      {"slider", [] { return EleStyle::SliderLayout(0.5f); },
       {"Background", "Fill Area", "Fill Area/Fill", "Handle Slide Area", "Handle Slide Area/Handle"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    kiosa::SceneObject& root = Build(c.make());
    for (const std::string& p : c.paths) EXPECT_NE(Utils::Find(root, p), nullptr) << p;
  }
}

TEST_F(TemplatesTest, LabelsAndButtons) {
  kiosa::SceneObject& pair = Build(EleStyle::LabelPairLayout("名称:", "内容", "Pair", 24));
  // The size 24 passed above goes to the content only; the title keeps its own 18.
  EXPECT_EQ(At<Text>(pair, "text_title").fontSize(), 18);
  EXPECT_EQ(At<Text>(pair, "text_content").fontSize(), 24);
  EXPECT_EQ(At<Text>(pair, "text_content").text(), "内容");
  EXPECT_EQ(At<Text>(pair, "text_title").color(), (kiosa::Color{0, 1, 0, 1}));
  EXPECT_EQ(At<ContentSizeFitter>(pair, "text_title").horizontalFit(), ContentSizeFitter::FitMode::PreferredSize);
  auto& row = At<HorizontalLayoutGroup>(pair, "");
  EXPECT_FALSE(row.childForceExpandWidth());
  EXPECT_TRUE(row.childScaleWidth());
  EXPECT_EQ(row.spacing(), 5);

  int clicks = 0;
  // The lambda holds the counter by reference, so the counter has to outlive the button.
  kiosa::SceneObject& button =
      Build(EleStyle::ButtonLayout("Go", [&] { ++clicks; }, "Btn", {0, 0, 1, 1}, {0.5f, 1, 1, 1}));
  EXPECT_EQ(button.name(), "Btn");
  EXPECT_EQ(At<Image>(button, "").color(), (kiosa::Color{0, 0, 1, 1}));
  const Text& label = At<Text>(button, "text_title");
  // The text colour was given as 0.5 but is kept in steps of 1/255: 0.5 * 255 = 127.5, which
  // rounds to 128.
  EXPECT_FLOAT_EQ(label.color().r, 128 / 255.0f);
  EXPECT_TRUE(label.resizeTextForBestFit());
  EXPECT_EQ(label.alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(At<HorizontalLayoutGroup>(button, "").padding(), (RectOffset{2, 2, 0, 0}));
  At<Button>(button, "").press();
  EXPECT_EQ(clicks, 1);
  // A style object can be filled once and used for several buttons; only the background is set
  // here, and it must arrive at the image.
  ButtonStyle shared;
  shared.bgColor = {1, 0, 0, 1};
  EXPECT_EQ(At<Image>(Build(PreStyleHelp::ButtonLayout(shared, "x")), "").color(), (kiosa::Color{1, 0, 0, 1}));
}

TEST_F(TemplatesTest, InputFieldShowsItsContentAndReportsEdits) {
  std::string edited;
  kiosa::SceneObject& row = Build(EleStyle::InputFieldLayout("输入:", "text", [&](const std::string& s) { edited = s; }));
  auto& input = At<InputField>(row, "InputField");
  EXPECT_EQ(input.text(), "text");
  // Compares addresses: the field must write into this very text node, not into another one with
  // equal content.
  EXPECT_EQ(input.textComponent(), &At<Text>(row, "InputField/text_content"));
  EXPECT_EQ(At<Text>(row, "InputField/text_content").text(), "text");
  // With rich text off, markup typed into the field shows as typed instead of being applied.
  EXPECT_FALSE(At<Text>(row, "InputField/text_content").supportRichText());
  // The input has a flexible width, so it can take up the room the title leaves in the row.
  EXPECT_EQ(At<LayoutElement>(row, "InputField").flexibleWidth(), 1);
  input.onEndEdit().invoke("new");
  EXPECT_EQ(edited, "new");
}

TEST_F(TemplatesTest, ToggleBuiltOnShowsItsCheckTextWithoutNotifying) {
  int heard = 0;
  // The arguments are the text when off, the text when on, the full form, the starting state and
  // the listener. The control starts on.
  kiosa::SceneObject& full = Build(EleStyle::ToggleLayout("Toggle off", "Toggle on", true, true, [&](bool) { ++heard; }));
  auto& toggle = At<Toggle>(full, "");
  EXPECT_TRUE(toggle.isOn());
  // Setting the starting state must not reach the listener, or a page would react to its own
  // construction.
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(At<Text>(full, "text_title").text(), "Toggle on");
  EXPECT_EQ(toggle.graphic(), &At<Image>(full, "Checkmark"));
  // The background still has its off colour although the toggle was built on; just the text
  // follows the starting state. The green comes with the later switch to on.
  EXPECT_EQ(At<Image>(full, "").color(), (kiosa::Color{0, 1, 1, 1}));
  toggle.setIsOn(false);
  // A real change notifies once, and text and background follow it.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(At<Text>(full, "text_title").text(), "Toggle off");
  EXPECT_EQ(At<Image>(full, "").color(), (kiosa::Color{0, 1, 1, 1}));
  toggle.setIsOn(true);
  EXPECT_EQ(At<Image>(full, "").color(), (kiosa::Color{0, 1, 0, 1}));
  EXPECT_EQ(At<Text>(full, "text_title").text(), "Toggle on");

  // The group sits on an object of its own, apart from the toggle that joins it.
  kiosa::SceneObject& groupHolder = Utils::CreateRectNode("group", &Canvas()).gameObject();
  auto* group = groupHolder.addComponent<ToggleGroup>();
  kiosa::SceneObject& box = Build(EleStyle::ToggleLayout("Box", false, false, {}, group));
  auto& boxToggle = At<Toggle>(box, "");
  // In the box form the graphic is the nested checkmark, not one directly below the root as in the
  // full form.
  EXPECT_EQ(boxToggle.graphic(), &At<Image>(box, "BgLayout/Background/Checkmark"));
  EXPECT_EQ(boxToggle.group(), group);
  EXPECT_EQ(At<Text>(box, "text_title").text(), "Box");
  EXPECT_EQ(At<Text>(box, "text_title").color(), (kiosa::Color{1, 1, 1, 1}));
  EXPECT_EQ(RectAt(box, "BgLayout/Background").sizeDelta(), (kiosa::Vec2{15, 15}));
  EXPECT_NE(box.getComponent<ContentSizeFitter>(), nullptr);
}

TEST_F(TemplatesTest, TitleLineAndSliderPlacement) {
  kiosa::SceneObject& title = Build(EleStyle::TitleLineLayout("Title", 30, {0, 0, 0, 1}, {1, 1, 1, 1}));
  auto& rect = RectAt(title, "");
  // The vertical offsets run from -26 to 4, which is 30 apart, the height passed in. The font size
  // of 28 checked below is two less than that height.
  EXPECT_EQ(rect.offsetMin(), (kiosa::Vec2{0, -26}));
  EXPECT_EQ(rect.offsetMax(), (kiosa::Vec2{3, 4}));
  EXPECT_EQ(At<LayoutElement>(title, "").minHeight(), 30);
  EXPECT_EQ(At<Text>(title, "img_bg/text_title").fontSize(), 28);

  kiosa::SceneObject& slider = Build(EleStyle::SliderLayout(0.5f));
  auto& s = At<Slider>(slider, "");
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  // The slider moves these two rects itself, so they must be the named nodes; again the addresses
  // are compared.
  EXPECT_EQ(s.fillRect(), &RectAt(slider, "Fill Area/Fill"));
  EXPECT_EQ(s.handleRect(), &RectAt(slider, "Handle Slide Area/Handle"));
  EXPECT_EQ(RectAt(slider, "Background").offsetMin(), (kiosa::Vec2{0, 12}));
  EXPECT_EQ(RectAt(slider, "Fill Area").anchorMin(), (kiosa::Vec2{0, 1}));
  // Negative maximum offsets pull the right and top edges inwards, by 15 and 12.
  EXPECT_EQ(RectAt(slider, "Fill Area").offsetMax(), (kiosa::Vec2{-15, -12}));
  EXPECT_EQ(RectAt(slider, "Handle Slide Area").offsetMin(), (kiosa::Vec2{5, 0}));
}

}  // namespace
}  // namespace Zun::Testing
