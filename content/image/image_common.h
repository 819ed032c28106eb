#pragma once
// The sprite module (zun::image(), priority 0), created on first use after start-up. It resolves
// an image id through the rows of "tbimg" taken at construction: a row with `imagePlist` is a
// sprite of that sheet, named by the row's `path` (or its id); a row without is a resource at its
// `path` (or at the id); an id without a row is tried as a resource path itself. Delivered assets
// stay owned by the load module's asset pool. Sprites this module makes (cut-outs, sprites of a
// whole texture, decoded pictures) belong to the content store and are unloaded when replaced on
// their image or at shutdown.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "content/config/table_classes.h"
#include "content/image/i_image_common.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class ImageCommon : public ModuleAbstract, public IImageCommon {
 public:
  ImageCommon();
  ~ImageCommon() override;
  /// Drops the rows and both id sets and unloads the sprites the module made; load ids keep
  /// counting.
  void Shutdown() override;

  int SetImgForTarget(kiosa::Component* target, const std::string& sId) override;
  int SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect) override;
  int SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect,
                      kiosa::Vec2 v2Pivot) override;
  /// The UI image itself as the target; no load id.
  void SetImgForTarget(kiosa::ui::Image* target, const std::string& sId);
  int LoadSprite(const std::string& sId, SpriteCallback callBack) override;
  int LoadTexture(const std::string& sId, TextureCallback callBack) override;
  void CancelLoad(int loadId) override;

  /// A new texture of `width` x `height` sampled (nearest) from the whole source; empty (with an
  /// Error) for no source or a size below 1.
  kiosa::Handle<kiosa::TextureAsset> ScaleTexture(const kiosa::Handle<kiosa::TextureAsset>& source, int width,
                                                  int height);
  /// A sprite of the whole picture (PNG) encoded in standard Base64, pivot (0.5, 0.5); empty
  /// (with an Error) when the text or the picture does not decode.
  static kiosa::Handle<kiosa::Sprite> Base64ToSprite(const std::string& base64String);

  // ---- inspection ----
  int iSerial() const { return _iSerial; }
  const std::set<int>& lImgLoading() const { return _lImgLoading; }
  const std::set<int>& lImgCancelLoad() const { return _lImgCancelLoad; }

 private:
  using Deliver = std::function<void(const kiosa::Handle<kiosa::Asset>& asset)>;
  /// The shared steps of LoadSprite and LoadTexture; `kind` is what an asynchronous load asks for.
  int Request(const std::string& sId, kiosa::AssetKind kind, Deliver deliver);
  void OnArrived(int loadId, const Payload& asset, const Deliver& deliver);
  void OnFailed(int loadId, const std::string& sId, const std::string& path, const std::string& message);
  /// The UI image of the target's object, added when it has none; null when none can be had.
  static kiosa::ui::Image* UsableImage(kiosa::Component* target);
  /// Sets the sprite, cut to `rect` when it is not empty, on a still-living image.
  void PlaceSprite(const kiosa::Handle<kiosa::ui::Image>& image, const std::string& sId, kiosa::Handle<kiosa::Sprite> sprite,
                   kiosa::Rect rect, kiosa::Vec2 pivot);
  /// A sprite of the whole texture, made once per texture.
  kiosa::Handle<kiosa::Sprite> WholeTextureSprite(const kiosa::Handle<kiosa::TextureAsset>& texture);

  int _iSerial = 0;
  cfg::TbImg::Map _dData;
  std::set<int> _lImgLoading;
  std::set<int> _lImgCancelLoad;
  std::unordered_map<int64_t, kiosa::Handle<kiosa::Sprite>> _cutSprites;    // by image instance id
  std::unordered_map<int64_t, kiosa::Handle<kiosa::Sprite>> _wholeSprites;  // by texture instance id
  std::shared_ptr<ImageCommon*> _self;  // callbacks hold it weakly
};

}  // namespace Zun
