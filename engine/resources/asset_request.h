#pragma once
// An asynchronous asset load. Requests for the same path and kind made while one is running share
// it, so the files are read once. A request completes after its latency in frames (1 unless set
// for its path), its progress growing by equal steps each frame until then.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "engine/resources/async_operation.h"

namespace kiosa {

class AssetRequest : public AsyncOperation<AssetRequest> {
 public:
  static constexpr const char* kCompletionCall = "AssetRequest completion";

  AssetRequest(std::string path, AssetKind kind, int latencyFrames)
      : path_(std::move(path)), kind_(kind), latency_(latencyFrames < 1 ? 1 : latencyFrames) {}

  const std::string& path() const { return path_; }
  AssetKind kind() const { return kind_; }
  /// The loaded asset (the first of a sprite sheet); empty before success and after an unload.
  Handle<Asset> asset() const { return asset_; }
  template <class T>
  Handle<T> assetAs() const { return asset_.as<T>(); }

 private:
  friend class Resources;
  /// One frame passed; true when the latency has run out.
  bool tick() {
    ++elapsed_;
    setProgress(elapsed_ >= latency_ ? 1.0f : static_cast<float>(elapsed_) / static_cast<float>(latency_));
    return elapsed_ >= latency_;
  }
  void finish(Handle<Asset> asset, std::string error) {
    asset_ = asset;
    complete(std::move(error));
  }
  using AsyncOperation::abandon;

  std::string path_;
  std::string refusal_;  // set when the path was refused at the request
  AssetKind kind_;
  int latency_;
  int elapsed_ = 0;
  Handle<Asset> asset_;
};

}  // namespace kiosa
