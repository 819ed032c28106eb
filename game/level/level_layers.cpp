/*
 * Names the five layers a level uses and sets which of them collide, from one table and one
 * symmetric rule. The settings are global to the engine.
 */
#include "game/level/level_layers.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/layer_names.h"

namespace {

constexpr std::array<std::pair<int, const char*>, 5> kLayers{{
    {8, "crowd"},
    {9, "bone"},
    {10, "bullet"},
    {11, "ground"},
    {12, "box"},
}};

// The order of the names does not matter. Pairs not listed do not meet, a layer with itself
// included: crowd members pass through each other.
bool Meet(const char* a, const char* b) {
  auto is = [](const char* x, const char* name) { return std::string_view(x) == name; };
  auto pair = [&](const char* p, const char* q) { return (is(a, p) && is(b, q)) || (is(a, q) && is(b, p)); };
  return pair("bullet", "crowd") || pair("bullet", "bone") || pair("bullet", "box") || pair("bullet", "ground") ||
         pair("bone", "ground");
}

}  // namespace

void DefineLevelLayers() {
  kiosa::Layers& layers = kiosa::layers();
  for (const auto& [index, name] : kLayers) {
    kiosa::layerNames().set(index, name);
    if (layers.nameToLayer(name) != index) layers.setName(index, name);
  }
  kiosa::PhysicsWorld& world = kiosa::physics();
  // All 25 ordered pairs are visited, so each mixed pair is set twice to the same value. Both
  // outcomes are written, which overrides earlier settings among these five; pairs with other
  // layers are untouched.
  for (const auto& [a, aName] : kLayers)
    for (const auto& [b, bName] : kLayers) world.ignoreLayerCollision(a, b, !Meet(aName, bName));
}
