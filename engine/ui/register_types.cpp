/*
 * Describes the UI components to a type registry: the enums first, then the classes with their
 * base, their flags and their properties as getter and setter pairs. registerTypes is the entry
 * point and runs the group functions in a fixed order, with a guard that makes a repeated call on
 * the same registry do nothing. Inside each group a base class comes before the classes derived
 * from it, so a new class belongs below its base. The registered names are plain strings, separate
 * from the C++ identifiers, so renaming a class or method in C++ does not change what templates
 * refer to.
 */
#include "engine/ui/register_types.h"

#include "engine/resources/register_types.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_kind.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace kiosa::ui {
namespace {

// Runs before the class groups, so the enums are in the registry by the time properties that use
// them are described. An enum that a new property needs should be added here under a name of its
// own.
void registerEnums(rt::Registry& r) {
  r.addEnum<RenderMode>("kiosa.ui.RenderMode");
  r.addEnum<ScaleMode>("kiosa.ui.ScaleMode");
  r.addEnum<ScreenMatchMode>("kiosa.ui.ScreenMatchMode");
  r.addEnum<ImageType>("kiosa.ui.ImageType");
  r.addEnum<FillMethod>("kiosa.ui.FillMethod");
  r.addEnum<TextAnchor>("kiosa.ui.TextAnchor");
  r.addEnum<FontStyle>("kiosa.ui.FontStyle");
  r.addEnum<HorizontalWrapMode>("kiosa.ui.HorizontalWrapMode");
  r.addEnum<VerticalWrapMode>("kiosa.ui.VerticalWrapMode");
  r.addEnum<Transition>("kiosa.ui.Transition");
  r.addEnum<ToggleTransition>("kiosa.ui.ToggleTransition");
  r.addEnum<SliderDirection>("kiosa.ui.SliderDirection");
  r.addEnum<ScrollbarDirection>("kiosa.ui.ScrollbarDirection");
  r.addEnum<ContentType>("kiosa.ui.ContentType");
  r.addEnum<LineType>("kiosa.ui.LineType");
  r.addEnum<MovementType>("kiosa.ui.MovementType");
  r.addEnum<ScrollbarVisibility>("kiosa.ui.ScrollbarVisibility");
  // Enums nested in a class carry the class name as an extra part, as in
  // ContentSizeFitter.FitMode. This keeps short names such as Corner or Constraint from clashing
  // with those of another class.
  r.addEnum<ContentSizeFitter::FitMode>("kiosa.ui.ContentSizeFitter.FitMode");
  r.addEnum<GridLayoutGroup::Corner>("kiosa.ui.GridLayoutGroup.Corner");
  r.addEnum<GridLayoutGroup::StartAxis>("kiosa.ui.GridLayoutGroup.StartAxis");
  r.addEnum<GridLayoutGroup::Constraint>("kiosa.ui.GridLayoutGroup.Constraint");
}

// Covers the node's rectangle and the components that act on a whole canvas or subtree. In
// RectTransform, "rect" is given a getter and no setter, so it can be read through the registry
// but not assigned; the size is changed through the other properties, such as sizeDelta or the two
// offsets.
void registerPlacement(rt::Registry& r) {
  // The node's transform: made with the object, never added, so it has no adder.
  r.add<RectTransform>("kiosa.ui.RectTransform")
      .base<Transform>()
      .component()
      .abstract()
      .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
      .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
      .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
      .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
      .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
      .property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
      .property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
      .property("rect", &RectTransform::rect);
  // Properties are bound to member functions and not to fields, so a write by name runs the same
  // setter as a call from C++, with whatever checks or updates that setter makes. A new authored
  // value therefore needs both a getter and a setter before it can be listed here.
  r.add<Canvas>("kiosa.ui.Canvas")
      .base<Behaviour>()
      .component()
      .property("renderMode", &Canvas::renderMode, &Canvas::setRenderMode)
      .property("worldCamera", &Canvas::worldCamera, &Canvas::setWorldCamera)
      .property("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance)
      .property("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
      .property("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting)
      .property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::setSortingLayerName)
      .property("additionalShaderChannels", &Canvas::additionalShaderChannels, &Canvas::setAdditionalShaderChannels)
      .property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor);
  // The "scaleFactor" here is bound to CanvasScaler's own accessors and is a separate entry from
  // the one on Canvas. Property names need to be told apart within a class and its bases, not
  // across unrelated classes, so the two can share a name.
  r.add<CanvasScaler>("kiosa.ui.CanvasScaler")
      .base<Behaviour>()
      .component()
      .property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::setUiScaleMode)
      .property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::setScaleFactor)
      .property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::setReferenceResolution)
      .property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::setScreenMatchMode)
      .property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::setMatchWidthOrHeight)
      .property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                &CanvasScaler::setReferencePixelsPerUnit);
  // Derives from Behaviour and not from Canvas, so a group is described with these four values
  // alone and has none of the canvas settings, such as sorting or render mode.
  r.add<CanvasGroup>("kiosa.ui.CanvasGroup")
      .base<Behaviour>()
      .component()
      .property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
      .property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
      .property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts)
      .property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::setIgnoreParentGroups);
  // No properties are listed, so this class can be added by name but offers no values of its own
  // to set. The entry is still needed, because without it a template could not name the component.
  r.add<GraphicRaycaster>("kiosa.ui.GraphicRaycaster").base<Behaviour>().component();
  // Registered apart from Mask below: the two share no base other than Behaviour, and
  // showMaskGraphic exists for Mask alone.
  r.add<RectMask2D>("kiosa.ui.RectMask2D").base<Behaviour>().component();
  r.add<Mask>("kiosa.ui.Mask")
      .base<Behaviour>()
      .component()
      .property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::setShowMaskGraphic);
}

// Registers the drawable classes from the root down: Graphic, then Image and Text, then TxpText on
// top of Text.
void registerGraphics(rt::Registry& r) {
  // Marked abstract, so it has no adder and serves as a common base. It is still registered
  // because Image and Text name it in base(), and because color and raycastTarget are listed here
  // once for both instead of being repeated in each.
  r.add<Graphic>("kiosa.ui.Graphic")
      .base<Behaviour>()
      .abstract()
      .component()
      .property("color", &Graphic::color, &Graphic::setColor)
      .property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
  // Lists just what Image adds to Graphic; its colour is found through the base entry. The fill
  // settings are independent properties, so a template can give fillAmount without also giving
  // fillMethod or fillOrigin, and the ones it leaves out keep the component's current values.
  r.add<Image>("kiosa.ui.Image")
      .base<Graphic>()
      .component()
      .property("sprite", &Image::sprite, &Image::setSprite)
      .property("type", &Image::type, &Image::setType)
      .property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
      .property("fillCenter", &Image::fillCenter, &Image::setFillCenter)
      .property("fillMethod", &Image::fillMethod, &Image::setFillMethod)
      .property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise)
      .property("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold,
                &Image::setAlphaHitTestMinimumThreshold)
      .property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::setPixelsPerUnitMultiplier);
  // The three resizeText properties are separate from fontSize, so the best-fit limits can be
  // authored without replacing the ordinary size. Rich text is likewise a switch of its own,
  // supportRichText, beside the text it applies to.
  r.add<Text>("kiosa.ui.Text")
      .base<Graphic>()
      .component()
      .property("text", &Text::text, &Text::setText)
      .property("font", &Text::font, &Text::setFont)
      .property("fontSize", &Text::fontSize, &Text::setFontSize)
      .property("fontStyle", &Text::fontStyle, &Text::setFontStyle)
      .property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
      .property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
      .property("alignment", &Text::alignment, &Text::setAlignment)
      .property("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow)
      .property("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow)
      .property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit)
      .property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize)
      .property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize);
  // The registered name is spelled TXP_Text while the C++ class is TxpText. Templates have to use
  // the registered spelling, so the string must not be adjusted to match the class. Its properties
  // come from Text and, through it, from Graphic.
  r.add<TxpText>("kiosa.ui.TXP_Text").base<Text>().component();
}

// Registers Selectable first, since Button, Toggle, Slider, Scrollbar and InputField all name it
// as their base. ToggleGroup and ScrollRect stand outside that family and derive directly from
// Behaviour.
void registerControls(rt::Registry& r) {
  // Unlike Graphic this base is not marked abstract, so it can be added by itself as well as
  // through a derived control. A property added here becomes part of the description of all five
  // derived controls.
  r.add<Selectable>("kiosa.ui.Selectable")
      .base<Behaviour>()
      .component()
      .property("targetGraphic", &Selectable::targetGraphic, &Selectable::setTargetGraphic)
      .property("interactable", &Selectable::interactable, &Selectable::setInteractable)
      .property("transition", &Selectable::transition, &Selectable::setTransition);
  // Needs no properties of its own: targetGraphic, interactable and transition are described on
  // Selectable.
  r.add<Button>("kiosa.ui.Button").base<Selectable>().component();
  // "graphic" is a different property from the inherited "targetGraphic", and both can be set on
  // one toggle. In the same way "toggleTransition" stands beside the inherited "transition" and
  // does not replace it.
  r.add<Toggle>("kiosa.ui.Toggle")
      .base<Selectable>()
      .component()
      .property("graphic", &Toggle::graphic, &Toggle::setGraphic)
      .property("group", &Toggle::group, &Toggle::setGroup)
      .property("isOn", &Toggle::isOn, &Toggle::setIsOn)
      .property("toggleTransition", &Toggle::toggleTransition, &Toggle::setToggleTransition);
  // Holds the group's own setting and no list of members. Membership is authored from the other
  // side, through the "group" property of Toggle.
  r.add<ToggleGroup>("kiosa.ui.ToggleGroup")
      .base<Behaviour>()
      .component()
      .property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::setAllowSwitchOff);
  // The range and the value are separate properties, each written through its own setter. Code
  // that sets them by name should bear in mind that "value" is a call to setValue and not a raw
  // store.
  r.add<Slider>("kiosa.ui.Slider")
      .base<Selectable>()
      .component()
      .property("fillRect", &Slider::fillRect, &Slider::setFillRect)
      .property("handleRect", &Slider::handleRect, &Slider::setHandleRect)
      .property("direction", &Slider::direction, &Slider::setDirection)
      .property("minValue", &Slider::minValue, &Slider::setMinValue)
      .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .property("value", &Slider::value, &Slider::setValue);
  // Not derived from Slider, although both have handleRect, direction and value; each binds those
  // names to its own accessors. A change to one of these entries therefore has no effect on the
  // other.
  r.add<Scrollbar>("kiosa.ui.Scrollbar")
      .base<Selectable>()
      .component()
      .property("handleRect", &Scrollbar::handleRect, &Scrollbar::setHandleRect)
      .property("direction", &Scrollbar::direction, &Scrollbar::setDirection)
      .property("value", &Scrollbar::value, &Scrollbar::setValue)
      .property("size", &Scrollbar::size, &Scrollbar::setSize)
      .property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::setNumberOfSteps);
  // "text" is the field's own property, bound to InputField::setText, while "textComponent" names
  // a separate object. Setting the first is not the same as setting "text" on that component.
  r.add<InputField>("kiosa.ui.InputField")
      .base<Selectable>()
      .component()
      .property("textComponent", &InputField::textComponent, &InputField::setTextComponent)
      .property("placeholder", &InputField::placeholder, &InputField::setPlaceholder)
      .property("text", &InputField::text, &InputField::setText)
      .property("characterLimit", &InputField::characterLimit, &InputField::setCharacterLimit)
      .property("contentType", &InputField::contentType, &InputField::setContentType)
      .property("lineType", &InputField::lineType, &InputField::setLineType)
      .property("readOnly", &InputField::readOnly, &InputField::setReadOnly);
  // Derives from Behaviour, so it has no interactable or transition property. The paired
  // horizontal and vertical settings are written out separately, so a new setting for one axis
  // usually needs its counterpart here too. Besides configuration, the list exposes velocity and
  // normalizedPosition, which lets tools read and set the scrolling state by name.
  r.add<ScrollRect>("kiosa.ui.ScrollRect")
      .base<Behaviour>()
      .component()
      .property("content", &ScrollRect::content, &ScrollRect::setContent)
      .property("viewport", &ScrollRect::viewport, &ScrollRect::setViewport)
      .property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::setHorizontalScrollbar)
      .property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::setVerticalScrollbar)
      .property("horizontal", &ScrollRect::horizontal, &ScrollRect::setHorizontal)
      .property("vertical", &ScrollRect::vertical, &ScrollRect::setVertical)
      .property("movementType", &ScrollRect::movementType, &ScrollRect::setMovementType)
      .property("elasticity", &ScrollRect::elasticity, &ScrollRect::setElasticity)
      .property("inertia", &ScrollRect::inertia, &ScrollRect::setInertia)
      .property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::setDecelerationRate)
      .property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::setScrollSensitivity)
      .property("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility,
                &ScrollRect::setHorizontalScrollbarVisibility)
      .property("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility,
                &ScrollRect::setVerticalScrollbarVisibility)
      .property("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing,
                &ScrollRect::setHorizontalScrollbarSpacing)
      .property("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing,
                &ScrollRect::setVerticalScrollbarSpacing)
      .property("velocity", &ScrollRect::velocity, &ScrollRect::setVelocity)
      .property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition);
}

// Registers a three-level hierarchy, LayoutGroup, then HorizontalOrVerticalLayoutGroup, then the
// concrete groups, along with two classes that stand apart from it.
void registerLayout(rt::Registry& r) {
  // Derives from Behaviour and not from LayoutGroup, so it has no childAlignment: its values are
  // about the element itself and not about arranging children.
  r.add<LayoutElement>("kiosa.ui.LayoutElement")
      .base<Behaviour>()
      .component()
      .property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::setIgnoreLayout)
      .property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth)
      .property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight)
      .property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::setPreferredWidth)
      .property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::setPreferredHeight)
      .property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::setFlexibleWidth)
      .property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::setFlexibleHeight)
      .property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::setLayoutPriority);
  // Abstract, so it cannot be added by name. It holds childAlignment, the one property that the
  // horizontal, vertical and grid groups have in common through this base.
  r.add<LayoutGroup>("kiosa.ui.LayoutGroup")
      .base<Behaviour>()
      .abstract()
      .component()
      .property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
  // A second abstract level, which keeps the settings shared by rows and columns out of
  // GridLayoutGroup. A property meant for both directions belongs here; one meant for grids as
  // well belongs on LayoutGroup.
  r.add<HorizontalOrVerticalLayoutGroup>("kiosa.ui.HorizontalOrVerticalLayoutGroup")
      .base<LayoutGroup>()
      .abstract()
      .component()
      .property("spacing", &HorizontalOrVerticalLayoutGroup::spacing, &HorizontalOrVerticalLayoutGroup::setSpacing)
      .property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
                &HorizontalOrVerticalLayoutGroup::setChildForceExpandWidth)
      .property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
                &HorizontalOrVerticalLayoutGroup::setChildForceExpandHeight)
      .property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
                &HorizontalOrVerticalLayoutGroup::setChildControlWidth)
      .property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
                &HorizontalOrVerticalLayoutGroup::setChildControlHeight)
      .property("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth,
                &HorizontalOrVerticalLayoutGroup::setChildScaleWidth)
      .property("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight,
                &HorizontalOrVerticalLayoutGroup::setChildScaleHeight)
      .property("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement,
                &HorizontalOrVerticalLayoutGroup::setReverseArrangement);
  // This class and VerticalLayoutGroup below have the same set of properties, all inherited, so
  // the registered name is what tells them apart. For example, "spacing" is found one level up and
  // "childAlignment" two levels up.
  r.add<HorizontalLayoutGroup>("kiosa.ui.HorizontalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>().component();
  r.add<VerticalLayoutGroup>("kiosa.ui.VerticalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>().component();
  // Has to list its own "spacing", because it derives straight from LayoutGroup and so does not
  // inherit the one registered for rows and columns.
  r.add<GridLayoutGroup>("kiosa.ui.GridLayoutGroup")
      .base<LayoutGroup>()
      .component()
      .property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize)
      .property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing)
      .property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::setStartCorner)
      .property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::setStartAxis)
      .property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint)
      .property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::setConstraintCount);
  // A separate component and not a layout group. It has one fit setting per axis, so width and
  // height can be handled differently.
  r.add<ContentSizeFitter>("kiosa.ui.ContentSizeFitter")
      .base<Behaviour>()
      .component()
      .property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::setHorizontalFit)
      .property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::setVerticalFit);
}

}  // namespace

// Entry point, and the order of its calls matters: base types and enums go in ahead of the classes
// that mention them.
void registerTypes(rt::Registry& r) {
  // The string is the key under which this registry remembers the call, so it must differ from the
  // key of any other module. A repeated call returns before anything below is described twice.
  if (!r.firstRegistration("kiosa::ui::registerTypes")) return;
  registerResourceTypes(r);  // kiosa.Transform, the base of RectTransform
  // Adds to the table behind transformKinds() and not to r. Registering into a second registry
  // therefore runs it again, which it has to tolerate.
  registerRectTransformKind();
  registerEnums(r);
  registerPlacement(r);
  registerGraphics(r);
  registerControls(r);
  registerLayout(r);
}

}  // namespace kiosa::ui
