/*
 * The constructor registers a listener that copies records into the object, and the destructor
 * removes it by its token.
 */
#pragma once
// Collects the engine log records written while it lives (main thread).

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Zun::testing {

class CapturedLog {
 public:
  CapturedLog() {
    token_ = kiosa::Log::addListener([this](const kiosa::LogRecord& r) { records_.push_back(r); });
  }
  ~CapturedLog() { kiosa::Log::removeListener(token_); }
  // The listener holds this object's address, so a copy would receive no records and would remove
  // the same token a second time.
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<kiosa::LogRecord>& Records() const { return records_; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const kiosa::LogRecord& r : records_) out.push_back(r.message);
    return out;
  }
  void Clear() { records_.clear(); }

 private:
  kiosa::LogListenerToken token_ = 0;
  std::vector<kiosa::LogRecord> records_;
};

}  // namespace Zun::testing
