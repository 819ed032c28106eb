#pragma once
// The sprite module's interface (zun::image()): sprites and textures by image id of the table
// "tbimg", put into UI images. A row names a resource of its own (its path, or the id when the
// path is empty) or a sprite of a sprite sheet. Sheet sprites come back inside the call; other
// loads are asynchronous and return a load id (from 1 up) that CancelLoad takes, so that a late
// result cannot overwrite a newer one. 0 means nothing is pending.
//
//   int id = zun::image()->SetImgForTarget(icon, "item_gold");
//   zun::image()->CancelLoad(id);                        // before asking for the next icon

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/asset.h"

namespace Zun {

class IImageCommon {
 public:
  using SpriteCallback = std::function<void(kiosa::Handle<kiosa::Sprite> sprite)>;
  using TextureCallback = std::function<void(kiosa::Handle<kiosa::TextureAsset> texture)>;

  virtual ~IImageCommon() = default;

  /// The whole sprite, pivot (0.5, 0.5).
  virtual int SetImgForTarget(kiosa::Component* target, const std::string& sId) = 0;
  virtual int SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect) = 0;
  /// Puts the sprite of the id into the UI image of the target's object (added when missing).
  /// A non-empty `rect` (texture pixels, origin top-left) shows that cut-out of the sprite's
  /// texture with `v2Pivot` (fractions of the rect). Returns the load id.
  virtual int SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect,
                              kiosa::Vec2 v2Pivot) = 0;
  /// Delivers the sprite of the id (null for a sheet without it). Before start-up has ended
  /// nothing is delivered and the result is 0.
  virtual int LoadSprite(const std::string& sId, SpriteCallback callBack) = 0;
  /// Delivers the texture of the id (a sheet's whole texture).
  virtual int LoadTexture(const std::string& sId, TextureCallback callBack) = 0;
  /// A pending load's result is dropped (and given back to the load module); any other id is
  /// ignored.
  virtual void CancelLoad(int loadId) = 0;
};

}  // namespace Zun
