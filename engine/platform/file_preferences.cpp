/*
 * Loads a string-to-string store from one JSON file at construction and writes it back whole. An
 * unusable file is either renamed out of the way, after which saving works normally, or left in
 * place with writable_ cleared, which makes flush() refuse. Changes set dirty_ and only a
 * successful flush() clears it, so a failed save is tried again by the next flush() or by the
 * destructor.
 */
#include "engine/platform/file_preferences.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/regular_file.h"
#include "engine/rt/json_text.h"

namespace kiosa {

namespace {

constexpr const char* kFileName = "prefs.json";

/// Far above what a game stores; a larger file is set aside unread.
constexpr size_t kMaxFileBytes = 16u << 20;

}  // namespace

std::filesystem::path FilePreferences::fileFor(std::string_view app) { return userDataDirectory(app) / kFileName; }

FilePreferences::FilePreferences(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
  load();
}

FilePreferences::~FilePreferences() {
  if (!dirty_) return;
  // An exception leaving a destructor would end the program, so it is logged here instead.
  try {
    flush();
  } catch (const std::exception& e) {
    reportFailure("saving \"" + file_.string() + "\" at shutdown failed: " + e.what());
  }
}

void FilePreferences::load() {
  if (const int removed = removeLeftoverTemporaries(file_))
    Log::warning("Preferences: removed " + std::to_string(removed) + " temporary file(s) of \"" + file_.string() +
                 "\" left by an interrupted save");
  // symlink_status looks at the link itself, so a dangling link counts as existing here and is set
  // aside below rather than mistaken for a first run.
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    writable_ = false;
    Log::error("Preferences: cannot check \"" + file_.string() + "\" (" + ec.message() +
               "); starting empty and not saving, to leave it untouched");
    return;
  }
  // No file yet: the store stays empty and writable, so the first save can create it.
  if (!std::filesystem::exists(status)) return;
  RegularFileRead read = readRegularFile(file_, kMaxFileBytes);
  if (read.refused) return setAside(read.problem);
  if (read.missing) return setAside("it is a link to nothing");
  // A read error says nothing about the contents, so the file keeps its name and saving is blocked
  // instead.
  if (!read.bytes) {
    writable_ = false;
    Log::error("Preferences: cannot read \"" + file_.string() + "\"; starting empty and not saving, to leave it untouched");
    return;
  }
  const std::string& text = *read.bytes;
  rt::Json doc;
  try {
    doc = rt::parseJson(text);
  } catch (const rt::JsonError& e) {
    return setAside("it is not valid JSON: " + e.reason());
  }
  if (!doc.is_object()) return setAside(std::string("it holds a JSON ") + doc.type_name() + ", not an object");
  // Collected apart from the store, so that a non-string value halfway through leaves no partly
  // loaded entries behind.
  Map values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) return setAside("the value of \"" + it.key() + "\" is not a string");
    values.emplace(it.key(), it.value().get<std::string>());
  }
  replaceAll(std::move(values));
}

void FilePreferences::setAside(const std::string& reason) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    // A candidate whose existence cannot be checked is skipped too, since the rename could replace
    // a file there. With .corrupt-1 and .corrupt-2 taken, n = 3 is used; when 999 is taken as
    // well, the file stays put and writing is disabled.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(file_, aside, ec);
    if (ec) break;
    Log::error("Preferences: \"" + file_.string() + "\" is unreadable (" + reason + "); kept it as \"" +
               aside.string() + "\" and started empty");
    return;
  }
  writable_ = false;
  Log::error("Preferences: \"" + file_.string() + "\" is unreadable (" + reason + ") and could not be set aside" +
             (ec ? " (" + ec.message() + ")" : std::string()) + "; starting empty and not saving, to leave it untouched");
}

void FilePreferences::changed() {
  dirty_ = true;
  if (options_.flushEachChange) flush();
}

bool FilePreferences::flush() {
  // With nothing to save this succeeds even when the file is protected.
  if (!dirty_) return true;
  if (!writable_) {
    reportFailure("changes not saved; \"" + file_.string() + "\" is protected after a failed load");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values()) doc[k] = v;
  const AtomicWriteResult r = writeFileAtomically(file_, doc.dump(1, '\t') + "\n", options_.beforeRename);
  if (!r.ok) {
    reportFailure("saving failed, the previous file is kept: \"" + file_.string() + "\" (" + r.error +
                  "); the values stay in memory");
    return false;
  }
  dirty_ = false;
  failureReported_ = false;
  return true;
}

void FilePreferences::reportFailure(const std::string& problem) {
  if (failureReported_) return;
  failureReported_ = true;
  Log::error("Preferences: " + problem);
}

}  // namespace kiosa
