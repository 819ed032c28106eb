// The run's window lines follow the window module's open and close messages.

#include <gtest/gtest.h>

#include <string>

#include "app/run_lines.h"
#include "kernel/message/message_common.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

using RunLinesTest = RuntimeTest;

TEST_F(RunLinesTest, EachWindowOpenedAndClosedIsOneLineWhileTheLinesLive) {
  StartFramework();
  MessageCommon* message = zun::message();
  testing::internal::CaptureStdout();
  {
    WindowLines windowLines;
    message->EventNow("C_Window_Open", std::string("TipHint"));
    message->EventNow("C_Window_Close", std::string("TipHint"), false);
  }
  message->EventNow("C_Window_Open", std::string("DialogNotify"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "mergeshoot: window opened TipHint\nmergeshoot: window closed TipHint\n");
}

TEST_F(RunLinesTest, TheLinesOutliveTheFrameworkSafely) {
  StartFramework();
  auto lines = std::make_unique<WindowLines>();
  ModuleEntry::Shutdown();
  lines.reset();  // the event module is gone: nothing to unsubscribe from, nothing touched
  SUCCEED();
}

}  // namespace
}  // namespace Zun::Testing
