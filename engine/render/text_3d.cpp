/*
 * Draws world-space texts as labels on a screen overlay. An enabled text joins its player's
 * Text3DLabels, whose per-frame hook has each registered text project its position through the
 * main camera and update a UI label, made when first needed. Disabling takes the text off the list
 * and hides the label, which is kept for the next time; the text's destructor destroys it.
 */
#include "engine/render/text_3d.h"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/physics/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/rt/class_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kiosa::render {
namespace {

constexpr int kLabelSortingOrder = -10;  // under every window
constexpr const char* kCanvasName = "Text3D Labels";
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr int kLargestFontSize = 200;

/// The shared overlay canvas of the running player's labels, made on first use.
SceneObject& labelCanvas() {
  static Handle<SceneObject> canvas;
  // A canvas already marked for destruction is replaced too, so that a new label is not attached
  // to an object about to go.
  if (SceneObject* existing = canvas.get(); existing && !existing->destroyRequested()) return *existing;
  SceneObject* go = SceneObject::create<ui::RectTransform>(kCanvasName);
  auto* c = go->addComponent<ui::Canvas>();
  c->setRenderMode(ui::RenderMode::ScreenSpaceOverlay);
  c->setSortingOrder(kLabelSortingOrder);
  canvas = Handle<SceneObject>(go);
  return *go;
}

}  // namespace

/// The enabled 3D texts of one player. Its hook runs first in the Tweens phase, right after the
/// late updates, and places every label while a frame renderer draws; otherwise it hides the
/// labels once and does nothing more.
class Text3DLabels {
 public:
  explicit Text3DLabels(Player& player) : player_(player) {
    hook_ = player_.addHook(FramePhase::Tweens, [this] { placeAll(); }, std::numeric_limits<int>::min());
  }
  // The hook's lambda holds this object's address, so the hook must go when the object does.
  // Copying is disabled for the same reason.
  ~Text3DLabels() { player_.removeHook(hook_); }
  Text3DLabels(const Text3DLabels&) = delete;
  Text3DLabels& operator=(const Text3DLabels&) = delete;

  Registrations<Text3D>& texts() { return texts_; }

 private:
  void placeAll() {
    const FrameRenderer* renderer = FrameRenderer::find();
    // No main camera counts the same as no drawing: either way the labels are hidden.
    const Camera* camera = renderer && renderer->enabled() ? Camera::main() : nullptr;
    if (!camera) {
      // shown_ limits the hiding pass to the first frame after drawing stops; later idle frames
      // skip the loop.
      if (shown_) texts_.forEach([](Text3D& t) { t.hideLabel(); });
      shown_ = false;
      return;
    }
    shown_ = true;
    texts_.forEach([camera](Text3D& t) { t.placeLabel(*camera); });
  }

  Player& player_;
  Registrations<Text3D> texts_;
  HookToken hook_ = 0;
  bool shown_ = false;  // a label may be shown
};

Text3D::~Text3D() {
  // The label hangs under the shared canvas, not under this text's object, so it has to be
  // destroyed explicitly.
  if (SceneObject* label = label_.get()) destroy(label);
}

ui::Text* Text3D::label() const {
  SceneObject* label = label_.get();
  return label && label->activeSelf() ? label->getComponent<ui::Text>() : nullptr;
}

void Text3D::onEnable() {
  if (Player* player = Player::currentOrNull()) player->system<Text3DLabels>().texts().add(*this);
}

void Text3D::placeLabel(const Camera& camera) {
  if (text_.empty()) return hideLabel();
  const Vec3 world = gameObject().transform().position();
  const Vec3 screen = camera.worldToScreenPoint(world);
  // screen.z is the depth in front of the camera. With a positive near plane this test also keeps
  // zero and negative depths out of the division below.
  if (screen.z <= camera.nearClipPlane()) return hideLabel();
  const float screenHeight = camera.pixelRect().height;
  const float height = size_ * gameObject().transform().lossyScale().y;
  // The view is 2 * depth * tan(fov / 2) world units high at that depth, and the text takes its
  // share of the screen's pixels. Height 0.5 at depth 10 with a 60 degree view on 1080 pixels: 540
  // / 11.55 is about 46.8, so the font size is 47.
  const float pixels = height * screenHeight / (2.0f * screen.z * std::tan(camera.fieldOfView() * 0.5f * kDegreesToRadians));
  const int fontSize = static_cast<int>(std::lround(pixels));
  // Also catches a character size of 0 and a negative vertical scale, which give zero or negative
  // pixels.
  if (fontSize < 2) return hideLabel();

  SceneObject* label = label_.get();
  // Null before the first showing, and again if the label was destroyed from elsewhere; both cases
  // build a new one.
  if (!label) {
    ui::Text& made = ui::createDefaultText(&labelCanvas(), text_, gameObject().name() + " label");
    made.setAlignment(ui::TextAnchor::MiddleCenter);
    made.setRaycastTarget(false);
    label = &made.gameObject();
    label_ = Handle<SceneObject>(label);
  }
  label->setActive(true);
  auto* text = label->getComponent<ui::Text>();
  auto* rect = label->getComponent<ui::RectTransform>();
  if (!text || !rect) return;
  if (text->text() != text_) text->setText(text_);
  text->setColor(color_);
  // A text close to the camera stops growing at this limit, and the box below follows the clamped
  // size.
  const int clamped = fontSize > kLargestFontSize ? kLargestFontSize : fontSize;
  if (text->fontSize() != clamped) text->setFontSize(clamped);
  // Allows one font size of width per byte plus two spare: "Bob" at size 20 gets a box 100 wide
  // and 30 high. The text is centred, so spare width does not shift it.
  const float width = static_cast<float>(clamped) * static_cast<float>(text_.size() + 2);
  rect->setPlacement({0, 0}, {0, 0}, {0.5f, 0.5f}, {width, static_cast<float>(clamped) * 1.5f}, {screen.x, screen.y});
}

void Text3D::onDisable() {
  if (Player* player = Player::currentOrNull())
    if (Text3DLabels* labels = player->findSystem<Text3DLabels>()) labels->texts().remove(*this);
  // Once off the list, placeAll no longer reaches this text, so its label would stay on screen if
  // not hidden here.
  hideLabel();
}

void Text3D::hideLabel() {
  if (!label_.id()) return;  // none was ever made: the common case while nothing draws
  if (SceneObject* label = label_.get(); label && label->activeSelf()) label->setActive(false);
}

void registerText3DTypes(rt::Registry& r) {
  if (!r.firstRegistration("kiosa::render::registerText3DTypes")) return;
  r.add<Text3D>("kiosa.render.Text3D")
      .base<Behaviour>()
      .component()
      .property("text", &Text3D::text, &Text3D::setText)
      .property("characterSize", &Text3D::characterSize, &Text3D::setCharacterSize)
      .property("color", &Text3D::color, &Text3D::setColor);
}

}  // namespace kiosa::render
