#pragma once
// One of the load module's five task agents. Handed a task, it answers it from the asset pool
// when it can, makes sure no two agents load the same path from the engine at once (the shared
// set of loading paths), starts the engine load through its helper, and turns the helper's
// reports into the task's hooks. Whatever a hook raises, the path is released and the task
// finished first, so the task pool always frees the agent.

#include <set>
#include <string>

#include "content/load/i_load_common_helper.h"
#include "content/load/load_tasks.h"
#include "engine/core/object.h"
#include "kernel/pool/i_task_agent.h"

namespace Zun {

class LoadCommon;
class ResourceObject;

class LoadCommonAgent : public ITaskAgent<LoadTaskBase> {
 public:
  /// Raises "Load resource agent helper is invalid." / "Resource loader is invalid." for none.
  LoadCommonAgent(ILoadCommonHelper* loadCommonHelper, LoadCommon* loadCommon);
  ~LoadCommonAgent() override;
  LoadCommonAgent(const LoadCommonAgent&) = delete;
  LoadCommonAgent& operator=(const LoadCommonAgent&) = delete;

  /// Empties the shared set of loading paths (the load module's shutdown, test fixtures).
  static void Clear();
  static bool IsAssetLoading(const std::string& assetName);
  static int LoadingAssetCount();

  /// The helper, or null once its scene object was destroyed.
  ILoadCommonHelper* Helper() const;
  LoadTaskBase* Task() const override { return _task; }

  /// Subscribes to the helper's three events.
  void Initialize() override;
  void Update(float, float) override {}
  /// Reset, then unsubscribes from the helper.
  void Shutdown() override;
  /// Raises "Task is invalid." for none. Answers Done (served from the pool), CanResume (the
  /// engine load runs) or HasToWait (another agent loads the path). An error raised by a hook
  /// inside Start is logged as an exception record; the task is finished all the same.
  StartTaskStatus Start(LoadTaskBase* task) override;
  void Reset() override;

 private:
  void OnLoadResourceAgentHelperUpdate(LoadUpdateEventArgs& e);
  void OnLoadResourceAgentHelperLoadComplete(LoadCompleteEventArgs& e);
  void OnLoadResourceAgentHelperError(LoadErrorEventArgs& e);
  void OnAssetObjectReady(ResourceObject& wrapper);
  void StartEngineLoad(LoadTaskBase& task);
  std::string PoolKeyOf(const LoadTaskBase& task) const;

  ILoadCommonHelper* _helper;
  kiosa::Handle<kiosa::Object> _helperObject;  // the helper's engine object, for liveness
  LoadCommon* _loadCommon;
  LoadTaskBase* _task = nullptr;
  bool _subscribed = false;
};

}  // namespace Zun
