#pragma once
// The framework's toast ("TipHint", Scene group, any number at once): its user data is a
// language key; the text shows in the current language. It scales in from 0 over fScaleTime,
// waits 0.3 s, rises to `pos` over fMoveTime, fades out over fAlphaTime and hides itself, all in
// real time: about 1.25 s with the defaults, also while the game's time scale is 0.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "ui/window/window_logic.h"


namespace Zun {

class TipHint : public WindowLogic {
 public:
  /// Seconds between the scale-in and the rise.
  static constexpr float kPauseTime = 0.3f;

  /// The label, when bound; otherwise the first label found on the node or its active
  /// descendants is used.
  kiosa::Handle<kiosa::ui::Text> TxtContent;
  /// Where the toast rises to, in its parent's space.
  kiosa::Vec3 pos{0, 120, 0};
  float fScaleTime = 0.2f;
  float fMoveTime = 0.5f;
  float fAlphaTime = 0.25f;

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;
  /// Alpha back to 1 and scale to 0, so that a re-used instance starts clean.
  void OnHide(const Payload& userData) override;

 private:
  static kiosa::Routine toast(kiosa::Handle<TipHint> self);
  kiosa::ui::Text* label() const;

  kiosa::Handle<kiosa::ui::Text> _TxtContent;
};

}  // namespace Zun
