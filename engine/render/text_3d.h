#pragma once
// A line of text standing at its object's position and facing the camera, as a label above a
// character: its text, its height in world units and its colour are plain data, readable without
// drawing. While a frame renderer draws, the label is shown on one overlay canvas shared by every
// 3D text of the player ("Text3D Labels"), placed at the main camera's screen point of the
// object and sized by its depth; it is hidden behind the camera and while the text is disabled.
// The enabled texts are placed together once a frame, after the late updates (Text3DLabels):
// while nothing draws, a frame costs nothing per text.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registrations.h"

namespace kiosa::rt {
class Registry;
}

namespace kiosa::ui {
class Text;
}

namespace kiosa {
class Camera;
}

namespace kiosa::render {

class Text3DLabels;

class Text3D final : public Behaviour {
 public:
  ~Text3D() override;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// Height of a line in world units, before the object's scale.
  float characterSize() const { return size_; }
  void setCharacterSize(float size) { size_ = size > 0 ? size : 0; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

  /// The label drawn for this text, or null while none is drawn.
  ui::Text* label() const;

  RegistrationSlot& registrationSlot() { return slot_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Text3DLabels;
  /// Shows the label at the camera's screen point of the object, or hides it.
  void placeLabel(const Camera& camera);
  void hideLabel();

  std::string text_;
  float size_ = 0.5f;
  Color color_ = Color::white();
  Handle<SceneObject> label_;
  RegistrationSlot slot_;
};

/// Registers Text3D ("kiosa.render.Text3D").
void registerText3DTypes(rt::Registry& r);

}  // namespace kiosa::render
