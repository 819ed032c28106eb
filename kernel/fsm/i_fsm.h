#pragma once
// A state machine owned by a T, as its states and users see it. The typed forms take the state
// or data class as template argument; the run-time forms raise "State type is invalid." for no
// type and "State type '{0}' is invalid." for a class that is not a state of T.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/fsm/fsm_state.h"
#include "kernel/fsm/variable.h"

namespace Zun {

template <class T>
class IFsm {
 public:
  virtual ~IFsm() = default;

  virtual const std::string& Name() const = 0;
  virtual std::string FullName() const = 0;
  virtual T* Owner() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual FsmState<T>* CurrentState() const = 0;
  virtual float CurrentStateTime() const = 0;

  /// Enters the state of class TState with the time at 0. Raises "FSM is running, can not start
  /// again." and "FSM '{0}' can not start state '{1}' which is not exist.".
  template <class TState>
  void Start() {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "a state of this owner");
    StartState(typeid(TState));
  }
  virtual void Start(const FsmStateType* stateType) = 0;

  template <class TState>
  bool HasState() const {
    return FindState(typeid(TState)) != nullptr;
  }
  virtual bool HasState(const FsmStateType* stateType) const = 0;
  template <class TState>
  TState* GetState() const {
    return static_cast<TState*>(FindState(typeid(TState)));
  }
  virtual FsmState<T>* GetState(const FsmStateType* stateType) const = 0;
  /// The states in the order the machine was given them.
  virtual std::vector<FsmState<T>*> GetAllStates() const = 0;
  virtual void GetAllStates(std::vector<FsmState<T>*>& results) const = 0;

  /// The data operations raise "Data name is invalid." for an empty name.
  virtual bool HasData(std::string_view name) const = 0;
  /// The value of that name as TData; null when absent; InvalidCastException for another kind.
  template <class TData>
  TData* GetData(std::string_view name) const {
    Variable<>* data = GetData(name);
    if (!data) return nullptr;
    auto* typed = dynamic_cast<TData*>(data);
    if (!typed) throw InvalidCastException("Specified cast is not valid.");
    return typed;
  }
  virtual Variable<>* GetData(std::string_view name) const = 0;
  /// Stores the value under the name; the value it replaces goes back to the reference pool.
  template <class TData>
  void SetData(std::string_view name, std::unique_ptr<TData> data) {
    SetData(name, std::unique_ptr<Variable<>>(std::move(data)));
  }
  virtual void SetData(std::string_view name, std::unique_ptr<Variable<>> data) = 0;
  /// Removes the value of that name (back to the reference pool); whether there was an entry.
  virtual bool RemoveData(std::string_view name) = 0;

 protected:
  virtual void StartState(const std::type_info& stateType) = 0;
  virtual FsmState<T>* FindState(const std::type_info& stateType) const = 0;
};

}  // namespace Zun
