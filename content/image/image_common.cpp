/*
 * Turns image ids into sprites and textures and puts them into UI images. Request is the common
 * path: it looks the id up in the table rows, then either delivers a sheet sprite at once or
 * starts an asynchronous load whose result returns through OnArrived or OnFailed. A pending load
 * id is in _lImgLoading while its result is wanted and moves to _lImgCancelLoad once cancelled.
 * Sprites created for cut-outs and whole textures are kept in two maps, by image and by texture
 * instance, so that they can be reused or unloaded.
 */
#include "content/image/image_common.h"

#include <algorithm>
#include <cmath>

#include "content/config/i_config_common.h"
#include "content/image/base64.h"
#include "content/load/i_load_common.h"
#include "content/load/load_common.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/png_decode.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/text/number_text.h"

namespace Zun {
namespace {

constexpr kiosa::Vec2 kCentre{0.5f, 0.5f};

ILoadCommon& Load() { return *ModuleEntry::GetModuleInternal<LoadCommon>(); }

std::string RectText(kiosa::Rect r) {
  return "(" + ToText(r.x) + ", " + ToText(r.y) + ", " + ToText(r.width) + ", " + ToText(r.height) + ")";
}

}  // namespace

IImageCommon* zun::image() { return ModuleEntry::GetModule<IImageCommon>(); }

// _self is a shared box around this pointer. Load callbacks keep only a weak reference to it, so a
// result that arrives after destruction finds it expired and is dropped. Without a configuration
// or tables the row map stays empty, and ids serve directly as resource names.
ImageCommon::ImageCommon() : _self(std::make_shared<ImageCommon*>(this)) {
  if (IConfigCommon* config = zun::config())
    if (cfg::Tables* tables = config->dData()) _dData = tables->TbImg().DataMap();
  bInitEnd = true;
}

ImageCommon::~ImageCommon() = default;

void ImageCommon::Shutdown() {
  _dData.clear();
  _lImgLoading.clear();
  _lImgCancelLoad.clear();
  // The store is looked up and tested, so shutting down also works when the player has no resource
  // system; the maps are then just emptied.
  if (kiosa::Resources* store = kiosa::Player::current().findSystem<kiosa::Resources>()) {
    for (const auto& [image, sprite] : _cutSprites) store->unload(sprite);
    for (const auto& [texture, sprite] : _wholeSprites) store->unload(sprite);
  }
  _cutSprites.clear();
  _wholeSprites.clear();
  ModuleAbstract::Shutdown();
}

// ---- loads ------------------------------------------------------------------------------------

int ImageCommon::Request(const std::string& sId, kiosa::AssetKind kind, Deliver deliver) {
  if (!zun::bInitComplete()) return 0;
  std::string sheet;
  std::string name = sId;
  // An id without a row is used as the resource name itself, with no sheet.
  if (auto it = _dData.find(sId); it != _dData.end()) {
    sheet = it->second->imagePlist;
    name = it->second->path.empty() ? it->second->id : it->second->path;
  }
  if (!sheet.empty()) {
    kiosa::Handle<kiosa::Sprite> found;
    // Within a sheet the row's path, or its id, is compared with the sprite names, and the first
    // match wins.
    for (const kiosa::Handle<kiosa::Sprite>& sprite : Load().LoadAssets<kiosa::Sprite>(sheet))
      if (sprite && sprite->name() == name) {
        found = sprite;
        break;
      }
    if (!found)
      zun::log()->Warning("ImageCommon: the sheet \"" + sheet + "\" has no sprite \"" + name + "\" (image id \"" + sId +
                          "\")");
    // A missing sheet sprite is still delivered, as null, so the receiver is called either way.
    // The result 0 tells the caller that there is nothing to cancel.
    if (kind == kiosa::AssetKind::Texture)
      deliver(found ? kiosa::Handle<kiosa::Asset>(found->texture()) : kiosa::Handle<kiosa::Asset>());
    else
      deliver(found);
    return 0;
  }
  if (name.empty()) return 0;
  const int loadId = ++_iSerial;
  // The id is registered before the load starts, so a callback that runs inside LoadAssetAsync
  // would already find it.
  _lImgLoading.insert(loadId);
  const std::weak_ptr<ImageCommon*> self = _self;
  LoadCallbacks callbacks(
      [self, deliver](const std::string&, const Payload& asset, float, const Payload& userData) {
        if (auto alive = self.lock()) (*alive)->OnArrived(userData.as<int32_t>(), asset, deliver);
      },
      [self, sId, name](const std::string&, LoadStatus, const std::string& message, const Payload& userData) {
        if (auto alive = self.lock()) (*alive)->OnFailed(userData.as<int32_t>(), sId, name, message);
      });
  // The load id travels as user data, and both callbacks read it back from there to find their
  // entry.
  Load().LoadAssetAsync(name, kind, callbacks, Payload(loadId));
  return loadId;
}

void ImageCommon::OnArrived(int loadId, const Payload& asset, const Deliver& deliver) {
  // A cancelled load still arrives. Its entry is removed here, and the asset goes back to the load
  // module without deliver being called.
  if (_lImgCancelLoad.erase(loadId) > 0) {
    Load().UnloadAsset(asset);
    return;
  }
  _lImgLoading.erase(loadId);
  // The type is checked first, so a payload of another kind becomes a null handle.
  const kiosa::Handle<kiosa::Asset> delivered =
      asset.is<kiosa::Handle<kiosa::Asset>>() ? asset.as<kiosa::Handle<kiosa::Asset>>() : kiosa::Handle<kiosa::Asset>();
  deliver(delivered);
}

// deliver isn't called on failure, so an image keeps the sprite it had. Erasing from both sets
// covers wanted and cancelled loads alike.
void ImageCommon::OnFailed(int loadId, const std::string& sId, const std::string& path, const std::string& message) {
  _lImgLoading.erase(loadId);
  _lImgCancelLoad.erase(loadId);
  zun::log()->Warning("ImageCommon: the image \"" + sId + "\" (" + path + ") did not load: " + message);
}

int ImageCommon::LoadSprite(const std::string& sId, SpriteCallback callBack) {
  // Capturing this directly is sound because the function runs either inside Request or from
  // OnArrived, which is reached only after the weak reference was locked.
  return Request(sId, kiosa::AssetKind::Sprite, [this, callBack](const kiosa::Handle<kiosa::Asset>& asset) {
    kiosa::Handle<kiosa::Sprite> sprite = asset.as<kiosa::Sprite>();
    // A name can resolve to a plain texture instead of a sprite; it is then wrapped in a sprite
    // that covers all of it.
    if (!sprite)
      if (kiosa::Handle<kiosa::TextureAsset> texture = asset.as<kiosa::TextureAsset>()) sprite = WholeTextureSprite(texture);
    if (callBack) callBack(sprite);
  });
}

int ImageCommon::LoadTexture(const std::string& sId, TextureCallback callBack) {
  return Request(sId, kiosa::AssetKind::Texture, [callBack](const kiosa::Handle<kiosa::Asset>& asset) {
    if (callBack) callBack(asset.as<kiosa::TextureAsset>());
  });
}

void ImageCommon::CancelLoad(int loadId) {
  // Only an id that is still pending moves to the cancelled set. Finished ids, 0 and repeated
  // cancels change nothing, so no stale entries build up there.
  if (_lImgLoading.erase(loadId) > 0) _lImgCancelLoad.insert(loadId);
}

kiosa::Handle<kiosa::Sprite> ImageCommon::WholeTextureSprite(const kiosa::Handle<kiosa::TextureAsset>& texture) {
  // The reference points into the map, so assigning to it below also stores the sprite. Later
  // requests for the same texture instance get the same sprite.
  kiosa::Handle<kiosa::Sprite>& made = _wholeSprites[texture->instanceId()];
  if (!made) {
    const kiosa::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    made = kiosa::Resources::get().createSprite(texture, whole, kCentre, texture->name());
  }
  return made;
}

// ---- images -----------------------------------------------------------------------------------

int ImageCommon::SetImgForTarget(kiosa::Component* target, const std::string& sId) {
  return SetImgForTarget(target, sId, kiosa::Rect{}, kCentre);
}

int ImageCommon::SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect) {
  return SetImgForTarget(target, sId, rect, kCentre);
}

void ImageCommon::SetImgForTarget(kiosa::ui::Image* target, const std::string& sId) {
  // The cast selects the Component overload; without it this method would call itself. The load id
  // is dropped, so callers of this form can't cancel the load.
  SetImgForTarget(static_cast<kiosa::Component*>(target), sId);
}

// Finds the object's Image or adds one, but only to an object with a RectTransform. A null target,
// or one already being destroyed, gives null.
kiosa::ui::Image* ImageCommon::UsableImage(kiosa::Component* target) {
  if (!target || target->destroyRequested()) return nullptr;
  kiosa::SceneObject& object = target->gameObject();
  if (auto* image = object.getComponent<kiosa::ui::Image>()) return image;
  if (!dynamic_cast<kiosa::ui::RectTransform*>(&object.transform())) return nullptr;  // no UI node
  return object.addComponent<kiosa::ui::Image>();
}

int ImageCommon::SetImgForTarget(kiosa::Component* target, const std::string& sId, kiosa::Rect rect,
                                 kiosa::Vec2 v2Pivot) {
  // Tested before UsableImage, so an empty id doesn't add an Image component to the object.
  if (sId.empty()) return 0;
  kiosa::ui::Image* image = UsableImage(target);
  if (!image) {
    kiosa::Log::log("无效目标");
    return 0;
  }
  // The callback may run much later, so it holds a handle, which PlaceSprite resolves and checks
  // again, instead of a raw pointer.
  const kiosa::Handle<kiosa::ui::Image> handle(image);
  return LoadSprite(sId, [this, handle, sId, rect, v2Pivot](kiosa::Handle<kiosa::Sprite> sprite) {
    PlaceSprite(handle, sId, sprite, rect, v2Pivot);
  });
}

void ImageCommon::PlaceSprite(const kiosa::Handle<kiosa::ui::Image>& handle, const std::string& sId,
                              kiosa::Handle<kiosa::Sprite> sprite, kiosa::Rect rect, kiosa::Vec2 pivot) {
  kiosa::ui::Image* image = handle.get();
  if (!image || image->destroyRequested()) return;
  kiosa::Resources& store = kiosa::Resources::get();
  const int64_t key = image->instanceId();
  kiosa::Handle<kiosa::Sprite> previousCut;
  // The image's earlier cut-out leaves the map first, as a new one may take the same key. This
  // also happens when a whole sprite replaces it.
  if (auto it = _cutSprites.find(key); it != _cutSprites.end()) {
    previousCut = it->second;
    _cutSprites.erase(it);
  }
  if (sprite && rect != kiosa::Rect{}) {
    const kiosa::Handle<kiosa::TextureAsset> texture = sprite->texture();
    // The far edges may touch the texture's border: in a 64 x 64 texture, x 32 with width 32 ends
    // at 64 and passes, while x 40 ends at 72 and is refused.
    const bool inside = texture && rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.xMax() <= static_cast<float>(texture->width()) &&
                        rect.yMax() <= static_cast<float>(texture->height());
    if (inside) {
      sprite = store.createSprite(texture, rect, pivot, sprite->name());
      _cutSprites[key] = sprite;
    } else {
      zun::log()->Error("ImageCommon: the rectangle " + RectText(rect) + " of image \"" + sId +
                        "\" does not lie inside its texture");
      // With a bad rectangle the image is left without a sprite; the uncut sprite isn't shown in
      // its place.
      sprite = nullptr;
    }
  }
  image->setSprite(sprite);
  // Unloaded only after setSprite, so the image isn't left showing a sprite that has just been
  // unloaded.
  if (previousCut) store.unload(previousCut);
}

// ---- textures made here -------------------------------------------------------------------------

kiosa::Handle<kiosa::TextureAsset> ImageCommon::ScaleTexture(const kiosa::Handle<kiosa::TextureAsset>& source,
                                                             int width, int height) {
  if (!source || width < 1 || height < 1) {
    zun::log()->Error("ImageCommon ScaleTexture: no source texture or a size below 1 (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
    return {};
  }
  const kiosa::ImageData& from = *source->image();
  auto scaled = std::make_shared<kiosa::ImageData>();
  scaled->width = width;
  scaled->height = height;
  // Widening to size_t before multiplying keeps large sizes from overflowing int; each pixel takes
  // four bytes.
  scaled->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Each target pixel takes the one source pixel under its centre, without blending. Scaling
    // height 4 to 2 reads rows 1 and 3: 0.5 * 4 / 2 = 1 and 1.5 * 4 / 2 = 3. The minimum keeps the
    // index within the last row.
    const int sy = std::min(from.height - 1, static_cast<int>((y + 0.5) * from.height / height));
    for (int x = 0; x < width; ++x) {
      const int sx = std::min(from.width - 1, static_cast<int>((x + 0.5) * from.width / width));
      const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(from.width) + static_cast<size_t>(sx)) * 4;
      std::copy_n(from.rgba.begin() + static_cast<std::ptrdiff_t>(at), 4, scaled->rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return kiosa::Resources::get().adopt(std::make_unique<kiosa::TextureAsset>(source->name(), std::move(scaled)));
}

// Bad text shows as an empty optional and a bad picture as an exception; both are logged and give
// a null handle. Results aren't cached, so each successful call makes a new texture and sprite.
kiosa::Handle<kiosa::Sprite> ImageCommon::Base64ToSprite(const std::string& base64String) {
  const std::optional<std::string> bytes = DecodeBase64(base64String);
  if (!bytes) {
    zun::log()->Error("ImageCommon Base64ToSprite: the text is no standard Base64");
    return {};
  }
  std::shared_ptr<const kiosa::ImageData> picture;
  try {
    picture = kiosa::decodePng(*bytes);
  } catch (const std::exception& e) {
    zun::log()->Error(std::string("ImageCommon Base64ToSprite: the picture does not decode: ") + e.what());
    return {};
  }
  kiosa::Resources& store = kiosa::Resources::get();
  // The store takes ownership of the texture first, because the sprite is created from the handle
  // it returns.
  const kiosa::Handle<kiosa::TextureAsset> texture =
      store.adopt(std::make_unique<kiosa::TextureAsset>("Base64Texture", picture));
  const kiosa::Rect whole{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
  return store.createSprite(texture, whole, kCentre, "Base64Sprite");
}

}  // namespace Zun
