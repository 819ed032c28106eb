/*
 * Carries a load request from Create to the requester's callbacks. Create takes a task from the
 * reference pool, numbers it from the shared counter and stores the callbacks; the agent later
 * calls the success, failure or update hook, which passes on the path and user data. Clear puts
 * the fields back to their defaults, so a reused task starts without the former request's data.
 */
#include "content/load/load_tasks.h"

#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {
namespace {

int& Serial() {
  static int serial = 0;
  return serial;
}

constexpr const char* kSdkConfigPath = "config/SDKConfig";

}  // namespace

int LoadTaskBase::iSerial() { return Serial(); }
void LoadTaskBase::ResetSerial() { Serial() = 0; }

void LoadTaskBase::Initialize(std::string assetName, kiosa::AssetKind assetType, int priority, bool bDirectory,
                              Payload userData, bool bCanRelease) {
  // Raised before use, so an asset task followed by a scene task gets 1 and 2. After ResetSerial
  // the ids can repeat those of tasks still alive.
  const int serial = ++Serial();
  TaskBase::Initialize(serial, "", priority, std::move(userData));
  _sAssetName = std::move(assetName);
  _assetType = assetType;
  _bDirectory = bDirectory;
  _bCanRelease = bCanRelease;
}

void LoadTaskBase::Clear() {
  TaskBase::Clear();
  _sAssetName.clear();
  _assetType = kiosa::AssetKind::Any;
  _startTime = UtcTime::min();
  _bDirectory = false;
  _bCanRelease = false;
}

void LoadTaskBase::OnLoadAssetSuccess(LoadCommonAgent&, const Payload&, float) {}
void LoadTaskBase::OnLoadAssetFailure(LoadCommonAgent&, LoadStatus, const std::string&) {}
void LoadTaskBase::OnLoadAssetUpdate(LoadCommonAgent&, float) {}

std::unique_ptr<LoadResourceTask> LoadResourceTask::Create(std::string assetName, kiosa::AssetKind assetType,
                                                           LoadCallbacks loadAssetCallbacks, bool bDirectory,
                                                           Payload userData, bool bCanRelease) {
  auto task = ReferencePool::Acquire<LoadResourceTask>();
  task->Initialize(std::move(assetName), assetType, kPriority, bDirectory, std::move(userData), bCanRelease);
  task->loadCallbacks = std::move(loadAssetCallbacks);
  return task;
}

void LoadResourceTask::Clear() {
  LoadTaskBase::Clear();
  // Empties the optional, so what the callbacks capture is let go now and not held while the task
  // waits for reuse.
  loadCallbacks.reset();
}

void LoadResourceTask::OnLoadAssetSuccess(LoadCommonAgent&, const Payload& asset, float duration) {
  if (loadCallbacks && loadCallbacks->LoadAssetSuccessCallback())
    loadCallbacks->LoadAssetSuccessCallback()(AssetName(), asset, duration, LoadUserData());
}

void LoadResourceTask::OnLoadAssetFailure(LoadCommonAgent&, LoadStatus status, const std::string& errorMessage) {
  // Decides what follows the callback: with one, a failed "ui/icon" is reported and then logged as
  // an Error; without one it raises and this method logs nothing.
  const bool handled = loadCallbacks && loadCallbacks->LoadAssetFailureCallback();
  if (handled) loadCallbacks->LoadAssetFailureCallback()(AssetName(), status, errorMessage, LoadUserData());
  // This path is logged as a Warning and left at that, with or without a callback, so its absence
  // does not raise here.
  if (AssetName() == kSdkConfigPath) {
    zun::log()->Warning(errorMessage);
    return;
  }
  // A requester that takes failures hears of it; nobody else would, so that one raises.
  if (!handled) throw Exception(errorMessage);
  zun::log()->Error(errorMessage);
}

void LoadResourceTask::OnLoadAssetUpdate(LoadCommonAgent&, float progress) {
  if (loadCallbacks && loadCallbacks->LoadAssetUpdateCallback())
    loadCallbacks->LoadAssetUpdateCallback()(AssetName(), progress, LoadUserData());
}

std::unique_ptr<LoadSceneTask> LoadSceneTask::Create(std::string assetName, LoadSceneCallbacks loadAssetCallbacks,
                                                     Payload userData) {
  auto task = ReferencePool::Acquire<LoadSceneTask>();
  // A scene has no asset type and is no folder; the closing true is what CanRelease() returns, and
  // the agent copies it to the pooled wrapper.
  task->Initialize(std::move(assetName), kiosa::AssetKind::Any, kPriority, false, std::move(userData), true);
  task->_loadSceneCallbacks = std::move(loadAssetCallbacks);
  return task;
}

void LoadSceneTask::Clear() {
  LoadTaskBase::Clear();
  _loadSceneCallbacks.reset();
}

void LoadSceneTask::OnLoadAssetSuccess(LoadCommonAgent&, const Payload&, float duration) {
  if (_loadSceneCallbacks && _loadSceneCallbacks->LoadSceneSuccessCallback())
    _loadSceneCallbacks->LoadSceneSuccessCallback()(AssetName(), duration, LoadUserData());
}

void LoadSceneTask::OnLoadAssetFailure(LoadCommonAgent&, LoadStatus status, const std::string& errorMessage) {
  if (_loadSceneCallbacks && _loadSceneCallbacks->LoadSceneFailureCallback())
    _loadSceneCallbacks->LoadSceneFailureCallback()(AssetName(), status, errorMessage, LoadUserData());
  // Logged with or without a callback; unlike an asset task, a scene task does not raise when
  // nobody takes the failure.
  zun::log()->Error(errorMessage);
}

void LoadSceneTask::OnLoadAssetUpdate(LoadCommonAgent&, float progress) {
  if (_loadSceneCallbacks && _loadSceneCallbacks->LoadSceneUpdateCallback())
    _loadSceneCallbacks->LoadSceneUpdateCallback()(AssetName(), progress, LoadUserData());
}

}  // namespace Zun
