// Labels, buttons and input rows.

#include "debugpanel/ui/template_support.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"

namespace Zun::WID {

using namespace detail;
using kiosa::ui::ContentSizeFitter;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::Text;
using kiosa::ui::TextAnchor;

namespace {

/// A label that sizes itself to its text along the row.
EleNodePtr FittedTitle(const std::string& sTitle, int iFontSize) {
  // The text and size are captured by value because the operation runs when the tree is generated,
  // long after this call has returned and its reference parameters may be gone. The other
  // templates capture their arguments for the same reason.
  return MakeNode("text_title", {}, NewStyle(Comps<Text, ContentSizeFitter>(), [sTitle, iFontSize](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kGreenText, sTitle, TextAnchor::MiddleLeft, false, iFontSize, false);
    Utils::NodeComp<ContentSizeFitter>(node).setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  }));
}

}  // namespace

// Shared frame of the label rows: the fitted title first, then the content, 5 apart. The content
// may be null, since generation skips null children.
EleNodePtr EleStyle::LabelLayoutInternal(const std::string& sTitle, EleNodePtr content, const std::string& sNodeName,
                                         int iFontSize) {
  auto root = NewStyle(Comps<HorizontalLayoutGroup>(),
                       [](EleNode& node) { RowLayout(Utils::NodeComp<HorizontalLayoutGroup>(node), 5); });
  return MakeNode(sNodeName, {FittedTitle(sTitle, iFontSize), std::move(content)}, root);
}

// Passes no content, so the row holds just the title, and here iFontSize does reach it.
EleNodePtr EleStyle::LabelLayout(const std::string& sTitle, const std::string& sNodeName, int iFontSize) {
  return LabelLayoutInternal(sTitle, nullptr, sNodeName, iFontSize);
}

EleNodePtr EleStyle::LabelPairLayout(const std::string& sTitle, const std::string& sContent,
                                     const std::string& sNodeName, int iFontSize) {
  // Unlike the title, the content has no size fitter of its own, so its width is left to the row's
  // layout group.
  auto content = MakeNode("text_content", {}, NewStyle(Comps<Text>(), [sContent, iFontSize](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kGreenText, sContent, TextAnchor::MiddleLeft, false, iFontSize,
                        false);
  }));
  // The title keeps size 18; only the content follows iFontSize.
  return LabelLayoutInternal(sTitle, std::move(content), sNodeName, 18);
}

// Supplies the default colours, an opaque white background with opaque black text, and leaves the
// rest to the overload below.
EleNodePtr EleStyle::ButtonLayout(const std::string& sText, std::function<void()> onClick,
                                  const std::string& sBtnNodeName) {
  return ButtonLayout(sText, std::move(onClick), sBtnNodeName, kiosa::Color{1, 1, 1, 1}, kiosa::Color{0, 0, 0, 1});
}

// The root carries the background image, the click handling and a layout group that centres its
// single child, the caption. Both colours are fixed when the description is built.
EleNodePtr EleStyle::ButtonLayout(const std::string& sText, std::function<void()> onClick,
                                  const std::string& sBtnNodeName, kiosa::Color bgColor, kiosa::Color fontColor) {
  auto root = NewStyle(Comps<kiosa::ui::Image, kiosa::ui::Button, HorizontalLayoutGroup>(),
                       [onClick, bgColor](EleNode& node) {
                         auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
                         group.setChildForceExpandWidth(false);
                         group.setPadding({2, 2, 0, 0});
                         group.setChildAlignment(TextAnchor::MiddleCenter);
                         Utils::NodeComp<kiosa::ui::Image>(node).setColor(bgColor);
                         // An empty function is not registered, because calling an empty
                         // std::function throws; a button built without a handler simply does
                         // nothing extra when clicked.
                         if (onClick) Utils::NodeComp<kiosa::ui::Button>(node).onClick().addListener(onClick);
                       });
  // Converted once here because the text setup takes byte colours: {1, 1, 1, 1} becomes 255 in
  // each channel.
  const Color32 font = ToColor32(fontColor);
  auto title = MakeNode("text_title", {}, NewStyle(Comps<Text>(), [sText, font](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), font, sText, TextAnchor::MiddleCenter, true, 18, false);
  }));
  return MakeNode(sBtnNodeName, {title}, root);
}

// The two colours are copied out of the style, so changing the ButtonStyle afterwards does not
// alter a button already described.
EleNodePtr PreStyleHelp::ButtonLayout(const ButtonStyle& style, const std::string& sText, std::function<void()> onClick,
                                      const std::string& sBtnNodeName) {
  return EleStyle::ButtonLayout(sText, std::move(onClick), sBtnNodeName, style.bgColor, style.fontColor);
}

// Makes a row of a fitted title and an input field, 2 apart, with the field's text as a child
// stretched over it. Two deferred operations work together: the field's finds the text child and
// gives it the content, then the text's own operation sets up its look and has the field show its
// content again.
EleNodePtr EleStyle::InputFieldLayout(const std::string& sTitle, const std::string& content,
                                      std::function<void(const std::string&)> onEditEnd,
                                      const std::string& sInputFieldLayoutName) {
  using kiosa::ui::InputField;
  auto root = NewStyle(Comps<HorizontalLayoutGroup>(),
                       [](EleNode& node) { RowLayout(Utils::NodeComp<HorizontalLayoutGroup>(node), 2); });
  auto text = MakeNode("text_content", {}, FillStyle(Comps<Text>(), [](EleNode& node) {
    Text& label = Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, "", TextAnchor::MiddleLeft, false, 18,
                                      false);
    // These two settings come after InitTextComp() so that they have the last word over whatever
    // it sets. With rich text off, markup typed into the field is shown as ordinary characters.
    label.setRaycastTarget(true);
    label.setSupportRichText(false);
    // This runs after the field took its text: show that text again rather than the "" above.
    kiosa::SceneObject* parent = Utils::NodeObject(node).parent();
    // Acts only if the parent really has a field that already uses this very label; a missing
    // parent or a field wired to another text is left alone.
    if (InputField* field = parent ? parent->getComponent<InputField>() : nullptr; field && field->textComponent() == &label)
      field->setTextComponent(&label);
  }));
  auto field = MakeNode("InputField", {text},
                        NewStyle(Comps<InputField, kiosa::ui::LayoutElement>(), [content, onEditEnd](EleNode& node) {
                          auto& input = Utils::NodeComp<InputField>(node);
                          input.setTransition(kiosa::ui::Transition::None);
                          // The child is found by name, so "text_content" must match the node made
                          // above. It is wired before setText() so that the field has a text to
                          // show its content in.
                          input.setTextComponent(&Utils::FindComp<Text>(Utils::NodeObject(node), "text_content"));
                          input.setText(content);
                          // Added after setText(), so filling in the starting content comes before
                          // the caller is listening.
                          if (onEditEnd) input.onEndEdit().addListener(onEditEnd);
                          // RowLayout() switches off forced width expansion, so this flexible
                          // width is what lets the field take the space left beside the title.
                          Utils::NodeComp<kiosa::ui::LayoutElement>(node).setFlexibleWidth(1);
                        }));
  // The title size is fixed at 18, the same as the field's text.
  return MakeNode(sInputFieldLayoutName, {FittedTitle(sTitle, 18), field}, root);
}

}  // namespace Zun::WID
