/*
 * Checks what each logging call hands to the engine log: the record type, the tag, the colour
 * markup and the formatted text. Most tests clear the captured lines, make one call and look at
 * the record that results. The rest cover the switch that silences Dev lines, the special handling
 * of exceptions, an invalid level, and logging after the module has shut down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "kernel/log/game_log.h"
#include "kernel_fixture.h"

namespace Zun {
namespace {

// Stands for any object with a ToString method; the object rows expect exactly the text it
// returns.
struct Point {
  std::string ToString() const { return "(1, 2)"; }
};

class LoggingTest : public Testing::KernelTest {
 protected:
  IGameLog& log() { return *zun::log(); }
  /// The one record a call wrote.
  Testing::CapturedLine Only(const std::function<void()>& call) {
    // Records from start-up or an earlier call would spoil the count, so they are dropped first.
    // If the call wrote nothing, the expectation fails and a placeholder is returned, because
    // front on an empty vector is undefined.
    lines.clear();
    call();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? Testing::CapturedLine{kiosa::LogType::Log, "(nothing)", ""} : lines.front();
  }
};

TEST_F(LoggingTest, EachLevelAndFormWritesOneTaggedRecord) {
  // Dev calls write nothing while the switch is off, so the two Dev rows would otherwise find no
  // record.
  DevLogSwitch::Set(true);
  struct Case {
    const char* name;
    std::function<void(IGameLog&)> call;
    kiosa::LogType type;
    const char* text;
  };
  // In "%s and {1}", %s takes the first argument, 5, and {1} the second, "c". The value 1.25 is an
  // exact tie in binary, so its row fixes the result as 1.2 and not 1.3. Text passed without
  // arguments keeps its braces and %s as they are. Fatal text shares the tag and type of Error;
  // only an exception gets a type of its own.
  const Case cases[] = {
      {"Debug text", [](IGameLog& l) { l.Debug("x"); }, kiosa::LogType::Log, "<color=#888888>[zun.debug] x</color>"},
      {"Debug object", [](IGameLog& l) { l.Debug(Point{}); }, kiosa::LogType::Log,
       "<color=#888888>[zun.debug] (1, 2)</color>"},
      {"Debug format", [](IGameLog& l) { l.Debug("n={0}", 3); }, kiosa::LogType::Log,
       "<color=#888888>[zun.debug] n=3</color>"},
      {"Info text", [](IGameLog& l) { l.Info("x"); }, kiosa::LogType::Log, "[zun.info] x"},
      {"Info format", [](IGameLog& l) { l.Info("%s and {1}", 5, "c"); }, kiosa::LogType::Log, "[zun.info] 5 and c"},
      {"Info seven arguments", [](IGameLog& l) { l.Info("{0}{1}{2}{3}{4}{5}{6}", 1, 2, 3, 4, 5, 6, 7); },
       kiosa::LogType::Log, "[zun.info] 1234567"},
      {"Warning object", [](IGameLog& l) { l.Warning(Point{}); }, kiosa::LogType::Warning, "[zun.warn] (1, 2)"},
      {"Warning number", [](IGameLog& l) { l.Warning(2.5); }, kiosa::LogType::Warning, "[zun.warn] 2.5"},
      {"Warning format", [](IGameLog& l) { l.Warning("{0:F1}", 1.25); }, kiosa::LogType::Warning,
       "[zun.warn] 1.2"},
      {"Error text", [](IGameLog& l) { l.Error("x"); }, kiosa::LogType::Error, "[zun.error] x"},
      {"Error format", [](IGameLog& l) { l.Error("{0:x2}", 255); }, kiosa::LogType::Error, "[zun.error] ff"},
      {"Fatal text", [](IGameLog& l) { l.Fatal("x"); }, kiosa::LogType::Error, "[zun.error] x"},
      {"Fatal format", [](IGameLog& l) { l.Fatal("{0}", std::string("x")); }, kiosa::LogType::Error,
       "[zun.error] x"},
      {"Fatal exception", [](IGameLog& l) { l.Fatal(std::runtime_error("broken")); }, kiosa::LogType::Exception,
       "broken"},
      {"Dev text", [](IGameLog& l) { l.Dev("x"); }, kiosa::LogType::Log, "<color=#0064FF>[zun.dev] x</color>"},
      {"Dev format", [](IGameLog& l) { l.Dev("{0}-{1}", "a", true); }, kiosa::LogType::Log,
       "<color=#0064FF>[zun.dev] a-True</color>"},
      {"message is never formatted", [](IGameLog& l) { l.Info("{0} and %s"); }, kiosa::LogType::Log,
       "[zun.info] {0} and %s"},
      {"wrapper keeps braces of the message", [](IGameLog& l) { l.Debug("{1}"); }, kiosa::LogType::Log,
       "<color=#888888>[zun.debug] {1}</color>"},
      {"empty message", [](IGameLog& l) { l.Info(""); }, kiosa::LogType::Log, "[zun.info] "},
  };
  for (const Case& c : cases) {
    Testing::CapturedLine line = Only([&] { c.call(log()); });
    EXPECT_EQ(line.type, c.type) << c.name;
    EXPECT_EQ(line.message, c.text) << c.name;
  }
}

TEST_F(LoggingTest, DevLinesOnlyWhileTheSwitchIsOn) {
  lines.clear();
  // A fresh test starts with the switch off, so neither the plain nor the formatted call may leave
  // a record.
  log().Dev("quiet");
  log().Dev("quiet {0}", 1);
  EXPECT_TRUE(lines.empty());
  // Here the switch is turned through the manager, not through DevLogSwitch, which shows that both
  // control the same setting.
  ZunManager::SetbDevLog(true);
  log().Dev("loud");
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "<color=#0064FF>[zun.dev] loud</color>"));
  ZunManager::SetbDevLog(false);
  lines.clear();
  log().Dev("quiet again");
  EXPECT_TRUE(lines.empty());
}

TEST_F(LoggingTest, FatalOfAnExceptionIsAnUntaggedExceptionRecord) {
  // The exception's text becomes the message without a tag, and the stack trace field carries its
  // type name with the namespace.
  Testing::CapturedLine line = Only([&] { log().Fatal(ParseException("bad text")); });
  EXPECT_EQ(line.type, kiosa::LogType::Exception);
  EXPECT_EQ(line.message, "bad text");
  EXPECT_EQ(line.stackTrace, "Zun.ParseException");
}

TEST_F(LoggingTest, AnUnknownLevelRaisesWithTheText) {
  LogHelper helper;
  try {
    // The cast makes a level outside the known ones. The helper must throw with the message as its
    // text, so that the message is not lost.
    helper.Log(static_cast<LevelType>(9), "what went wrong");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "what went wrong");
  }
}

TEST_F(LoggingTest, TheLogModuleStandsAtNinetyNineAndStillWritesAfterShutdown) {
  GameLog* module = ModuleEntry::GetModuleInternal<GameLog>();
  EXPECT_EQ(module->iPriority(), 99);
  EXPECT_TRUE(module->IsInitEnd(false));
  // Shutdown must not cut off output, since other modules may still log while they go down.
  module->Shutdown();
  Testing::CapturedLine line = Only([&] { module->Info("late"); });
  EXPECT_EQ(line.message, "[zun.info] late");
}

}  // namespace
}  // namespace Zun
