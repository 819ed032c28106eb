#pragma once
// The framework's persistent key-value store (zun::localStorage()): every value is the JSON text
// of an object (TString::ToJson / ToType), stored under the application's name, "_" and the key.
// The module that implements it comes with the storage subsystem; modules use only this interface.

#include <string>

#include "engine/rt/value.h"
#include "kernel/text/t_string.h"

namespace Zun {

class ILocalStorageCommon {
 public:
  virtual ~ILocalStorageCommon() = default;

  /// The stored value of `sKey` read as T; when nothing is stored, `oDefault` (written as text and
  /// read back, so the result is a fresh copy).
  template <class T>
  T GetObject(const std::string& sKey, const kiosa::rt::Value& oDefault, bool bLocal) {
    return TString::ToType<T>(GetObjectText(sKey, oDefault, bLocal));
  }
  virtual void SetObject(const std::string& sKey, const kiosa::rt::Value& oObj, bool bLocal) = 0;
  virtual void Remove(const std::string& sKey) = 0;

 protected:
  /// The stored text of `sKey`, or the text of `oDefault` when nothing is stored.
  virtual std::string GetObjectText(const std::string& sKey, const kiosa::rt::Value& oDefault, bool bLocal) = 0;
};

}  // namespace Zun
