#pragma once
// The engine-facing side of a load agent: starts one engine load at a time and reports its
// progress, completion or error through three events. `resource` is an address-catalog location;
// the catalog is always empty, so it is always empty and ignored.

#include <string>

#include "content/load/load_event_args.h"
#include "engine/resources/asset_kind.h"
#include "kernel/events/event_handler.h"

namespace Zun {

class ILoadCommonHelper {
 public:
  virtual ~ILoadCommonHelper() = default;

  virtual void AddLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) = 0;
  virtual void RemoveLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) = 0;
  virtual void AddLoadResourceAgentHelperLoadComplete(const EventHandler<LoadCompleteEventArgs>& handler) = 0;
  virtual void RemoveLoadResourceAgentHelperLoadComplete(const EventHandler<LoadCompleteEventArgs>& handler) = 0;
  virtual void AddLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) = 0;
  virtual void RemoveLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) = 0;

  /// One asset of `assetType` (Any: whatever the path holds), completing in a later frame.
  virtual void LoadAssetAsync(const std::string& assetName, kiosa::AssetKind assetType, const Payload& resource) = 0;
  /// An additive scene load, completing in a later frame.
  virtual void LoadSceneAsync(const std::string& sceneName, const Payload& resource) = 0;
  /// Every asset of `assetType` under a folder, read at once: completes inside this call.
  virtual void LoadAssetAllAsync(const std::string& path, kiosa::AssetKind assetType, const Payload& resource) = 0;
  /// Drops the pending request or operation and the name.
  virtual void Reset() = 0;
};

}  // namespace Zun
