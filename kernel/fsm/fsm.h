/*
 * Drives one owner's states through their callbacks: Create runs OnInit, Start and ChangeState run
 * OnEnter, Update runs OnUpdate on the current state, and Clear runs OnLeave and OnDestroy. Start
 * and later changes both end in Enter, which resets the time and sets the current state. A state's
 * exact class is its key, so no two stored states share one. A state asks for a change through
 * FsmState::ChangeState, defined at the end, which forwards to the private Fsm::ChangeState.
 */
#pragma once
// A finite-state machine owned by a T: one object of each of its state classes, a current state
// with the scaled time spent in it, and named data values. Machines are pooled: destroying one
// clears it (leaving its state, destroying every state) and returns it to the reference pool.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/fsm/fsm_base.h"
#include "kernel/fsm/i_fsm.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/text/t_string.h"

namespace Zun {

template <class T>
using FsmStateList = std::vector<std::unique_ptr<FsmState<T>>>;

/// Collects state objects into a list for Create and CreateFsm.
template <class T, class... S>
FsmStateList<T> FsmStates(std::unique_ptr<S>... states) {
  // Filled with push_back because a braced initializer list could not move the unique_ptrs out.
  // The fold keeps the argument order.
  FsmStateList<T> list;
  (list.push_back(std::move(states)), ...);
  return list;
}

template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
 public:
  using IFsm<T>::Start;
  using IFsm<T>::HasState;
  using IFsm<T>::GetState;
  using IFsm<T>::GetData;
  using IFsm<T>::SetData;

  /// A machine in no state, each state's OnInit run as it is stored. Raises "FSM owner is
  /// invalid.", "FSM states is invalid." (none, or a missing entry) and "FSM '{0}' state '{1}'
  /// is already exist.".
  static std::unique_ptr<Fsm> Create(std::string_view name, T* owner, FsmStateList<T> states) {
    // Owner and list are checked before a machine is taken from the pool.
    if (!owner) throw Exception("FSM owner is invalid.");
    if (states.empty()) throw Exception("FSM states is invalid.");
    std::unique_ptr<Fsm> fsm = ReferencePool::Acquire<Fsm>();
    fsm->SetName(name);
    fsm->_owner = owner;
    // Clear leaves this true, and FsmCommon::Update passes over a machine that reports itself
    // destroyed.
    fsm->bDestroyed = false;
    for (std::unique_ptr<FsmState<T>>& state : states) {
      if (!state) throw Exception("FSM states is invalid.");
      // On a dereferenced state, typeid gives the run-time class, so two objects of one class
      // clash even though both are held as FsmState<T>.
      const std::type_info& type = typeid(*state);
      if (fsm->FindState(type))
        throw Exception(TString::format("FSM '{0}' state '{1}' is already exist.", fsm->FullName(), FullTypeName(type)));
      FsmState<T>& stored = *fsm->_states.emplace_back(std::move(state));
      // The state is stored first, so its OnInit can already find itself and the states before it
      // in the list, but not those after it.
      stored.OnInit(*fsm);
    }
    return fsm;
  }

  // FsmBase
  const std::type_info& OwnerType() const override { return typeid(T); }
  int FsmStateCount() const override { return static_cast<int>(_states.size()); }
  bool IsRunning() const override { return _currentState != nullptr; }
  bool IsDestroyed() const override { return bDestroyed; }
  std::string CurrentStateName() const override {
    return _currentState ? FullTypeName(typeid(*_currentState)) : std::string();
  }
  float CurrentStateTime() const override { return _currentStateTime; }
  void Update(float elapseSeconds, float realElapseSeconds) override {
    if (!_currentState) return;
    // Time is added before the call: with ticks of 0.5 s, the first OnUpdate after entering sees
    // 0.5, not 0. If OnUpdate changes the state, the new one starts at 0 and gets its first
    // OnUpdate on the next tick.
    _currentStateTime += elapseSeconds;
    _currentState->OnUpdate(*this, elapseSeconds, realElapseSeconds);
  }

  // IFsm<T>
  const std::string& Name() const override { return FsmBase::Name(); }
  std::string FullName() const override { return FsmBase::FullName(); }
  T* Owner() const override { return _owner; }
  FsmState<T>* CurrentState() const override { return _currentState; }
  void Start(const FsmStateType* stateType) override {
    RequireNotRunning();
    StartState(CheckedStateType(stateType));
  }
  bool HasState(const FsmStateType* stateType) const override {
    // An absent state gives false, but a null type or one of another owner throws.
    return FindState(CheckedStateType(stateType)) != nullptr;
  }
  FsmState<T>* GetState(const FsmStateType* stateType) const override { return FindState(CheckedStateType(stateType)); }
  std::vector<FsmState<T>*> GetAllStates() const override {
    std::vector<FsmState<T>*> results;
    GetAllStates(results);
    return results;
  }
  // Replaces what the caller's vector held. The pointers stay owned by the machine and die with
  // its states in Clear.
  void GetAllStates(std::vector<FsmState<T>*>& results) const override {
    results.clear();
    for (const auto& state : _states) results.push_back(state.get());
  }

  bool HasData(std::string_view name) const override {
    RequireDataName(name);
    return _dDatas.find(name) != _dDatas.end();
  }
  Variable<>* GetData(std::string_view name) const override {
    RequireDataName(name);
    auto it = _dDatas.find(name);
    // Null means either no such name or a name stored with null data; HasData tells the two apart.
    return it == _dDatas.end() ? nullptr : it->second.get();
  }
  void SetData(std::string_view name, std::unique_ptr<Variable<>> data) override {
    RequireDataName(name);
    auto it = _dDatas.find(name);
    if (it == _dDatas.end()) {
      _dDatas.emplace(std::string(name), std::move(data));
      return;
    }
    // The new value is in place before the old one is released. Pointers got earlier from GetData
    // for this name must not be used after this.
    std::unique_ptr<Variable<>> old = std::exchange(it->second, std::move(data));
    if (old) ReferencePool::Release(std::move(old));
  }
  bool RemoveData(std::string_view name) override {
    RequireDataName(name);
    auto it = _dDatas.find(name);
    if (it == _dDatas.end()) return false;
    std::unique_ptr<Variable<>> old = std::move(it->second);
    // The name is gone before its data is released, so a lookup made during the release no longer
    // finds it.
    _dDatas.erase(it);
    if (old) ReferencePool::Release(std::move(old));
    return true;
  }

  /// Run by the reference pool on release: leaves the current state (isShutdown), destroys every
  /// state, drops the data and marks the machine destroyed.
  void Clear() override {
    // The callbacks come first because they receive the machine: OnLeave and OnDestroy can still
    // read its name, owner and data.
    if (_currentState) _currentState->OnLeave(*this, true);
    // Every state gets OnDestroy before the first one is freed, so a state may still look up
    // another here.
    for (const auto& state : _states) state->OnDestroy(*this);
    SetName("");
    _owner = nullptr;
    _states.clear();
    for (auto& [name, data] : _dDatas)
      if (data) ReferencePool::Release(std::move(data));
    _dDatas.clear();
    _currentState = nullptr;
    _currentStateTime = 0;
    bDestroyed = true;
  }

 protected:
  void StartState(const std::type_info& stateType) override {
    RequireNotRunning();
    FsmState<T>* state = FindState(stateType);
    if (!state)
      throw Exception(TString::format("FSM '{0}' can not start state '{1}' which is not exist.", FullName(),
                                      FullTypeName(stateType)));
    Enter(*state);
  }
  FsmState<T>* FindState(const std::type_info& stateType) const override {
    // Matches the exact class: asking for a base class of a stored state finds nothing.
    for (const auto& state : _states)
      if (typeid(*state) == stateType) return state.get();
    return nullptr;
  }

 private:
  friend class FsmState<T>;

  void ChangeState(const std::type_info& stateType) {
    if (!_currentState) throw Exception("Current state is invalid.");
    // The target is looked up before OnLeave, so an unknown type throws with the current state
    // untouched. Changing to the current state's own class is allowed: it leaves, enters again and
    // restarts its time.
    FsmState<T>* state = FindState(stateType);
    if (!state)
      throw Exception(TString::format("FSM '{0}' can not change state to '{1}' which is not exist.", FullName(),
                                      FullTypeName(stateType)));
    _currentState->OnLeave(*this, false);
    Enter(*state);
  }
  void Enter(FsmState<T>& state) {
    // Time and current state are set before OnEnter, so OnEnter may itself change the state.
    // Nothing here runs after it that could overwrite the nested change.
    _currentStateTime = 0;
    _currentState = &state;
    state.OnEnter(*this);
  }
  void RequireNotRunning() const {
    if (_currentState) throw Exception("FSM is running, can not start again.");
  }
  static void RequireDataName(std::string_view name) {
    if (name.empty()) throw Exception("Data name is invalid.");
  }

  std::vector<std::unique_ptr<FsmState<T>>> _states;
  // The transparent std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::unique_ptr<Variable<>>, std::less<>> _dDatas;
  T* _owner = nullptr;
  FsmState<T>* _currentState = nullptr;
  float _currentStateTime = 0;
  // True until Create has set the machine up, and again after Clear.
  bool bDestroyed = true;

 public:
  /// The checked class of a run-time state type.
  static const std::type_info& CheckedStateType(const FsmStateType* stateType) {
    if (!stateType || !stateType->type) throw Exception("State type is invalid.");
    // The owner must be exactly T; a state type declared for a class derived from T is refused.
    if (!stateType->ownerType || *stateType->ownerType != typeid(T))
      throw Exception(TString::format("State type '{0}' is invalid.", FullTypeName(*stateType->type)));
    return *stateType->type;
  }
};

template <class T>
template <class TState>
void FsmState<T>::ChangeState(IFsm<T>* fsm) {
  static_assert(std::is_base_of_v<FsmState<T>, TState>, "a state of this owner");
  if (!fsm) throw Exception("FSM is invalid.");
  // The cast is unchecked and relies on the interface belonging to an Fsm<T>. The friend
  // declaration in Fsm opens the private ChangeState to this call.
  static_cast<Fsm<T>*>(fsm)->ChangeState(typeid(TState));
}

template <class T>
void FsmState<T>::ChangeState(IFsm<T>* fsm, const FsmStateType* stateType) {
  if (!fsm) throw Exception("FSM is invalid.");
  const std::type_info& type = Fsm<T>::CheckedStateType(stateType);
  static_cast<Fsm<T>*>(fsm)->ChangeState(type);
}

}  // namespace Zun
