#pragma once
// The state-machine module (priority 1, ready at once): owns the machines and ticks each one
// once per frame. The tick walks a snapshot, so a machine created during it waits for the next
// tick and one destroyed during it is skipped.

#include <memory>
#include <unordered_map>
#include <vector>

#include "kernel/fsm/i_fsm_common.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class FsmCommon final : public ModuleAbstract, public IFsmCommon {
 public:
  FsmCommon();

  int iPriority() const override { return 1; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  /// Destroys every machine.
  void Shutdown() override;

  int Count() const override { return static_cast<int>(_dFsms.size()); }
  std::vector<FsmBase*> GetAllFsms() const override;
  void GetAllFsms(std::vector<FsmBase*>& results) const override;

 protected:
  FsmBase* Find(const TypeNamePair& key) const override;
  void Add(const TypeNamePair& key, std::unique_ptr<FsmBase> fsm) override;
  bool Destroy(const TypeNamePair& key) override;

 private:
  struct Entry {
    TypeNamePair key;
    std::unique_ptr<FsmBase> fsm;
  };
  std::vector<Entry> _dFsms;  // creation order
  std::vector<FsmBase*> _lTempFsms;
  bool ticking_ = false;
};

}  // namespace Zun
