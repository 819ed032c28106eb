#pragma once
// Shared pieces of the host tests: a log capture and a receiver object that records the host
// texts it is given, with the frame they arrived in.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/platform/host_receivers.h"

namespace kiosa::test {

class LogCapture {
 public:
  LogCapture() { token_ = Log::addListener([this](const LogRecord& r) { records.push_back(r); }); }
  ~LogCapture() { Log::removeListener(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(LogType type) const {
    int n = 0;
    for (const LogRecord& r : records) n += r.type == type;
    return n;
  }
  bool has(LogType type, std::string_view text) const {
    for (const LogRecord& r : records)
      if (r.type == type && r.message.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<LogRecord> records;

 private:
  LogListenerToken token_ = 0;
};

struct HostText {
  int64_t frame;
  std::string method;
  std::string text;
  bool operator==(const HostText&) const = default;
};

/// A scene object named `name` whose two host methods record what they are given.
class RecordingReceiver {
 public:
  explicit RecordingReceiver(Player& player, std::string name = "C_ZunManager")
      : object_(SceneObject::create(std::move(name))) {
    HostReceivers& receivers = player.system<HostReceivers>();
    for (const char* method : {"PlatformCallBack", "PlatformEventMessage"}) {
      receivers.add(*object_, method, [this, &player, method](const std::string& text) {
        received.push_back(HostText{player.time().frameCount, method, text});
      });
    }
  }
  SceneObject& object() { return *object_; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const HostText& t : received) out.push_back(t.text);
    return out;
  }
  std::vector<HostText> received;

 private:
  SceneObject* object_;
};

}  // namespace kiosa::test
