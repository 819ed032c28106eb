#pragma once
// The base of a state of a machine owned by a T. A machine holds one object of each state class;
// the hooks are empty by default. Only a state changes its machine's state.

#include <string>
#include <typeinfo>
#include <type_traits>

namespace Zun {

template <class T>
class IFsm;

/// A state class known at run time: its identity and, when it is a state, its owner type.
struct FsmStateType {
  const std::type_info* type = nullptr;
  const std::type_info* ownerType = nullptr;  // null unless it derives from FsmState<owner>

  template <class S>
  static const FsmStateType& Of();
};

template <class T>
class FsmState {
 public:
  using FsmOwner = T;

  FsmState() = default;
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;
  virtual ~FsmState() = default;

  /// Once, when the machine is created with this state.
  virtual void OnInit(IFsm<T>& fsm) { (void)fsm; }
  virtual void OnEnter(IFsm<T>& fsm) { (void)fsm; }
  /// Each tick while current; the state time already includes this frame.
  virtual void OnUpdate(IFsm<T>& fsm, float elapseSeconds, float realElapseSeconds) {
    (void)fsm, (void)elapseSeconds, (void)realElapseSeconds;
  }
  /// `isShutdown` when the machine is destroyed while in this state.
  virtual void OnLeave(IFsm<T>& fsm, bool isShutdown) { (void)fsm, (void)isShutdown; }
  /// When the machine is destroyed.
  virtual void OnDestroy(IFsm<T>& fsm) { (void)fsm; }

 protected:
  /// Leaves the current state and enters the state of class TState. Raises "FSM is invalid."
  /// for no machine.
  template <class TState>
  void ChangeState(IFsm<T>* fsm);
  /// The same for a class known at run time; raises "State type is invalid." for none and
  /// "State type '{0}' is invalid." for a class that is not a state of T.
  void ChangeState(IFsm<T>* fsm, const FsmStateType* stateType);
};

template <class S>
const FsmStateType& FsmStateType::Of() {
  static const FsmStateType descriptor = [] {
    FsmStateType d;
    d.type = &typeid(S);
    if constexpr (requires { typename S::FsmOwner; }) {
      if constexpr (std::is_base_of_v<FsmState<typename S::FsmOwner>, S>) d.ownerType = &typeid(typename S::FsmOwner);
    }
    return d;
  }();
  return descriptor;
}

}  // namespace Zun
