#pragma once
// Base of the controls a pointer works: interactable or not (also through canvas groups above),
// a visual state from the pointer (normal, highlighted, pressed, selected, disabled) and a colour
// transition that tints the target graphic for that state. Fading is not modelled: the tint of
// the state applies at once.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace kiosa::ui {

class Graphic;
class RectTransform;

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  /// The own flag and every canvas group above.
  bool isInteractable() const;
  Transition transition() const { return transition_; }
  void setTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& c);
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g);
  SelectionState currentSelectionState() const;
  RectTransform* rectTransform() const;

  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onSelect() override;
  void onDeselect() override;

 protected:
  void awake() override;
  void onEnable() override { refreshVisual(); }
  void onDisable() override;
  void lateUpdate() override { refreshVisual(); }
  /// Applies the tint of the current state to the target graphic.
  void refreshVisual();
  bool pointerDown() const { return pointerDown_; }

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Handle<Graphic> target_;
  bool targetSet_ = false;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace kiosa::ui
