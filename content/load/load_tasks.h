#pragma once
// The tasks the load module queues in its task pool: asset and folder loads (priority 1) and
// scene loads (priority 0), so that queued asset loads start before queued scene loads. Tasks
// come from the reference pool; serial ids count up across both kinds.

#include <optional>
#include <string>

#include "content/events/scene_callbacks.h"
#include "content/load/load_callbacks.h"
#include "engine/resources/asset_kind.h"
#include "kernel/pool/pool_clock.h"
#include "kernel/pool/task_base.h"

namespace Zun {

class LoadCommonAgent;

class LoadTaskBase : public TaskBase {
 public:
  /// The serial id last handed out (0 before the first task).
  static int iSerial();
  /// Starts the serial ids from 1 again (test fixtures and the state of a fresh run).
  static void ResetSerial();

  const std::string& AssetName() const { return _sAssetName; }
  /// Any: no type was asked for.
  kiosa::AssetKind AssetType() const { return _assetType; }
  bool CanRelease() const { return _bCanRelease; }
  bool IsDirectory() const { return _bDirectory; }
  UtcTime StartTime() const { return _startTime; }
  void SetStartTime(UtcTime time) { _startTime = time; }
  /// The requester's user data.
  const Payload& LoadUserData() const { return UserData(); }

  std::string Description() const override { return _sAssetName; }
  void Clear() override;
  virtual bool IsScene() const = 0;
  virtual void OnLoadAssetSuccess(LoadCommonAgent& agent, const Payload& asset, float duration);
  virtual void OnLoadAssetFailure(LoadCommonAgent& agent, LoadStatus status, const std::string& errorMessage);
  virtual void OnLoadAssetUpdate(LoadCommonAgent& agent, float progress);

 protected:
  void Initialize(std::string assetName, kiosa::AssetKind assetType, int priority, bool bDirectory, Payload userData,
                  bool bCanRelease);

 private:
  std::string _sAssetName;
  kiosa::AssetKind _assetType = kiosa::AssetKind::Any;
  UtcTime _startTime = UtcTime::min();
  bool _bDirectory = false;
  bool _bCanRelease = false;
};

class LoadResourceTask : public LoadTaskBase {
 public:
  static constexpr int kPriority = 1;
  static std::unique_ptr<LoadResourceTask> Create(std::string assetName, kiosa::AssetKind assetType,
                                                  LoadCallbacks loadAssetCallbacks, bool bDirectory, Payload userData,
                                                  bool bCanRelease);

  bool IsScene() const override { return false; }
  void Clear() override;
  /// The success callback (for a folder the asset is its AssetArray).
  void OnLoadAssetSuccess(LoadCommonAgent& agent, const Payload& asset, float duration) override;
  /// The failure callback; then a Warning for "config/SDKConfig", and for every other path an
  /// exception carrying the message.
  void OnLoadAssetFailure(LoadCommonAgent& agent, LoadStatus status, const std::string& errorMessage) override;
  void OnLoadAssetUpdate(LoadCommonAgent& agent, float progress) override;

 private:
  std::optional<LoadCallbacks> loadCallbacks;
};

class LoadSceneTask : public LoadTaskBase {
 public:
  static constexpr int kPriority = 0;
  static std::unique_ptr<LoadSceneTask> Create(std::string assetName, LoadSceneCallbacks loadAssetCallbacks,
                                               Payload userData);

  bool IsScene() const override { return true; }
  void Clear() override;
  void OnLoadAssetSuccess(LoadCommonAgent& agent, const Payload& asset, float duration) override;
  /// The scene failure callback, then an Error with the message.
  void OnLoadAssetFailure(LoadCommonAgent& agent, LoadStatus status, const std::string& errorMessage) override;
  void OnLoadAssetUpdate(LoadCommonAgent& agent, float progress) override;

 private:
  std::optional<LoadSceneCallbacks> _loadSceneCallbacks;
};

}  // namespace Zun
