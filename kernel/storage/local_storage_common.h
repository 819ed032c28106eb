#pragma once
// The framework's persistent key-value store (zun::localStorage()), on the platform's preferences
// store. Every key is stored as the application's name, "_" and the caller's key; every value is
// the text of TString::ToJson; and an index of every key written (its own key first) is kept under
// "<name>_Zun.LocalStorageCommonData", written before the first value of each new key. The index
// lets RemoveAll delete everything this store owns; keys it never wrote are never deleted.
//
// The preferences store is shared by every instance (a file store in a run, set by the
// application; a memory store by default), so a new instance after a shutdown reads what the
// previous one wrote, as a restart does. Changes are made durable once a frame at most (the
// module's tick flushes the store when anything changed since the last flush) and at shutdown.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/rt/type_info.h"
#include "engine/rt/value.h"
#include "kernel/module/module_abstract.h"
#include "kernel/storage/i_local_storage_common.h"

namespace Zun {

class LocalStorageCommon : public ModuleAbstract, public ILocalStorageCommon {
 public:
  /// The index's own logical key.
  static constexpr const char* kIndexKey = "Zun.LocalStorageCommonData";

  /// The store behind every instance; nullptr returns to a fresh in-memory store.
  static void SetPreferences(std::shared_ptr<kiosa::Preferences> store);
  static kiosa::Preferences& Preferences();

  LocalStorageCommon();
  int iPriority() const override { return 3; }
  /// Flushes the store when anything changed since the last flush.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  using ILocalStorageCommon::GetObject;
  /// The stored value (or the default's text) read as a general JSON value; `type` is not used.
  kiosa::rt::Json GetObject(const kiosa::rt::TypeInfo& type, const std::string& sKey,
                            const kiosa::rt::Value& oDefault, bool bLocal);
  /// Stores ToJson(oObj); an empty text is stored too, after a Warning.
  void SetObject(const std::string& sKey, const kiosa::rt::Value& oObj, bool bLocal) override;
  void Remove(const std::string& sKey) override { Remove(sKey, true); }

  std::string Getstring(const std::string& sKey, bool bLocal);
  void Setstring(const std::string& sKey, const std::string& sValue, bool bLocal);
  /// Deletes a key this store wrote and drops it from the index (saved when `bSave`).
  void Remove(const std::string& sKey, bool bSave);
  /// Deletes every key of the index; afterwards the index holds only its own key.
  void RemoveAll();

  /// The physical keys written, in the order of their first write.
  const std::vector<std::string>& lLocalStorageKeys() const { return _lLocalStorageKeys; }
  const std::string& PluginName() const { return _sPluginName; }

 protected:
  std::string GetObjectText(const std::string& sKey, const kiosa::rt::Value& oDefault, bool bLocal) override;

 private:
  std::string PhysicalKey(const std::string& sKey) const { return _sPluginName + "_" + sKey; }
  void LoadIndex();
  void SaveIndex();
  void RemovePhysical(const std::string& physicalKey, bool bSave);
  void FlushChanges();

  std::string _sPluginName;
  std::string _sLocalStorageKeys = kIndexKey;
  std::vector<std::string> _lLocalStorageKeys;
  bool _bUnflushed = false;
};

}  // namespace Zun
