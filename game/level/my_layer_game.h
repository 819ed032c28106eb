#pragma once
// The level window ("LayerGame"): it prepares the gun statistics and shows the level's map, and
// shows the level number, the crosshair the player drags (its screen point is cast into the scene
// to place the gun's sight), the ammo bar with its count and its reload, the first level's hand,
// and the restart and settings buttons. A level whose map cannot be shown closes the window and
// goes home.

#include <cstddef>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kernel/events/t_event_args.h"
#include "ui/window/window_logic.h"

class MyLayerGame : public Zun::WindowLogic,
                    public kiosa::ui::IPointerDownHandler,
                    public kiosa::ui::IPointerUpHandler,
                    public kiosa::ui::IInitializePotentialDragHandler,
                    public kiosa::ui::IDragHandler {
 public:
  /// The crosshair's half size in its own units.
  static constexpr float kSightHalf = 37;
  /// Seconds between two dots of the reload hint, and the most dots it shows.
  static constexpr float kDotInterval = 0.2f;
  static constexpr size_t kMaxDots = 5;

  /// The window, set on its first show and kept; nullptr before (and after its object is gone).
  static MyLayerGame* instance() { return Instance().get(); }
  static void ResetInstance() { Instance() = {}; }

  kiosa::Handle<kiosa::ui::Text> txt_level;
  kiosa::Handle<kiosa::Transform> image_sight;
  kiosa::Handle<kiosa::SceneObject> guide_node;
  kiosa::Handle<kiosa::SceneObject> node_hint;
  kiosa::Handle<kiosa::ui::Text> txt_hint;
  kiosa::Handle<kiosa::ui::Image> image_bullet;
  kiosa::Handle<kiosa::ui::Text> txt_bullet;
  /// The layers the aim ray may hit.
  kiosa::LayerMask layerMask = 0;
  /// Seconds since the hint's dots last changed, and since the reload began.
  float cur_loading_interval = 0;
  float cur_loading_interval_all = 0;
  /// The hint's dots.
  std::string sLoding;
  /// The screen's centre, taken when the window is set up.
  kiosa::Vec3 centerPos;
  /// A pointer is down on the window.
  bool bMoving = false;

  void OnInit(const Zun::Payload& userData) override;
  void OnShow(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(const Zun::Payload& userData) override;

  /// The level caption, the crosshair back in the middle, the gun's power text, a full magazine.
  void updateView();
  /// The ammo bar and count; an empty magazine starts a reload.
  void updateBullet();
  /// Casts the ray of the main camera through the crosshair (or the screen's centre) against
  /// layerMask; a hit moves the gun's sight there, a miss leaves it.
  void updateSight(bool bCenter);
  /// The first press of the first level hides its hand and saves tutorial step 1.
  void onChangeGuide(Zun::TEventArgs& e);
  void onBulletChange(Zun::TEventArgs&) { updateBullet(); }
  /// Restart: the map anew with a full magazine; the gun statistics stay.
  void onClick_btn_reset();
  /// Pauses the level and opens the settings dialog.
  void onClick_BtnSettings();
  /// When an interstitial is due and ready: shows it and clears the flag.
  bool onShowInverval();

  void onPointerDown(kiosa::ui::PointerEventData& e) override;
  void onPointerUp(kiosa::ui::PointerEventData& e) override;
  void onInitializePotentialDrag(kiosa::ui::PointerEventData& e) override;
  /// Moves the crosshair by the pointer's movement, its centre kept 37 x its scale inside the screen.
  void onDrag(kiosa::ui::PointerEventData& e) override;

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  /// Shows the current map, or closes the window and goes home when it cannot be shown.
  bool showLevel(bool newLevel);
  void reload(float elapseSeconds);
  void subscribe(bool on);
  void setHintShown(bool shown);

  static kiosa::Handle<MyLayerGame>& Instance() {
    static kiosa::Handle<MyLayerGame> window;
    return window;
  }
  bool subscribed_ = false;
  // The count last written, so that the text is rebuilt only when it changes.
  int shownLeft_ = -1;
  int shownMax_ = -1;
};
