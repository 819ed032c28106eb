#pragma once
// A throw-away content root for one test, and a Player whose Resources read from it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/resources/resources.h"

namespace kiosa::test {

class ContentDir {
 public:
  ContentDir() {
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("kiosa-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ContentDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ContentDir(const ContentDir&) = delete;
  ContentDir& operator=(const ContentDir&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  /// Writes `file` (relative to the root, with its extension).
  void write(const std::string& file, std::string_view bytes) const {
    const std::filesystem::path p = dir_ / file;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void mkdir(const std::string& folder) const { std::filesystem::create_directories(dir_ / folder); }
  void remove(const std::string& file) const { std::filesystem::remove(dir_ / file); }

 private:
  std::filesystem::path dir_;
};

/// Collects log records written on the main thread.
struct LogCapture {
  LogCapture() { token = Log::addListener([this](const LogRecord& r) { records.push_back(r); }); }
  ~LogCapture() { Log::removeListener(token); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.type == LogType::Error) out.push_back(r.message);
    return out;
  }
  std::vector<LogRecord> records;
  LogListenerToken token;
};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() { resources.setRoot(content.dir()); }

  void frames(int n = 1) { player.run(n, 0.02f); }

  ContentDir content;
  Player player;
  Resources& resources = player.system<Resources>();
  LogCapture log;
};

/// A PNG of the given size whose pixel (x, y) has red = x and green = y.
std::string makePng(int width, int height);

}  // namespace kiosa::test
