#pragma once
// Companions through which an application changes a piece of a service's behaviour: the service
// creates one (the application's class when the type lookup finds one by a fixed name, else its
// own default), binds itself with SetSub and calls OnStart. A companion reaches its service only
// through the service's interface T. BasePart adds a pause flag and a reset.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/rt/registry.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun {

template <class T>
class BaseExpand {
 public:
  BaseExpand() = default;
  BaseExpand(const BaseExpand&) = delete;
  BaseExpand& operator=(const BaseExpand&) = delete;
  virtual ~BaseExpand() = default;

  /// Binds the subject, which must be a T (raises InvalidCastException otherwise, leaving the
  /// subject as it was); null unbinds.
  template <class U>
  void SetSub(U* subject) {
    if (!subject) {
      _oSubject = nullptr;
      return;
    }
    T* typed = dynamic_cast<T*>(subject);
    if (!typed)
      throw InvalidCastException("Unable to cast object of type '" + FullTypeName(typeid(*subject)) + "' to type '" +
                                 FullTypeName(typeid(T)) + "'.");
    _oSubject = typed;
  }
  void SetSub(std::nullptr_t) { _oSubject = nullptr; }
  T* GetSub() const { return _oSubject; }

  /// Called by the service right after binding.
  virtual void OnStart() {}
  virtual void Clear() {}

 protected:
  T* _oSubject = nullptr;
};

template <class T>
class BasePart : public BaseExpand<T> {
 public:
  virtual void Reset() {}
  virtual void Pause() { bPause = true; }
  virtual void Resume() { bPause = false; }
  bool BPause() const { return bPause; }

 protected:
  bool bPause = false;
};

/// The companion a service binds: the registered class named `applicationClass` when there is
/// one, else a `Default`; bound to `subject` and started. A class of that name that does not
/// derive from Companion (or cannot be made) is not used: a Warning names it and `Default` serves.
template <class Companion, class Default, class Subject>
std::unique_ptr<Companion> CreateCompanion(std::string_view applicationClass, Subject* subject) {
  std::unique_ptr<Companion> companion;
  if (const kiosa::rt::ClassInfo* cls = TAssembly::GetType(applicationClass)) {
    const kiosa::rt::ClassInfo* base = kiosa::rt::registry().template find<Companion>();
    if (base && cls->isConstructible() && cls->derivesFrom(*base))
      companion = cls->create().template into<Companion>();
    else
      kiosa::Log::warning(std::string(applicationClass) + " is not a constructible " +
                          (base ? base->fullName() : FullTypeName(typeid(Companion))) + "; the default " +
                          FullTypeName(typeid(Default)) + " serves");
  }
  if (!companion) companion = std::make_unique<Default>();
  companion->SetSub(subject);
  companion->OnStart();
  return companion;
}

}  // namespace Zun
