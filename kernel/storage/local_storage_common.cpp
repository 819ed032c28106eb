/*
 * Stores text values in one preferences store shared by the instances and lists the keys it has
 * written in an index kept beside them. SetObject turns a value into JSON text for Setstring,
 * which lists a new key before it stores the value; GetObjectText reads through Getstring and
 * falls back to the default. Removal ends in RemovePhysical, which updates both the store and the
 * list. When the store returns true for a write or removal, _bUnflushed is set and the next Update
 * or Shutdown flushes.
 */
#include "kernel/storage/local_storage_common.h"

#include <algorithm>
#include <exception>

#include "kernel/log/dev_log_switch.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/package/i_package_common.h"
#include "kernel/text/redact.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

std::shared_ptr<kiosa::Preferences>& StoreSlot() {
  static std::shared_ptr<kiosa::Preferences> store;
  return store;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// Call this before constructing an instance: one already built keeps the key list it read from the
// earlier store.
void LocalStorageCommon::SetPreferences(std::shared_ptr<kiosa::Preferences> store) { StoreSlot() = std::move(store); }

kiosa::Preferences& LocalStorageCommon::Preferences() {
  std::shared_ptr<kiosa::Preferences>& store = StoreSlot();
  // The memory store is made on first use, so a null slot is filled here. Do not hold the returned
  // reference across SetPreferences, which may release the store behind it.
  if (!store) store = std::make_shared<kiosa::MemoryPreferences>();
  return *store;
}

LocalStorageCommon::LocalStorageCommon() {
  bInitEnd = true;
  // The name must be set before LoadIndex, because PhysicalKey puts it in front of the index key.
  _sPluginName = zun::package()->GetCurrentName();
  LoadIndex();
}

void LocalStorageCommon::Update(float, float) { FlushChanges(); }

void LocalStorageCommon::Shutdown() {
  FlushChanges();
  ModuleAbstract::Shutdown();
}

void LocalStorageCommon::FlushChanges() {
  if (!_bUnflushed) return;
  _bUnflushed = false;  // a failed flush has logged its Error; the store keeps the changes for the next one
  Preferences().flush();
}

void LocalStorageCommon::LoadIndex() {
  const std::string indexKey = PhysicalKey(_sLocalStorageKeys);
  try {
    _lLocalStorageKeys = GetObject<std::vector<std::string>>(_sLocalStorageKeys, kiosa::rt::Value(), false);
  } catch (const std::exception& e) {
    // An unreadable index would leave every key it listed out of reach of RemoveAll: rebuild it
    // from the stored keys that carry this application's prefix.
    const std::string prefix = _sPluginName + "_";
    _lLocalStorageKeys = {indexKey};
    for (const std::string& key : Preferences().keys())
      if (key != indexKey && key.rfind(prefix, 0) == 0) _lLocalStorageKeys.push_back(key);
    zun::log()->Error("LocalStorage: the key index " + indexKey + " is unreadable (" + e.what() +
                      "); rebuilt from the stored keys");
    SaveIndex();
    return;
  }
  // The index lists its own key from the start, so a later SaveIndex takes the plain write path in
  // Setstring. Nothing is written to the store yet.
  if (_lLocalStorageKeys.empty()) _lLocalStorageKeys.push_back(indexKey);
}

void LocalStorageCommon::SaveIndex() {
  SetObject(_sLocalStorageKeys, kiosa::rt::Value(kiosa::rt::Json(_lLocalStorageKeys)), false);
}

std::string LocalStorageCommon::Getstring(const std::string& sKey, bool) {
  // A missing key and a stored empty text both come back as "", so GetObjectText gives the default
  // for either.
  std::string value = Preferences().getOr(PhysicalKey(sKey), "");
  if (DevLogSwitch::On()) zun::log()->Dev("LocalStorage:Getstring::" + RedactSecrets(value));
  return value;
}

void LocalStorageCommon::Setstring(const std::string& sKey, const std::string& sValue, bool) {
  const std::string physical = PhysicalKey(sKey);
  if (DevLogSwitch::On()) zun::log()->Dev("LocalStorage:Setstring::" + physical + " -- " + RedactSecrets(sValue));
  std::string value = sValue;
  if (!Contains(_lLocalStorageKeys, physical)) {
    _lLocalStorageKeys.push_back(physical);
    // SaveIndex itself ends up here, so the index key must not call it again or the two would
    // recurse. The text passed in predates the append and is therefore rebuilt.
    if (sKey == _sLocalStorageKeys)
      value = TString::ToJson(kiosa::rt::Json(_lLocalStorageKeys));  // the index after the append
    else
      SaveIndex();  // the index is written before the value it announces
  }
  if (Preferences().set(physical, value)) _bUnflushed = true;
}

void LocalStorageCommon::SetObject(const std::string& sKey, const kiosa::rt::Value& oObj, bool bLocal) {
  const std::string text = TString::ToJson(oObj);
  if (text.empty())
    zun::log()->Warning("LocalStorage:SetObject:key:{0}---json=={1}---oObj=={2}", sKey, text,
                        oObj.empty() ? std::string() : oObj.describe());
  Setstring(sKey, text, bLocal);
}

std::string LocalStorageCommon::GetObjectText(const std::string& sKey, const kiosa::rt::Value& oDefault, bool bLocal) {
  std::string text = Getstring(sKey, bLocal);
  if (text.empty() && !oDefault.empty()) text = TString::ToJson(oDefault);
  return text;
}

kiosa::rt::Json LocalStorageCommon::GetObject(const kiosa::rt::TypeInfo&, const std::string& sKey,
                                              const kiosa::rt::Value& oDefault, bool bLocal) {
  return TString::ToType<kiosa::rt::Json>(GetObjectText(sKey, oDefault, bLocal));
}

void LocalStorageCommon::Remove(const std::string& sKey, bool bSave) {
  const std::string physical = PhysicalKey(sKey);
  if (!Contains(_lLocalStorageKeys, physical)) return;
  RemovePhysical(physical, bSave);
}

void LocalStorageCommon::RemovePhysical(const std::string& physicalKey, bool bSave) {
  // The value goes before the index is saved: if that save fails, the stored index names a missing
  // key instead of losing a present one.
  if (Preferences().remove(physicalKey)) _bUnflushed = true;
  std::erase(_lLocalStorageKeys, physicalKey);
  if (bSave) SaveIndex();
}

void LocalStorageCommon::RemoveAll() {
  const std::string prefix = _sPluginName + "_";
  for (size_t n = _lLocalStorageKeys.size(); n > 0 && !_lLocalStorageKeys.empty(); --n) {
    // A copy is needed, since RemovePhysical erases this very element from the list while still
    // using the key.
    const std::string first = _lLocalStorageKeys.front();
    // Only the application prefix is taken off: a key may contain the name again.
    if (first.rfind(prefix, 0) == 0)
      Remove(first.substr(prefix.size()), false);
    else
      RemovePhysical(first, false);
  }
  // The index key was removed along with the others, so the list is empty here. Setstring appends
  // the key again and stores an index with that one entry.
  SaveIndex();
}

}  // namespace Zun
