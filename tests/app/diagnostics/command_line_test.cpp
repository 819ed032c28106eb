/*
 * Checks how argument lists become a CommandLine, which error text a bad list leaves in it, and
 * what the usage text holds. The parsing tests go through Parse, which builds the argc and argv
 * pair, and then read the returned value. A good list leaves the error empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// The list is taken by value, so the program name can go in front as argv[0] without changing the
// caller's copy. No null pointer follows the last argument, so the parser has to stop at argc.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "mergeshoot");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, DiagnosticFlagsAreRead) {
  const CommandLine cl = Parse({"--headless", "--frames", "30", "--dump-state", "--print-texts", "--input-script",
                                "s.txt", "--tap", "Play", "--tap", "text:日本 JP#2", "--demo", "start-up", "--clock",
                                "1700000000", "--device", "--host-log", "--check-content"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.headless && cl.dumpState && cl.printTexts && cl.hostLog && cl.device && cl.checkContent);
  EXPECT_EQ(cl.frames, 30);
  EXPECT_EQ(cl.inputScript, "s.txt");
  ASSERT_EQ(cl.taps.size(), 2u);
  EXPECT_EQ(cl.taps[0].kind, InputTarget::Kind::Node);
  EXPECT_EQ(cl.taps[1].kind, InputTarget::Kind::Text);
  // The token text:日本 JP#2 splits into form, name and index: the space stays in the name and #2
  // becomes index 2.
  EXPECT_EQ(cl.taps[1].name, "日本 JP");
  EXPECT_EQ(cl.taps[1].index, 2);
  EXPECT_EQ(cl.demo, "start-up");
  EXPECT_EQ(cl.clockEpoch, 1700000000);
}

TEST(CommandLine, EveryBadFlagNamesItsProblem) {
  // Messages quote the value as typed, so an empty clock ends in a blank, and the target text:
  // followed by the message's own colon shows two. The last row passes --device so that parsing
  // gets as far as reading the file.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--frames"}, "missing value after --frames"},
      {{"--frames", "12x"}, "bad frame count: 12x"},
      {{"--frames", "-1"}, "bad frame count: -1"},
      {{"--size", "10"}, "bad size: 10"},
      {{"--seed", "x"}, "bad seed: x"},
      {{"--clock", ""}, "bad clock: "},
      {{"--clock", "-5"}, "bad clock: -5"},
      {{"--demo", "nosuch"}, "unknown demo: nosuch"},
      {{"--tap", "A#x"}, "bad --tap target A#x: bad index in target A#x"},
      {{"--tap", "1,2,3"}, "bad --tap target 1,2,3: bad point 1,2,3 (X,Y expected)"},
      {{"--tap", "text:"}, "bad --tap target text:: empty text in target text:"},
      {{"--host-log"}, "--host-log needs --device"},
      {{"--host-config", "f.json"}, "--host-config needs --device"},
      {{"--device", "--host-config", "/nonexistent/f.json"}, "--host-config /nonexistent/f.json: cannot be read"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

TEST(CommandLine, UsageListsTheDiagnosticsAndTheExitCodes) {
  const std::string usage = usageText();
  // The newlines on both sides make the search match the heading as a line of its own, not the
  // word inside a sentence.
  const size_t diagnostics = usage.find("\ndiagnostics:\n");
  ASSERT_NE(diagnostics, std::string::npos);
  for (const char* flag : {"--check-content", "--dump-state", "--print-texts", "--input-script", "--tap", "--demo", "--clock",
                           "--host-log", "--host-config"})
    EXPECT_GT(usage.find(flag), diagnostics) << flag;
  for (const char* code : {"0  done", "1  a screenshot not written", "2  bad flags", "3  start-up failed",
                           "4  an input-script line or target failed"})
    EXPECT_NE(usage.find(code), std::string::npos) << code;
}

}  // namespace
