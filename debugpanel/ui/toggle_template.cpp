// The toggle row: a whole coloured block (full graph) or a small grey box with a green check.

#include "debugpanel/ui/template_support.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::WID {

using namespace detail;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::Image;
using kiosa::ui::Text;
using kiosa::ui::TextAnchor;
using kiosa::ui::Toggle;

namespace {

// Used for the root's on state and for both checkmarks, so a full block has one colour whichever
// of the two is seen.
constexpr kiosa::Color kOnColor{0, 1, 0, 1};
constexpr kiosa::Color kOffColor{0, 1, 1, 1};

// The texts for the two states. The checked text is used only when the toggle is on and that text
// is not empty: "Toggle off" with "Toggle on" switches between them, while "Toggle" with an empty
// one stays "Toggle" in both states.
struct ToggleLabels {
  std::string sTitle, sCheckTxt;
  const std::string& For(bool on) const { return on && !sCheckTxt.empty() ? sCheckTxt : sTitle; }
};

/// The root's colour (full graph) and the first text below it follow the state.
void ShowState(kiosa::SceneObject& root, const ToggleLabels& labels, bool fullGraph, bool isOn) {
  // In box mode the root's image is left alone, since there only the checkmark shows the state.
  if (fullGraph)
    if (Image* image = root.getComponent<Image>()) image->setColor(isOn ? kOnColor : kOffColor);
  // Takes the first text found in the tree, so a text added ahead of the label would receive the
  // state's caption instead.
  if (Text* text = root.getComponentInChildren<Text>(true)) text->setText(labels.For(isOn));
}

EleNodePtr FullGraphCheckmark() {
  return MakeNode("Checkmark", {}, FillStyle(Comps<Image, kiosa::ui::LayoutElement>(), [](EleNode& node) {
    Image& image = Utils::NodeComp<Image>(node);
    image.setColor(kOnColor);
    image.setRaycastTarget(true);
    // Keeps the root's horizontal layout group from giving the checkmark a slot of its own; it
    // stays stretched over the whole block.
    Utils::NodeComp<kiosa::ui::LayoutElement>(node).setIgnoreLayout(true);
  }));
}

// Builds three levels: a layout row, a grey box in it and the green check inside the box. The row
// is needed because the toggle's own layout group would otherwise size the box directly.
EleNodePtr BoxCheckmark() {
  auto check = FillStyle(Comps<Image>(), [](EleNode& node) {
    Image& image = Utils::NodeComp<Image>(node);
    image.setColor(kOnColor);
    image.setRaycastTarget(false);
  });
  // Leaves a grey border of 2 on each side, so the check is 11 by 11 inside the 15 by 15 box.
  check->styleEx = Placement({0, 0}, {1, 1}, {2, 2}, {-2, -2});
  auto box = NewStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({0.5f, 0.5f, 0.5f, 1}); });
  box->size = {15, 15};
  box->pivot = {0, 0.5f};
  auto row = NewStyle(Comps<HorizontalLayoutGroup>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
    // The group neither stretches nor controls its child, so the box keeps its 15 by 15 and is
    // only positioned, at the middle left.
    group.setChildForceExpandWidth(false);
    group.setChildForceExpandHeight(false);
    group.setChildControlWidth(false);
    group.setChildControlHeight(false);
    group.setChildScaleHeight(true);
    group.setChildAlignment(TextAnchor::MiddleLeft);
  });
  return MakeNode("BgLayout", {MakeNode("Background", {MakeNode("Checkmark", {}, check)}, box)}, row);
}

// In full graph the caption is black, centred and outside the layout, lying over the coloured
// block. In box mode it is white, left-aligned and placed by the row after the box.
EleNodePtr Label(const std::string& label, bool fullGraph, int iFontSize) {
  auto style = NewStyle(Comps<Text>(), [label, fullGraph, iFontSize](EleNode& node) {
    Text& text = Utils::NodeComp<Text>(node);
    if (fullGraph) {
      Utils::InitTextComp(text, kBlackText, label, TextAnchor::MiddleCenter, false, iFontSize, false);
      // The component is added here because the style's list names only Text, and box mode has no
      // need of it.
      KiosaExtension::GetOrAddComponent<kiosa::ui::LayoutElement>(Utils::NodeObject(node)).setIgnoreLayout(true);
    } else {
      Utils::InitTextComp(text, kWhiteText, label, TextAnchor::MiddleLeft, false, iFontSize, false);
    }
    text.setRaycastTarget(true);
  });
  style->pivot = {0, 0.5f};
  // Insets the caption by 2 on each side. It matters mainly in full graph, where no layout group
  // moves the label afterwards.
  style->styleEx = Placement({0, 0}, {1, 1}, {2, 2}, {-2, -2});
  return MakeNode("text_title", {}, style);
}

}  // namespace

EleNodePtr EleStyle::ToggleLayout(const std::string& sTitle, bool state, bool fullGraph,
                                  std::function<void(bool)> onValueChanged, kiosa::ui::ToggleGroup* group,
                                  const std::string& sNodeName, int iFontSize) {
  // The empty checked text makes ToggleLabels fall back to the title, so the caption does not
  // change with the state.
  return ToggleLayout(sTitle, "", state, fullGraph, std::move(onValueChanged), group, sNodeName, iFontSize);
}

// Describes the toggle and its row. The deferred operation's order matters: graphic and starting
// state first, then the listener that updates the look, then the group, and the caller's listener
// last.
EleNodePtr EleStyle::ToggleLayout(const std::string& sTitle, const std::string& sCheckTxt, bool state, bool fullGraph,
                                  std::function<void(bool)> onValueChanged, kiosa::ui::ToggleGroup* group,
                                  const std::string& sNodeName, int iFontSize) {
  const ToggleLabels labels{sTitle, sCheckTxt};
  const kiosa::Handle<kiosa::ui::ToggleGroup> groupRef(group);
  const bool hasGroup = group != nullptr;
  auto root = NewStyle(Comps<Toggle, HorizontalLayoutGroup>(), [=](EleNode& node) {
    kiosa::SceneObject& go = Utils::NodeObject(node);
    Toggle& toggle = Utils::NodeComp<Toggle>(node);
    toggle.setTransition(kiosa::ui::Transition::None);
    // The path depends on which checkmark was built below, so these names must stay in step with
    // FullGraphCheckmark() and BoxCheckmark().
    toggle.setGraphic(&Utils::FindComp<Image>(go, fullGraph ? "Checkmark" : "BgLayout/Background/Checkmark"));
    toggle.setIsOn(state);  // no listener yet: nobody hears it
    if (fullGraph) {
      // The root gets the off colour even when the state starts on; the green checkmark stretched
      // over it then supplies the on colour. The image is added here because the component list is
      // common to both looks.
      KiosaExtension::GetOrAddComponent<Image>(go).setColor(kOffColor);
    } else {
      // In box mode the row shrinks or grows to the width of its box and caption.
      KiosaExtension::GetOrAddComponent<kiosa::ui::ContentSizeFitter>(go).setHorizontalFit(
          kiosa::ui::ContentSizeFitter::FitMode::PreferredSize);
    }
    // The listener keeps a handle instead of a reference, so a call that comes after the object is
    // gone finds null and does nothing.
    const kiosa::Handle<kiosa::SceneObject> self(go);
    toggle.onValueChanged().addListener([self, labels, fullGraph](bool isOn) {
      if (kiosa::SceneObject* root = self.get()) ShowState(*root, labels, fullGraph, isOn);
    });
    // Joining the group comes between the two listeners: if it changes the state, the row's look
    // follows, but the caller's handler is not yet attached.
    if (hasGroup) toggle.setGroup(&*groupRef);
    if (onValueChanged) toggle.onValueChanged().addListener(onValueChanged);
    auto& layout = Utils::NodeComp<HorizontalLayoutGroup>(node);
    layout.setChildForceExpandWidth(false);
    layout.setChildScaleHeight(true);
    layout.setChildScaleWidth(true);
    layout.setPadding({0, 5, 0, 0});
    layout.setSpacing(2);
  });
  root->pivot = {0, 0.5f};
  EleNodePtr first = fullGraph ? FullGraphCheckmark() : BoxCheckmark();
  // The caption is built for the starting state because setIsOn() runs before the listener that
  // would update it. The checkmark goes first so that the label is drawn over it in full graph and
  // stands after the box otherwise.
  return MakeNode(sNodeName, {std::move(first), Label(labels.For(state), fullGraph, iFontSize)}, root);
}

}  // namespace Zun::WID
