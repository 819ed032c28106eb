/*
 * Takes one load task at a time from Start to its hooks. Start serves it from the pool, makes it
 * wait while its path is in the shared set, or adds the path and hands the load to the helper,
 * whose events come back to the three handlers. A completed load is pooled and then joins the
 * pool-hit route in OnAssetObjectReady, which calls the success hook. Initialize must run before
 * Start, since helper reports reach the task through that subscription. The path set is static and
 * has no locking here.
 */
#include "content/load/load_common_agent.h"

#include <chrono>
#include <set>
#include <string>

#include "content/load/load_common.h"
#include "content/load/resource_object.h"
#include "engine/core/guard.h"
#include "kernel/base/exception.h"

namespace Zun {
namespace {

// Entries are bare paths without type or folder flag, so loading a path as one type also waits for
// a running load of it as another.
std::set<std::string, std::less<>>& LoadingAssetNames() {
  static std::set<std::string, std::less<>> names;
  return names;
}

/// Finishes a task on every path out of a helper report: releases its path (when asked) and
/// sets its done flag, also when the hook in between raised.
class FinishTask {
 public:
  FinishTask(LoadTaskBase& task, bool releasePath) : task_(task), path_(releasePath ? task.AssetName() : "") {}
  ~FinishTask() {
    if (!path_.empty()) LoadingAssetNames().erase(path_);
    task_.SetDone(true);
  }
  FinishTask(const FinishTask&) = delete;
  FinishTask& operator=(const FinishTask&) = delete;

 private:
  LoadTaskBase& task_;
  std::string path_;
};

float SecondsSince(UtcTime start) {
  return std::chrono::duration<float>(UtcNow() - start).count();
}

}  // namespace

LoadCommonAgent::LoadCommonAgent(ILoadCommonHelper* loadCommonHelper, LoadCommon* loadCommon)
    : _helper(loadCommonHelper), _loadCommon(loadCommon) {
  if (!_helper) throw Exception("Load resource agent helper is invalid.");
  if (!_loadCommon) throw Exception("Resource loader is invalid.");
  // A helper that is not an engine object leaves this handle empty; Helper() then skips the
  // liveness check and returns the raw pointer.
  _helperObject = kiosa::Handle<kiosa::Object>(dynamic_cast<kiosa::Object*>(_helper));
}

LoadCommonAgent::~LoadCommonAgent() { Shutdown(); }

void LoadCommonAgent::Clear() { LoadingAssetNames().clear(); }

bool LoadCommonAgent::IsAssetLoading(const std::string& assetName) {
  return LoadingAssetNames().count(assetName) > 0;
}

int LoadCommonAgent::LoadingAssetCount() { return static_cast<int>(LoadingAssetNames().size()); }

ILoadCommonHelper* LoadCommonAgent::Helper() const {
  if (_helperObject.id() && !_helperObject.alive()) return nullptr;
  return _helper;
}

void LoadCommonAgent::Initialize() {
  ILoadCommonHelper* helper = Helper();
  if (!helper || _subscribed) return;
  helper->AddLoadResourceAgentHelperUpdate(
      EventHandler<LoadUpdateEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperUpdate));
  helper->AddLoadResourceAgentHelperLoadComplete(
      EventHandler<LoadCompleteEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperLoadComplete));
  helper->AddLoadResourceAgentHelperError(
      EventHandler<LoadErrorEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperError));
  _subscribed = true;
}

// The handlers are bound to this object, so they must come off before it goes. The destructor runs
// this too; after an earlier Shutdown the flag reduces it to a Reset.
void LoadCommonAgent::Shutdown() {
  Reset();
  ILoadCommonHelper* helper = Helper();
  if (!helper || !_subscribed) return;
  helper->RemoveLoadResourceAgentHelperUpdate(
      EventHandler<LoadUpdateEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperUpdate));
  helper->RemoveLoadResourceAgentHelperLoadComplete(
      EventHandler<LoadCompleteEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperLoadComplete));
  helper->RemoveLoadResourceAgentHelperError(
      EventHandler<LoadErrorEventArgs>::Bind(this, &LoadCommonAgent::OnLoadResourceAgentHelperError));
  _subscribed = false;
}

void LoadCommonAgent::Reset() {
  if (ILoadCommonHelper* helper = Helper()) helper->Reset();
  _task = nullptr;
}

std::string LoadCommonAgent::PoolKeyOf(const LoadTaskBase& task) const {
  if (task.IsScene()) return LoadCommon::ScenePoolKey(task.AssetName());
  return _loadCommon->PoolKey(task.AssetName(), task.AssetType(), task.IsDirectory());
}

StartTaskStatus LoadCommonAgent::Start(LoadTaskBase* task) {
  if (!task) throw Exception("Task is invalid.");
  _task = task;
  task->SetStartTime(UtcNow());
  if (IsAssetLoading(task->AssetName())) {
    // The next Start sets the time afresh, so the duration leaves out waiting: a task that waits 3
    // s and then loads for 1 s reports about 1.
    task->SetStartTime(UtcTime::min());
    return StartTaskStatus::HasToWait;
  }
  if (!task->IsScene()) {
    if (ResourceObject* pooled = _loadCommon->SpawnPooled(PoolKeyOf(*task))) {
      kiosa::guarded("LoadCommonAgent.Start", [&] { OnAssetObjectReady(*pooled); });
      // Repeats what OnAssetObjectReady does, for an error that leaves it before its FinishTask
      // exists.
      task->SetDone(true);
      return StartTaskStatus::Done;
    }
  }
  if (!Helper()) {
    // The helper's scene object is gone: the load can never run.
    kiosa::guarded("LoadCommonAgent.Start", [&] {
      FinishTask finish(*task, false);
      task->OnLoadAssetFailure(*this, LoadStatus::AssetError,
                               "Can not load asset '" + task->AssetName() + "' fail the load agent has no helper");
    });
    return StartTaskStatus::UnknownError;
  }
  // The path must go in before the load starts: a folder load or a refused path reports inside the
  // call, and the handler takes the path out again. Added afterwards, it would stay and hold back
  // later loads.
  LoadingAssetNames().insert(task->AssetName());
  kiosa::guarded("LoadCommonAgent.Start", [&] { StartEngineLoad(*task); });
  return StartTaskStatus::CanResume;
}

void LoadCommonAgent::StartEngineLoad(LoadTaskBase& task) {
  const std::string& path = task.AssetName();
  if (task.IsScene())
    _helper->LoadSceneAsync(path, _loadCommon->getResourceLocation(path, kiosa::AssetKind::Scene, false));
  else if (task.IsDirectory())
    _helper->LoadAssetAllAsync(path, task.AssetType(), _loadCommon->getResourceLocations(path, task.AssetType()));
  else
    _helper->LoadAssetAsync(path, task.AssetType(), _loadCommon->getResourceLocation(path, task.AssetType(), true));
}

void LoadCommonAgent::OnLoadResourceAgentHelperLoadComplete(LoadCompleteEventArgs& e) {
  LoadTaskBase* task = _task;
  if (!task || task->Done()) return;
  ResourceObject* wrapper = nullptr;
  {
    FinishTask finish(*task, true);
    const std::string key = PoolKeyOf(*task);
    // The key may have been pooled since Start looked, and for a scene this is the first look; a
    // wrapper found here saves registering a second one.
    wrapper = _loadCommon->SpawnPooled(key);
    if (!wrapper) wrapper = &_loadCommon->RegisterLoaded(key, task->AssetName(), e.Asset(), e.Holder(), true);
    // Released before the hook runs, so a hook that asks for the same path does not find it
    // loading.
    LoadingAssetNames().erase(task->AssetName());
    OnAssetObjectReady(*wrapper);
  }
}

void LoadCommonAgent::OnAssetObjectReady(ResourceObject& wrapper) {
  LoadTaskBase& task = *_task;
  if (ILoadCommonHelper* helper = Helper()) helper->Reset();
  // Leaves the path alone: a pool hit added none, and the completion handler releases its own.
  FinishTask finish(task, false);
  if (task.IsScene()) _loadCommon->AddSceneAsset(task.AssetName(), wrapper.Target());
  wrapper.SetCustomCanReleaseFlag(task.CanRelease());
  const float duration = SecondsSince(task.StartTime());
  task.OnLoadAssetSuccess(*this, Payload(wrapper.Target()), duration);
}

void LoadCommonAgent::OnLoadResourceAgentHelperUpdate(LoadUpdateEventArgs& e) {
  if (_task && !_task->Done()) _task->OnLoadAssetUpdate(*this, e.Progress());
}

void LoadCommonAgent::OnLoadResourceAgentHelperError(LoadErrorEventArgs& e) {
  LoadTaskBase* task = _task;
  if (!task || task->Done()) return;
  if (ILoadCommonHelper* helper = Helper()) helper->Reset();
  // An asset task without a failure callback raises from its hook; the path is still released and
  // the task done before the error travels on.
  FinishTask finish(*task, true);
  task->OnLoadAssetFailure(*this, e.Status(), e.ErrorMessage());
}

}  // namespace Zun
