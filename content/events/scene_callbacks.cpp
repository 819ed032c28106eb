/*
 * Builds callback sets for scene loading and unloading and refuses a set without a success
 * callback. The shorter constructors delegate to the fullest one of their class, so the check
 * stands in one place per class.
 */
#include "content/events/scene_callbacks.h"

#include "kernel/base/exception.h"

namespace Zun {

LoadSceneCallbacks::LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success)
    : LoadSceneCallbacks(std::move(success), Zun::LoadSceneFailureCallback(), Zun::LoadSceneUpdateCallback()) {}

LoadSceneCallbacks::LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneFailureCallback failure)
    : LoadSceneCallbacks(std::move(success), std::move(failure), Zun::LoadSceneUpdateCallback()) {}

// Overload resolution tells this form from the failure form by the callable's signature; a
// callable that fits both would be ambiguous.
LoadSceneCallbacks::LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneUpdateCallback update)
    : LoadSceneCallbacks(std::move(success), Zun::LoadSceneFailureCallback(), std::move(update)) {}

LoadSceneCallbacks::LoadSceneCallbacks(Zun::LoadSceneSuccessCallback success, Zun::LoadSceneFailureCallback failure,
                                       Zun::LoadSceneUpdateCallback update)
    : m_LoadSceneSuccessCallback(std::move(success)),
      m_LoadSceneFailureCallback(std::move(failure)),
      m_LoadSceneUpdateCallback(std::move(update)) {
  // The member is tested because the parameter has already been moved from. Failure and update may
  // stay empty, and calling an empty std::function throws.
  if (!m_LoadSceneSuccessCallback) throw Exception("Load scene success callback is invalid.");
}

UnloadSceneCallbacks::UnloadSceneCallbacks(Zun::UnloadSceneSuccessCallback success)
    : UnloadSceneCallbacks(std::move(success), Zun::UnloadSceneFailureCallback()) {}

UnloadSceneCallbacks::UnloadSceneCallbacks(Zun::UnloadSceneSuccessCallback success,
                                           Zun::UnloadSceneFailureCallback failure)
    : m_UnloadSceneSuccessCallback(std::move(success)), m_UnloadSceneFailureCallback(std::move(failure)) {
  // Throwing here means no object with an empty success callback comes into being.
  if (!m_UnloadSceneSuccessCallback) throw Exception("Unload scene success callback is invalid.");
}

}  // namespace Zun
