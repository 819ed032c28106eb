#pragma once
// The preferences store: string keys to string values, kept across runs by a back end.
// Keys and values are any valid UTF-8 text (the empty key included); invalid UTF-8 is refused
// with an Error in the log. Keys are data, never file names. keys() lists them sorted.
// Back ends: MemoryPreferences (tests, and the base of the others) and FilePreferences
// (engine/platform/file_preferences.h) for the desktop.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiosa {

class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual std::optional<std::string> get(std::string_view key) const = 0;
  std::string getOr(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> v = get(key);
    return v ? std::move(*v) : std::string(fallback);
  }
  /// False when the key or the value is not valid UTF-8 (nothing changes then).
  virtual bool set(std::string_view key, std::string_view value) = 0;
  /// False when the key was not there.
  virtual bool remove(std::string_view key) = 0;
  virtual bool has(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;
  /// Makes the changes durable; false (with an Error in the log) when that failed.
  virtual bool flush() = 0;
};

class MemoryPreferences : public Preferences {
 public:
  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  bool has(std::string_view key) const override;
  std::vector<std::string> keys() const override;
  bool flush() override { return true; }

 protected:
  using Map = std::map<std::string, std::string, std::less<>>;
  const Map& values() const { return values_; }
  void replaceAll(Map values) { values_ = std::move(values); }
  /// Called after every change that took effect.
  virtual void changed() {}

 private:
  Map values_;
};

/// Whether `text` is valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace kiosa
