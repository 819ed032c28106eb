#pragma once
// Arguments of the three events a load helper raises for its agent. Each Create takes an
// instance from the reference pool and stores its values in the typed properties and, in the
// same order, as the generic payloads.

#include <memory>
#include <string>

#include "content/load/load_status.h"
#include "engine/core/object.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class LoadCompleteEventArgs : public TEventArgs {
 public:
  /// `asset` is a handle to what was loaded. `holder` owns it when the load made the object
  /// itself (a folder's AssetArray, a scene's SceneAsset); empty for assets the engine owns.
  static std::unique_ptr<LoadCompleteEventArgs> Create(Payload asset, std::shared_ptr<kiosa::Object> holder = {});

  const Payload& Asset() const { return _asset; }
  void SetAsset(Payload asset) { _asset = std::move(asset); }
  const std::shared_ptr<kiosa::Object>& Holder() const { return _holder; }

  void Clear() override;

 private:
  Payload _asset;
  std::shared_ptr<kiosa::Object> _holder;
};

class LoadErrorEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<LoadErrorEventArgs> Create(LoadStatus status, std::string errorMessage);

  LoadStatus Status() const { return _status; }
  void SetStatus(LoadStatus status) { _status = status; }
  const std::string& ErrorMessage() const { return _errorMessage; }
  void SetErrorMessage(std::string message) { _errorMessage = std::move(message); }

  void Clear() override;

 private:
  LoadStatus _status = LoadStatus::Success;
  std::string _errorMessage;
};

class LoadUpdateEventArgs : public TEventArgs {
 public:
  static std::unique_ptr<LoadUpdateEventArgs> Create(float progress);

  float Progress() const { return _progress; }
  void SetProgress(float progress) { _progress = progress; }

  void Clear() override;

 private:
  float _progress = 0;
};

}  // namespace Zun
