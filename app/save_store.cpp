/*
 * Points local storage at a preferences file for as long as a SaveStore lives.
 */
#include "app/save_store.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "kernel/storage/local_storage_common.h"

SaveStore::SaveStore(std::string_view application) {
  try {
    file_ = kiosa::FilePreferences::forApplication(application);
  } catch (const std::exception& e) {
    kiosa::Log::error("Preferences: no data directory for " + std::string(application) + " (" + e.what() +
                      "); nothing is saved in this run");
    return;
  }
  Zun::LocalStorageCommon::SetPreferences(file_);
}

SaveStore::~SaveStore() {
  // Null when the constructor found no data directory; local storage was then never redirected, so
  // there is nothing to write or undo.
  if (!file_) return;
  file_->flush();
  Zun::LocalStorageCommon::SetPreferences(nullptr);
}
