#pragma once
// What the 3D pass draws for one Player: the enabled mesh renderers and lights, and the libraries
// their meshes and textures come from. Created on first use through
// RenderScene::get() (or Player::system<RenderScene>()).

#include <string>
#include <type_traits>

#include "engine/core/player.h"
#include "engine/render/mesh_library.h"
#include "engine/core/registrations.h"
#include "engine/render/texture_library.h"

namespace kiosa::render {

class Light;
class MeshRenderer;

class RenderScene {
 public:
  explicit RenderScene(Player& player);
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  /// The running player's render scene, created on first use; throws when no player runs.
  static RenderScene& get();
  /// The running player's render scene if it exists.
  static RenderScene* find();

  Player& player() const { return player_; }
  /// The enabled components of a kind: MeshRenderer or Light.
  template <class T>
  Registrations<T>& members() {
    if constexpr (std::is_same_v<T, MeshRenderer>) return renderers_;
    else {
      static_assert(std::is_same_v<T, Light>, "not a render scene member");
      return lights_;
    }
  }
  template <class T>
  const Registrations<T>& members() const { return const_cast<RenderScene*>(this)->members<T>(); }
  MeshLibrary& meshes() { return meshes_; }
  TextureLibrary& textures() { return textures_; }

  /// The light of the scene: the most intense enabled one (the first of equals); null if none.
  const Light* mainLight() const;

 private:
  Player& player_;
  Registrations<MeshRenderer> renderers_;
  Registrations<Light> lights_;
  MeshLibrary meshes_;
  TextureLibrary textures_;
};

}  // namespace kiosa::render
