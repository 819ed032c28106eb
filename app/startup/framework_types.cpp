/*
 * Calls the registration functions of the framework's layers on one registry, from the engine up
 * to the windows. The window classes are kept apart, so that a registry can be filled without
 * them. Start-up finds some modules by class name alone, so a class left out here shows up only at
 * run time.
 */
#include "app/startup/framework_types.h"

#include "content/audio/register_audio_types.h"
#include "content/config/register_config_types.h"
#include "content/image/register_image_types.h"
#include "content/language/register_language_types.h"
#include "content/load/register_load_types.h"
#include "content/prefab/register_prefab_types.h"
#include "content/scene/register_scene_types.h"
#include "debugpanel/register_debugpanel_types.h"
#include "engine/anim/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/ui/register_types.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "services/register_service_types.h"
#include "services/widgets/register_widget_types.h"
#include "ui/joystick/register_joystick_types.h"
#include "ui/node/register_node_types.h"
#include "ui/render/register_render_types.h"
#include "ui/window/register_window_types.h"

namespace Zun {

// Goes from the engine's types through the kernel's and the content's to the nodes, services and
// debug panel. A new layer's call belongs after those of the layers it builds on.
void registerFrameworkTypesWithoutWindows(kiosa::rt::Registry& r) {
  kiosa::rt::registerTypes(r);
  kiosa::registerResourceTypes(r);
  kiosa::registerPhysicsTypes(r);
  kiosa::registerAnimationTypes(r);
  kiosa::ui::registerTypes(r);
  registerKernelTypes(r);
  registerRuntimeTypes(r);
  registerKernelToolTypes(r);
  registerLoadTypes(r);
  registerSceneTypes(r);
  registerConfigTypes(r);
  registerLanguageTypes(r);
  registerAudioTypes(r);
  registerImageTypes(r);
  registerPrefabTypes(r);
  registerNodeTypes(r);
  registerJoystickTypes(r);
  registerRenderTypes(r);
  registerServiceTypes(r);
  registerWidgetTypes(r);
  registerDebugPanelTypes(r);
}

void registerFrameworkTypes(kiosa::rt::Registry& r) {
  registerFrameworkTypesWithoutWindows(r);
  registerWindowTypes(r);
  registerServiceWindowTypes(r);
}

}  // namespace Zun
