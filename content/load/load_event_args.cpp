/*
 * Fills event arguments taken from the reference pool and resets them for reuse. Where a value is
 * moved, the typed setter gets its copy first and the generic slot takes the original last; in the
 * other order the typed field would receive a moved-from value.
 */
#include "content/load/load_event_args.h"

#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<LoadCompleteEventArgs> LoadCompleteEventArgs::Create(Payload asset,
                                                                     std::shared_ptr<kiosa::Object> holder) {
  auto e = ReferencePool::Acquire<LoadCompleteEventArgs>();
  e->SetAsset(asset);
  e->_holder = std::move(holder);
  e->setParam(std::move(asset), {}, {}, {}, {});
  return e;
}

void LoadCompleteEventArgs::Clear() {
  TEventArgs::Clear();
  _asset = Payload();
  // Gives up this instance's share in a folder's or scene's object, which would otherwise live on
  // while the instance waits for reuse.
  _holder.reset();
}

std::unique_ptr<LoadErrorEventArgs> LoadErrorEventArgs::Create(LoadStatus status, std::string errorMessage) {
  auto e = ReferencePool::Acquire<LoadErrorEventArgs>();
  e->SetStatus(status);
  e->SetErrorMessage(errorMessage);
  e->setParam(status, std::move(errorMessage), {}, {}, {});
  return e;
}

void LoadErrorEventArgs::Clear() {
  TEventArgs::Clear();
  _status = LoadStatus::Success;
  _errorMessage.clear();
}

std::unique_ptr<LoadUpdateEventArgs> LoadUpdateEventArgs::Create(float progress) {
  auto e = ReferencePool::Acquire<LoadUpdateEventArgs>();
  e->SetProgress(progress);
  e->setParam(progress, {}, {}, {}, {});
  return e;
}

void LoadUpdateEventArgs::Clear() {
  TEventArgs::Clear();
  _progress = 0;
}

}  // namespace Zun
