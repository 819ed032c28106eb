#pragma once
// The callback set a requester hands to an asynchronous asset load. The asset arrives boxed: a
// handle to the loaded asset, or for a folder load a handle to its AssetArray.

#include <functional>
#include <string>

#include "content/load/load_status.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

using LoadSuccessCallback =
    std::function<void(const std::string& assetName, const Payload& asset, float duration, const Payload& userData)>;
using LoadFailureCallback = std::function<void(const std::string& assetName, LoadStatus status,
                                               const std::string& errorMessage, const Payload& userData)>;
using LoadUpdateCallback = std::function<void(const std::string& assetName, float progress, const Payload& userData)>;

class LoadCallbacks {
 public:
  /// Each form raises "Load asset success callback is invalid." without a success callback.
  explicit LoadCallbacks(Zun::LoadSuccessCallback success);
  LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadUpdateCallback update);
  LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadFailureCallback failure);
  LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadFailureCallback failure, Zun::LoadUpdateCallback update);

  const Zun::LoadSuccessCallback& LoadAssetSuccessCallback() const { return m_LoadAssetSuccessCallback; }
  const Zun::LoadFailureCallback& LoadAssetFailureCallback() const { return m_LoadAssetFailureCallback; }
  const Zun::LoadUpdateCallback& LoadAssetUpdateCallback() const { return m_LoadAssetUpdateCallback; }

 private:
  Zun::LoadSuccessCallback m_LoadAssetSuccessCallback;
  Zun::LoadFailureCallback m_LoadAssetFailureCallback;
  Zun::LoadUpdateCallback m_LoadAssetUpdateCallback;
};

}  // namespace Zun
