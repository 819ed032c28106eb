#pragma once
// Loaded content. Every asset is an engine object owned by the Resources store of its Player;
// callers hold Handle<T>, which turns empty when the asset is unloaded.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/asset_kind.h"

namespace kiosa {

class Asset : public Object {
 public:
  /// The object's name: the file's leaf name, or a sprite's name in its sheet.
  const std::string& name() const { return name_; }
  /// The asset path it was loaded from; "" for assets made at run time.
  const std::string& path() const { return path_; }
  AssetKind kind() const { return kind_; }

 protected:
  Asset(AssetKind kind, std::string name) : name_(std::move(name)), kind_(kind) {}

 private:
  friend class Resources;
  std::string name_;
  std::string path_;
  AssetKind kind_;
};

/// Text and binary data (.txt, .json, .bytes), kept byte for byte.
class TextAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Text;
  TextAsset(std::string name, std::string bytes) : Asset(kKind, std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& text() const { return bytes_; }
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
  }

 private:
  std::string bytes_;
};

/// A sound file as packaged (.wav, .ogg). The audio engine decodes it, either from these bytes
/// or through a loader of its own registered for AssetKind::AudioClip.
class AudioClipAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AudioClip;
  AudioClipAsset(std::string name, std::string format, std::string bytes)
      : Asset(kKind, std::move(name)), format_(std::move(format)), bytes_(std::move(bytes)) {}

  /// "wav" or "ogg".
  const std::string& format() const { return format_; }
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
  }

 private:
  std::string format_;
  std::string bytes_;
};

/// Decoded pixels: RGBA, 8 bits per channel, rows from top to bottom.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// An image (.png).
class TextureAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  TextureAsset(std::string name, std::shared_ptr<const ImageData> image)
      : Asset(kKind, std::move(name)), image_(std::move(image)) {}

  int width() const { return image_->width; }
  int height() const { return image_->height; }
  /// Shared with the sprites cut from this texture; stays valid for them after an unload.
  const std::shared_ptr<const ImageData>& image() const { return image_; }

 private:
  std::shared_ptr<const ImageData> image_;
};

/// A rectangle of a texture with a pivot. A .png without a sheet description gives one sprite of
/// the whole image named like the file; with one (name.sprite.json) the sprites it lists.
class Sprite : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;
  struct Shape {
    Rect rect;                    // in texture pixels, origin at the top-left corner
    Vec2 pivot{0.5f, 0.5f};       // fractions of the rect
    Vec4 border{};                // left, bottom, right, top, in pixels (sliced drawing)
    float pixelsPerUnit = 100;
  };
  Sprite(std::string name, Handle<TextureAsset> texture, std::shared_ptr<const ImageData> image, Shape shape)
      : Asset(kKind, std::move(name)), texture_(texture), image_(std::move(image)), shape_(shape) {}

  /// The texture it was cut from; empty once that texture was unloaded.
  Handle<TextureAsset> texture() const { return texture_; }
  const std::shared_ptr<const ImageData>& image() const { return image_; }
  Rect rect() const { return shape_.rect; }
  Vec2 pivot() const { return shape_.pivot; }
  Vec4 border() const { return shape_.border; }
  float pixelsPerUnit() const { return shape_.pixelsPerUnit; }

 private:
  Handle<TextureAsset> texture_;
  std::shared_ptr<const ImageData> image_;
  Shape shape_;
};

}  // namespace kiosa
