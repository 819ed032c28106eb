/*
 * Parses small JSON texts with parseHostConfig and checks both of its outcomes. On success it
 * returns true and fills the config, whose ad and purchase parts can be absent; on failure it
 * returns false and names the offending member by its path, such as ad.outcome.
 */
#include <gtest/gtest.h>

#include "app/diagnostics/host_config.h"

namespace {

TEST(HostConfig, MembersAreRead) {
  HostConfig config;
  std::string problem;
  ASSERT_TRUE(parseHostConfig(R"({"replies": {"PackageCommon/GetName": ["Demo"], "A/B": "[true]"},
      "ad": {"outcome": "silent", "announcePlayState": false, "durationSeconds": 2.5, "duplicateCallback": true},
      "purchase": {"outcome": "error", "errorCode": "7", "count": 2, "productOverride": "x", "delaySeconds": 0},
      "storeList": [{"productId": "gems"}]})",
                              config, problem))
      << problem;
  // The name is split at the slash into helper and function. PackageCommon comes before A in the
  // result, so the replies keep the order of the text and are not sorted by name.
  ASSERT_EQ(config.replies.size(), 2u);
  EXPECT_EQ(config.replies[0].helper, "PackageCommon");
  EXPECT_EQ(config.replies[0].func, "GetName");
  // A reply given as JSON is written back as text, while one given as a string, like "[true]"
  // below, is used as it stands without added quotes.
  EXPECT_EQ(config.replies[0].text, R"(["Demo"])");
  EXPECT_EQ(config.replies[1].text, "[true]");
  ASSERT_TRUE(config.ad);
  EXPECT_EQ(config.ad->outcome, kiosa::AdScript::Outcome::Silent);
  EXPECT_FALSE(config.ad->announcePlayState);
  EXPECT_DOUBLE_EQ(config.ad->durationSeconds, 2.5);
  EXPECT_TRUE(config.ad->duplicateCallback);
  ASSERT_TRUE(config.purchase);
  EXPECT_EQ(config.purchase->outcome, kiosa::PurchaseScript::Outcome::Error);
  EXPECT_EQ(config.purchase->errorCode, "7");
  EXPECT_EQ(config.purchase->count, 2);
  EXPECT_EQ(config.purchase->productOverride, "x");
  // The array is written out again in compact form: the blank after the colon in the input is
  // gone.
  EXPECT_EQ(config.storeList, R"([{"productId":"gems"}])");
}

TEST(HostConfig, EveryBadMemberIsNamed) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"[]", "the top level must be an object"},
      {R"({"adds": {}})", "unknown member adds"},
      {R"({"replies": []})", "replies must be an object"},
      {R"({"storeList": {}})", "storeList must be an array"},
      {R"({"replies": {"NoSlash": []}})", "replies.NoSlash: the name must be Helper/Func"},
      {R"({"replies": {"A/": []}})", "replies.A/: the name must be Helper/Func"},
      {R"({"ad": {"outcome": "Success"}})", "ad.outcome must be one of success, failure, silent"},
      {R"({"ad": {"outcome": 1}})", "ad.outcome must be a string"},
      {R"({"ad": {"durationSeconds": -1}})", "ad.durationSeconds must be a number of at least 0.0"},
      {R"({"ad": {"duplicateCallback": "yes"}})", "ad.duplicateCallback must be true or false"},
      {R"({"ad": {"length": 1}})", "unknown member ad.length"},
      {R"({"purchase": {"outcome": "refunded"}})",
       "purchase.outcome must be one of purchased, error, pending, unparseable, silent"},
      {R"({"purchase": {"count": 0}})", "purchase.count must be a number of at least 1.0"},
  };
  // Config and problem are new for each row, so a message left by an earlier row cannot satisfy a
  // later one.
  for (const auto& c : cases) {
    HostConfig config;
    std::string problem;
    EXPECT_FALSE(parseHostConfig(c.text, config, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
  HostConfig config;
  std::string problem;
  EXPECT_FALSE(parseHostConfig("{", config, problem));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // wording after the prefix is left open.
  EXPECT_EQ(problem.rfind("not JSON: ", 0), 0u) << problem;
}

}  // namespace
