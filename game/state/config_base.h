#pragma once
// The base of the game's saved objects: one lazily loaded instance per class T, kept in local
// storage under T's class name (local_name) and written back only when a caller asks for Save.
//
//   config_local& local = config_local::instance();
//   local.cur_level = 3;
//   local.Save();
//
// Loading: the stored text is read onto a freshly constructed T (its field defaults, then Init);
// nothing stored gives that fresh T. A text that does not read as T gives the defaults too, after
// a Warning, and the text is first copied under "<class>_unreadable" so the next Save loses
// nothing. local_name always stays the class name, whatever the stored text says.

#include <memory>
#include <mutex>
#include <string>

#include "engine/rt/error.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

namespace detail {
/// The text stored under `key`; "" when nothing is stored.
std::string StoredGameText(const std::string& key);
/// Writes `json` under `key`.
void StoreGameText(const std::string& key, const kiosa::rt::Json& json);
/// The text local storage keeps for `json`.
std::string GameText(const kiosa::rt::Json& json);
/// The Warning about an unreadable text and its copy under "<key>_unreadable".
void KeepUnreadableText(const std::string& key, const std::string& text, const std::string& reason);
}  // namespace detail

template <class T>
class config_base : public IReference {
 public:
  /// The one instance, loaded or created on first use.
  static T& instance() {
    std::lock_guard<std::mutex> lock(_syslock());
    std::shared_ptr<T>& slot = _instance();
    if (!slot) slot = Load();
    return *slot;
  }

  /// Forgets the held instance (fixtures; the next instance() loads again).
  static void ResetInstance() {
    std::lock_guard<std::mutex> lock(_syslock());
    _instance().reset();
  }

  /// Writes this object's public fields under local_name.
  void Save() const { detail::StoreGameText(local_name, Fields()); }
  /// The text Save writes.
  std::string SaveText() const { return detail::GameText(Fields()); }

  /// Forgets the held instance; the next instance() loads again. The object may end with the call.
  void Clear() override {
    std::shared_ptr<T> keep;
    std::lock_guard<std::mutex> lock(_syslock());
    keep.swap(_instance());
  }

  /// Runs once at construction, after the derived class's field defaults are set.
  virtual void Init() {}

  /// The class name: the storage key, also written into the stored text.
  std::string local_name;

 protected:
  explicit config_base(std::string className) : local_name(std::move(className)) {}

 private:
  const T& Self() const { return static_cast<const T&>(*this); }
  kiosa::rt::Json Fields() const { return kiosa::rt::toJson(kiosa::rt::registry(), Self()); }

  static std::shared_ptr<T> Load() {
    auto loaded = std::make_shared<T>();
    const std::string key = loaded->local_name;
    const std::string text = detail::StoredGameText(key);
    if (text.empty()) return loaded;
    try {
      kiosa::rt::fromJsonText(kiosa::rt::registry(), text, *loaded);
      loaded->local_name = key;
      return loaded;
    } catch (const kiosa::rt::Error& e) {
      detail::KeepUnreadableText(key, text, e.what());
      return std::make_shared<T>();
    }
  }

  static std::shared_ptr<T>& _instance() {
    static std::shared_ptr<T> slot;
    return slot;
  }
  static std::mutex& _syslock() {
    static std::mutex lock;
    return lock;
  }
};

}  // namespace Zun
