/*
 * Fills a registry layer by layer, the runtime's types first because later layers name them as
 * bases.
 */
#include "engine/render/register_engine_types.h"

#include "engine/anim/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/ui/register_types.h"

namespace kiosa::render {

void registerEngineTypes(rt::Registry& r) {
  // This one type stands for the whole set: when it is found, no layer is registered.
  if (r.find("kiosa.Object")) return;
  rt::registerTypes(r);
  registerResourceTypes(r);
  registerPhysicsTypes(r);
  registerAnimationTypes(r);
  ui::registerTypes(r);
  render::registerTypes(r);
}

}  // namespace kiosa::render
