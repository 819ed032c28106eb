/*
 * Keeps machines in a list searched by key and ticks them through a separate list of plain
 * pointers. Destroy takes a machine out of the first list and, during a tick, blanks it in the
 * second before releasing it; Shutdown goes through Destroy as well.
 */
#include "kernel/fsm/fsm_common.h"

#include <algorithm>

#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

IFsmCommon* zun::fsm() { return ModuleEntry::GetModule<IFsmCommon>(); }

FsmCommon::FsmCommon() { bInitEnd = true; }

FsmBase* FsmCommon::Find(const TypeNamePair& key) const {
  for (const Entry& entry : _dFsms)
    if (entry.key == key) return entry.fsm.get();
  return nullptr;
}

void FsmCommon::Add(const TypeNamePair& key, std::unique_ptr<FsmBase> fsm) {
  _dFsms.push_back(Entry{key, std::move(fsm)});
}

bool FsmCommon::Destroy(const TypeNamePair& key) {
  auto it = std::find_if(_dFsms.begin(), _dFsms.end(), [&](const Entry& e) { return e.key == key; });
  if (it == _dFsms.end()) return false;
  std::unique_ptr<FsmBase> fsm = std::move(it->fsm);
  // The entry goes before the release, because releasing runs the states' callbacks: they no
  // longer find this machine, and may change the list without upsetting the iterator.
  _dFsms.erase(it);
  // A machine destroyed during the tick must not be ticked from the snapshot.
  if (ticking_) std::replace(_lTempFsms.begin(), _lTempFsms.end(), fsm.get(), static_cast<FsmBase*>(nullptr));
  ReferencePool::Release(std::move(fsm));
  return true;
}

std::vector<FsmBase*> FsmCommon::GetAllFsms() const {
  std::vector<FsmBase*> results;
  GetAllFsms(results);
  return results;
}

void FsmCommon::GetAllFsms(std::vector<FsmBase*>& results) const {
  results.clear();
  for (const Entry& entry : _dFsms) results.push_back(entry.fsm.get());
}

void FsmCommon::Update(float elapseSeconds, float realElapseSeconds) {
  _lTempFsms.clear();
  if (_dFsms.empty()) return;
  GetAllFsms(_lTempFsms);
  ticking_ = true;
  // The destructor resets the flag also when a state's OnUpdate throws.
  struct EndTick {
    bool& ticking;
    ~EndTick() { ticking = false; }
  } endTick{ticking_};
  // By index: a state may destroy machines, which blanks their places in the snapshot.
  for (std::size_t i = 0; i < _lTempFsms.size(); ++i) {
    FsmBase* fsm = _lTempFsms[i];
    if (fsm && !fsm->IsDestroyed()) fsm->Update(elapseSeconds, realElapseSeconds);
  }
}

// The front is read anew each round, as callbacks may alter the list. The key is copied because
// Destroy erases the entry that holds it.
void FsmCommon::Shutdown() {
  while (!_dFsms.empty()) Destroy(TypeNamePair(_dFsms.front().key));
  _lTempFsms.clear();
  ModuleAbstract::Shutdown();
}

}  // namespace Zun
