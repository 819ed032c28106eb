/*
 * The three shorter constructors delegate to the full one with an empty std::function for each
 * missing callback, so its success check covers every form. Failure and update may stay empty, and
 * calling an empty std::function throws std::bad_function_call.
 */
#include "content/load/load_callbacks.h"

#include "kernel/base/exception.h"

namespace Zun {

LoadCallbacks::LoadCallbacks(Zun::LoadSuccessCallback success)
    : LoadCallbacks(std::move(success), Zun::LoadFailureCallback(), Zun::LoadUpdateCallback()) {}

LoadCallbacks::LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadUpdateCallback update)
    : LoadCallbacks(std::move(success), Zun::LoadFailureCallback(), std::move(update)) {}

LoadCallbacks::LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadFailureCallback failure)
    : LoadCallbacks(std::move(success), std::move(failure), Zun::LoadUpdateCallback()) {}

LoadCallbacks::LoadCallbacks(Zun::LoadSuccessCallback success, Zun::LoadFailureCallback failure,
                             Zun::LoadUpdateCallback update)
    : m_LoadAssetSuccessCallback(std::move(success)),
      m_LoadAssetFailureCallback(std::move(failure)),
      m_LoadAssetUpdateCallback(std::move(update)) {
  // Tests the member, because the parameter has already been moved from.
  if (!m_LoadAssetSuccessCallback) throw Exception("Load asset success callback is invalid.");
}

}  // namespace Zun
