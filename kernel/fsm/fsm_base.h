#pragma once
// The untyped view of a state machine, as the state-machine module keeps it.

#include <string>
#include <string_view>
#include <typeinfo>

#include "kernel/collections/type_name_pair.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class FsmBase : public IReference {
 public:
  const std::string& Name() const { return sName; }
  /// The owner type's full name, "." and the machine's name (the type's name alone for "").
  std::string FullName() const { return TypeNamePair(&OwnerType(), sName).ToString(); }

  virtual const std::type_info& OwnerType() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  /// True for a machine that is not (or no longer) created.
  virtual bool IsDestroyed() const = 0;
  /// The current state's full class name, "" while not running.
  virtual std::string CurrentStateName() const = 0;
  /// Scaled seconds since the current state was entered.
  virtual float CurrentStateTime() const = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;

 protected:
  void SetName(std::string_view name) { sName = name; }

 private:
  std::string sName;
};

}  // namespace Zun
