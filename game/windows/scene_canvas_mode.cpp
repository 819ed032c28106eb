/*
 * Switches the scene group's canvas between camera and overlay rendering. SceneCanvas looks the
 * canvas up on each call and gives null when the module or group is absent, which turns both
 * switches into no-ops.
 */
#include "game/windows/scene_canvas_mode.h"

#include "engine/physics/camera.h"
#include "engine/ui/canvas.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_wid_group.h"

namespace {

kiosa::ui::Canvas* SceneCanvas() {
  Zun::IWindowCommon* window = Zun::zun::window();
  Zun::WindowWidGroup* group = window ? window->SceneGroupCanvas() : nullptr;
  return group ? group->Canvas() : nullptr;
}

}  // namespace

void SceneCanvasInFrontOfCamera() {
  kiosa::ui::Canvas* canvas = SceneCanvas();
  if (!canvas) return;
  canvas->setRenderMode(kiosa::ui::RenderMode::ScreenSpaceCamera);
  kiosa::Camera* camera = kiosa::Camera::main();
  // Without a main camera an empty handle is set, so no camera from an earlier call stays
  // attached.
  canvas->setWorldCamera(camera ? kiosa::Handle<kiosa::Component>(camera) : kiosa::Handle<kiosa::Component>());
  canvas->setPlaneDistance(1);
}

void SceneCanvasOverlay() {
  if (kiosa::ui::Canvas* canvas = SceneCanvas()) canvas->setRenderMode(kiosa::ui::RenderMode::ScreenSpaceOverlay);
}
