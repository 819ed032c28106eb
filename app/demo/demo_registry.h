#pragma once
// The demos of --demo, by name: one file per demo in app/demo/ and one line in demo_registry.cpp.

#include <memory>
#include <string_view>
#include <vector>

#include "app/demo/demo.h"

using DemoFactory = std::unique_ptr<Demo> (*)();

/// Null for an unknown name.
DemoFactory findDemo(std::string_view name);
std::vector<std::string_view> demoNames();
