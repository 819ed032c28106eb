/*
 * Checks the two layers of scripted input: single target tokens, and whole scripts whose lines
 * hold a frame, a verb and such targets. A bad token yields no target and a reason; a bad script
 * line adds that reason, with file name and line number, to the problems, and parsing goes on.
 * Extra target forms live in a table shared by the whole process, so a test that adds one has to
 * reset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/diagnostics/input_script.h"
#include "app/diagnostics/input_target.h"

namespace {

TEST(InputTarget, EachFormIsRead) {
  // Without a suffix the index is 1. The last # starts the index, so text:#1 best#2 gives the name
  // "#1 best" and index 2. A point has no name, and its coordinates are checked after the loop.
  const struct {
    const char* token;
    InputTarget::Kind kind;
    const char* name;
    int index;
  } cases[] = {
      {"BtnPlay", InputTarget::Kind::Node, "BtnPlay", 1},
      {"BtnPlay#3", InputTarget::Kind::Node, "BtnPlay", 3},
      {"text:Play", InputTarget::Kind::Text, "Play", 1},
      {"text:日本 JP#2", InputTarget::Kind::Text, "日本 JP", 2},
      {"text:#1 best#2", InputTarget::Kind::Text, "#1 best", 2},
      {"12,34.5", InputTarget::Kind::Point, "", 1},
  };
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<InputTarget> t = parseInputTarget(c.token, problem);
    ASSERT_TRUE(t) << c.token << ": " << problem;
    EXPECT_EQ(t->kind, c.kind) << c.token;
    EXPECT_EQ(t->name, c.name) << c.token;
    EXPECT_EQ(t->index, c.index) << c.token;
  }
  std::string problem;
  const std::optional<InputTarget> point = parseInputTarget("12,34.5", problem);
  EXPECT_FLOAT_EQ(point->point.x, 12);
  EXPECT_FLOAT_EQ(point->point.y, 34.5f);
}

TEST(InputTarget, BadTokensSayWhy) {
  // An index counts from 1, so #0 and #-1 are refused, and a # with nothing after it is an error
  // and not the default 1. A comma alone means a point, but a prefix with a colon is looked up as
  // a form first, so cell:1,2 is not read as a point.
  const struct {
    const char* token;
    const char* problem;
  } cases[] = {
      {"", "empty target"},
      {"Btn#0", "bad index in target Btn#0"},
      {"Btn#", "bad index in target Btn#"},
      {"#2", "bad index in target #2"},
      {"text:", "empty text in target text:"},
      {"text:A#-1", "bad index in target text:A#-1"},
      {"1,x", "bad point 1,x (X,Y expected)"},
      {"cell:1,2", "unknown target form cell:"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(parseInputTarget(c.token, problem)) << c.token;
    EXPECT_EQ(problem, c.problem) << c.token;
  }
}

// A target form for the test: it knows the one cell 1,2 and, for other arguments, returns nothing
// and says why in problem.
std::optional<kiosa::Vec2> CellCentre(std::string_view args, std::string& problem) {
  if (args == "1,2") return kiosa::Vec2{5, 6};
  problem = "no cell " + std::string(args);
  return std::nullopt;
}

TEST(InputTarget, AddedFormsAreTargets) {
  TargetForms::add("cell", &CellCentre);
  std::string problem;
  const std::optional<InputTarget> t = parseInputTarget("cell:1,2", problem);
  ASSERT_TRUE(t) << problem;
  // The parsed target carries the form's name and the raw text after the colon, not a point, so
  // the position has still to be asked of the form.
  EXPECT_EQ(t->kind, InputTarget::Kind::Form);
  EXPECT_EQ(t->name, "cell");
  EXPECT_EQ(t->args, "1,2");
  EXPECT_EQ(TargetForms::find("cell"), &CellCentre);
  // After the reset the same token is refused again. Without it the added form would stay for
  // later tests, and BadTokensSayWhy needs cell: to be unknown.
  TargetForms::reset();
  EXPECT_FALSE(parseInputTarget("cell:1,2", problem));
}

TEST(InputScript, FramesVerbsAndComments) {
  const InputScript s = parseInputScript("s.txt",
                                         "# heading\n"
                                         "5 tap Btn\n"
                                         "+3 press 1,2   # held\n"
                                         "\n"
                                         "+0 move \"text:Go on\" 4\r\n"
                                         "20 drag A B\n"
                                         "+2 drag A#2 B 3\n"
                                         "+1 release\n"
                                         "40 wait Shop\n");
  ASSERT_TRUE(s.problems.empty()) << s.problems[0];
  ASSERT_EQ(s.actions.size(), 7u);
  using V = ScriptAction::Verb;
  // A +N frame counts from the frame of the action before it: 5, then 5+3 = 8, 8+0 = 8, and 20+2 =
  // 22. The drag at 20 takes 10 steps by default, yet +2 still gives 22, so its length is not
  // added.
  const struct {
    V verb;
    int64_t frame;
    int line;
    int steps;
  } expected[] = {{V::Tap, 5, 2, 1},   {V::Press, 8, 3, 1},    {V::Move, 8, 5, 4},  {V::Drag, 20, 6, 10},
                  {V::Drag, 22, 7, 3}, {V::Release, 23, 8, 1}, {V::Wait, 40, 9, 1}};
  for (size_t i = 0; i < s.actions.size(); ++i) {
    EXPECT_EQ(s.actions[i].verb, expected[i].verb) << i;
    EXPECT_EQ(s.actions[i].frame, expected[i].frame) << i;
    EXPECT_EQ(s.actions[i].line, expected[i].line) << i;
    EXPECT_EQ(s.actions[i].steps, expected[i].steps) << i;
  }
  EXPECT_EQ(s.actions[2].target.name, "Go on");
  EXPECT_EQ(s.actions[4].target.index, 2);
  EXPECT_EQ(s.actions[4].to.name, "B");
  EXPECT_EQ(s.actions[6].window, "Shop");
}

TEST(InputScript, EveryBadLineIsNamedAndSkipped) {
  const InputScript s = parseInputScript("bad.txt",
                                         "1 hop x\n"
                                         "0 tap A\n"
                                         "x tap A\n"
                                         "+y tap A\n"
                                         "3\n"
                                         "3 tap\n"
                                         "3 tap A B\n"
                                         "3 release now\n"
                                         "3 move A 0\n"
                                         "3 drag A\n"
                                         "3 wait\n"
                                         "3 tap \"open\n"
                                         "3 tap A#0\n"
                                         "4 tap A\n");
  const std::vector<std::string> expected = {
      "input script bad.txt:1: unknown verb hop",
      "input script bad.txt:2: bad frame 0 (a frame from 1, or +N)",
      "input script bad.txt:3: bad frame x (a frame from 1, or +N)",
      "input script bad.txt:4: bad frame +y (a frame from 1, or +N)",
      "input script bad.txt:5: a verb is missing after the frame",
      "input script bad.txt:6: expected tap T",
      "input script bad.txt:7: expected tap T",
      "input script bad.txt:8: expected release",
      "input script bad.txt:9: bad step count 0",
      "input script bad.txt:10: expected drag T T [STEPS]",
      "input script bad.txt:11: expected wait WINDOW",
      "input script bad.txt:12: unterminated quote",
      "input script bad.txt:13: bad index in target A#0",
  };
  EXPECT_EQ(s.problems, expected);
  ASSERT_EQ(s.actions.size(), 1u);
  EXPECT_EQ(s.actions[0].line, 14);
}

TEST(InputScript, TapsWaitForTheirTargetAndKeepTheirDistance) {
  std::string problem;
  // Both tokens are well formed, so the optionals are dereferenced without a check.
  const InputScript s = tapScript({*parseInputTarget("A", problem), *parseInputTarget("B", problem)});
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[0].patience, 600);
  EXPECT_EQ(s.actions[0].gap, 0);
  EXPECT_EQ(s.actions[1].gap, 20);
  EXPECT_EQ(s.actions[1].line, 2);
}

}  // namespace
