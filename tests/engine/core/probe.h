#pragma once
// A behaviour that records its lifecycle messages and can run an action inside any of them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kiosa::test {

using Journal = std::vector<std::string>;

class Probe : public Behaviour {
 public:
  Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  std::map<std::string, std::function<void(Probe&)>> on;  // hook name -> action

 protected:
  void awake() override { hit("awake"); }
  void onEnable() override { hit("enable"); }
  void start() override { hit("start"); }
  void update() override { hit("update"); }
  void lateUpdate() override { hit("late"); }
  void onDisable() override { hit("disable"); }
  void onDestroy() override { hit("destroy"); }

 private:
  void hit(const std::string& hook) {
    journal_.push_back(label_ + ":" + hook);
    if (auto it = on.find(hook); it != on.end()) it->second(*this);
  }
  Journal& journal_;
  std::string label_;
};

/// Collects log records written on the main thread.
struct LogCapture {
  LogCapture() { token = Log::addListener([this](const LogRecord& r) { records.push_back(r); }); }
  ~LogCapture() { Log::removeListener(token); }
  int count(LogType type) const {
    int n = 0;
    for (const auto& r : records) n += r.type == type;
    return n;
  }
  std::vector<LogRecord> records;
  LogListenerToken token;
};

}  // namespace kiosa::test
