#pragma once
// The callback sets through which the load module answers scene loads and unloads. The success
// callback of each set is required.

#include <functional>
#include <string>

#include "content/load/load_status.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

using LoadSceneSuccessCallback =
    std::function<void(const std::string& sceneAssetName, float duration, const Payload& userData)>;
using LoadSceneFailureCallback = std::function<void(const std::string& sceneAssetName, LoadStatus status,
                                                    const std::string& errorMessage, const Payload& userData)>;
using LoadSceneUpdateCallback =
    std::function<void(const std::string& sceneAssetName, float progress, const Payload& userData)>;
using UnloadSceneSuccessCallback = std::function<void(const std::string& sceneAssetName, const Payload& userData)>;
using UnloadSceneFailureCallback = std::function<void(const std::string& sceneAssetName, const Payload& userData)>;

class LoadSceneCallbacks {
 public:
  /// Each form raises "Load scene success callback is invalid." without a success callback.
  explicit LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success);
  LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneFailureCallback failure);
  LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneUpdateCallback update);
  LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneFailureCallback failure,
                     Zun::LoadSceneUpdateCallback update);

  const Zun::LoadSceneSuccessCallback& LoadSceneSuccessCallback() const { return m_LoadSceneSuccessCallback; }
  const Zun::LoadSceneFailureCallback& LoadSceneFailureCallback() const { return m_LoadSceneFailureCallback; }
  const Zun::LoadSceneUpdateCallback& LoadSceneUpdateCallback() const { return m_LoadSceneUpdateCallback; }

 private:
  Zun::LoadSceneSuccessCallback m_LoadSceneSuccessCallback;
  Zun::LoadSceneFailureCallback m_LoadSceneFailureCallback;
  Zun::LoadSceneUpdateCallback m_LoadSceneUpdateCallback;
};

class UnloadSceneCallbacks {
 public:
  /// Each form raises "Unload scene success callback is invalid." without a success callback.
  explicit UnloadSceneCallbacks(Zun::UnloadSceneSuccessCallback success);
  UnloadSceneCallbacks(Zun::UnloadSceneSuccessCallback success, Zun::UnloadSceneFailureCallback failure);

  const Zun::UnloadSceneSuccessCallback& UnloadSceneSuccessCallback() const { return m_UnloadSceneSuccessCallback; }
  const Zun::UnloadSceneFailureCallback& UnloadSceneFailureCallback() const { return m_UnloadSceneFailureCallback; }

 private:
  Zun::UnloadSceneSuccessCallback m_UnloadSceneSuccessCallback;
  Zun::UnloadSceneFailureCallback m_UnloadSceneFailureCallback;
};

}  // namespace Zun
