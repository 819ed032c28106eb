#pragma once
// Collects the engine log records written on the main thread while it lives.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Zun::Testing {

class LogLines {
 public:
  LogLines() {
    token_ = kiosa::Log::addListener([this](const kiosa::LogRecord& r) { messages.push_back(r.message); });
  }
  ~LogLines() { kiosa::Log::removeListener(token_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> messages;

 private:
  kiosa::LogListenerToken token_ = 0;
};

}  // namespace Zun::Testing
