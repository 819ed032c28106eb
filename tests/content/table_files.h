#pragma once
// A registry holding the configuration classes, and an in-memory set of the thirteen table
// files ("[]" unless a test writes one) whose loader records the names it was asked for.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/config/register_config_types.h"
#include "content/config/tables.h"
#include "engine/rt/registry.h"
#include "kernel/register_kernel_types.h"

namespace Zun::Testing {

class TableFiles {
 public:
  TableFiles() {
    for (std::string_view name : cfg::Tables::FileNames()) files_[std::string(name)] = "[]";
  }
  void Write(const std::string& name, std::string text) { files_[name] = std::move(text); }
  void Remove(const std::string& name) { files_.erase(name); }

  cfg::Tables::Loader Loader() {
    return [this](std::string_view name) -> std::optional<std::string> {
      asked.emplace_back(name);
      auto it = files_.find(std::string(name));
      if (it == files_.end()) return std::nullopt;
      return it->second;
    };
  }
  std::vector<std::string> asked;

 private:
  std::map<std::string, std::string> files_;
};

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() {
    kiosa::rt::resetRegistry();
    kiosa::rt::registerTypes(kiosa::rt::registry());
    registerKernelTypes(kiosa::rt::registry());
    registerConfigTypes(kiosa::rt::registry());
  }
  ~RegistryTest() override { kiosa::rt::resetRegistry(); }
};

class TablesTest : public RegistryTest {
 protected:
  cfg::Tables Build() { return cfg::Tables(files.Loader()); }
  TableFiles files;
};

}  // namespace Zun::Testing
