#pragma once
// A scene named by value. A handle stays comparable after its scene is gone; isValid() tells
// whether the scene is still loaded in the current player's world.

#include <cstdint>
#include <string>

namespace kiosa {

class Scene;

struct SceneHandle {
  uint64_t id = 0;   // 0: no scene
  std::string name;  // kept after the scene is gone

  bool operator==(const SceneHandle& o) const { return id == o.id; }
  /// Loaded in the current player's world (the persistent scene counts).
  bool isValid() const;
  /// The scene, or null when not valid.
  Scene* get() const;
};

}  // namespace kiosa
