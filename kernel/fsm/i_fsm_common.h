#pragma once
// The state-machine module's interface (zun::fsm()): machines keyed by (owner type, name), ""
// when the name is left out. The forms with a run-time owner type raise "Owner type is
// invalid." for none.

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kernel/collections/type_name_pair.h"
#include "kernel/fsm/fsm.h"

namespace Zun {

class IFsmCommon {
 public:
  virtual ~IFsmCommon() = default;

  virtual int Count() const = 0;

  template <class T>
  bool HasFsm(std::string_view name = "") const {
    return Find(TypeNamePair(&typeid(T), name)) != nullptr;
  }
  bool HasFsm(const std::type_info* ownerType, std::string_view name = "") const {
    return Find(OwnerKey(ownerType, name)) != nullptr;
  }
  template <class T>
  IFsm<T>* GetFsm(std::string_view name = "") const {
    return static_cast<Fsm<T>*>(Find(TypeNamePair(&typeid(T), name)));
  }
  FsmBase* GetFsm(const std::type_info* ownerType, std::string_view name = "") const {
    return Find(OwnerKey(ownerType, name));
  }
  /// Every machine, in creation order.
  virtual std::vector<FsmBase*> GetAllFsms() const = 0;
  virtual void GetAllFsms(std::vector<FsmBase*>& results) const = 0;

  /// A machine in no state. Raises "Already exist FSM '{0}'." when the pair has one, and the
  /// failures of Fsm::Create.
  template <class T>
  IFsm<T>* CreateFsm(T* owner, FsmStateList<T> states) {
    return CreateFsm<T>("", owner, std::move(states));
  }
  template <class T>
  IFsm<T>* CreateFsm(std::string_view name, T* owner, FsmStateList<T> states) {
    TypeNamePair key(&typeid(T), name);
    if (Find(key)) throw Exception(TString::format("Already exist FSM '{0}'.", key.ToString()));
    std::unique_ptr<Fsm<T>> fsm = Fsm<T>::Create(name, owner, std::move(states));
    Fsm<T>* raw = fsm.get();
    Add(key, std::move(fsm));
    return raw;
  }

  /// Destroys the machine of the pair; false when there is none.
  template <class T>
  bool DestroyFsm(std::string_view name = "") {
    return Destroy(TypeNamePair(&typeid(T), name));
  }
  bool DestroyFsm(const std::type_info* ownerType, std::string_view name = "") {
    return Destroy(OwnerKey(ownerType, name));
  }
  /// Raises "FSM is invalid." for none.
  template <class T>
  bool DestroyFsm(IFsm<T>* fsm) {
    if (!fsm) throw Exception("FSM is invalid.");
    return Destroy(TypeNamePair(&typeid(T), fsm->Name()));
  }
  bool DestroyFsm(FsmBase* fsm) {
    if (!fsm) throw Exception("FSM is invalid.");
    return Destroy(TypeNamePair(&fsm->OwnerType(), fsm->Name()));
  }

 protected:
  virtual FsmBase* Find(const TypeNamePair& key) const = 0;
  virtual void Add(const TypeNamePair& key, std::unique_ptr<FsmBase> fsm) = 0;
  virtual bool Destroy(const TypeNamePair& key) = 0;

  static TypeNamePair OwnerKey(const std::type_info* ownerType, std::string_view name) {
    if (!ownerType) throw Exception("Owner type is invalid.");
    return TypeNamePair(ownerType, name);
  }
};

}  // namespace Zun
