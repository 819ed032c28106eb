/*
 * Feeds log records straight into the debug module and follows them through its bounded list and
 * back into the reference pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/shells/debug_module.h"
#include "kernel_fixture.h"

namespace Zun {
namespace {

class DebugModuleTest : public Testing::KernelTest {};

TEST_F(DebugModuleTest, DebugCaptureKeepsTheLastHundredRecords) {
  auto* debug = ModuleEntry::GetModuleInternal<DebugModule>();
  debug->OnLogMessageReceived("first", "", kiosa::LogType::Warning);
  for (int i = 0; i < 100; ++i) debug->OnLogMessageReceived("line " + std::to_string(i), "", kiosa::LogType::Log);
  EXPECT_EQ(debug->Records().size(), 100u);
  EXPECT_EQ(debug->Records().front()->logMessage, "line 0");
  EXPECT_EQ(debug->Count(kiosa::LogType::Warning), 0);
  EXPECT_EQ(debug->Count(kiosa::LogType::Log), 100);
  // With 101 records and room for 100, the oldest went back to the pool; Shutdown returns the
  // other 100, giving 101.
  EXPECT_EQ(ReferencePool::Info<DebugLogRecord>().UnusedReferenceCount, 1);
  debug->Shutdown();
  EXPECT_EQ(ReferencePool::Info<DebugLogRecord>().UnusedReferenceCount, 101);
}

}  // namespace
}  // namespace Zun
