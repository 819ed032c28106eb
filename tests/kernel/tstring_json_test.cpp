#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rt/json_text.h"
#include "kernel_fixture.h"

namespace Zun {

// A field, a read-write property and a read-only property.
class Profile {
 public:
  std::string name = "ann";
  std::optional<std::string> nickname;  // a text that may be null
  int level() const { return level_; }
  void SetLevel(int v) { level_ = v; }
  int score() const { return 42; }

 private:
  int level_ = 3;
};

namespace {

using kiosa::rt::Json;
using kiosa::rt::Value;

class TStringJsonTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    kiosa::rt::registry()
        .add<Profile>("Zun.Test.Profile")
        .constructible()
        .field("name", &Profile::name)
        .field("nickname", &Profile::nickname)
        .property("level", &Profile::level, &Profile::SetLevel)
        .property("score", &Profile::score);
  }
};

TEST_F(TStringJsonTest, ToJsonWritesTheTextConventions) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  Profile p;
  std::vector<int> list{1, 2};
  std::map<int, std::string> dict{{7, "a"}};
  const Case cases[] = {
      {"nothing", TString::ToJson(Value()), ""},
      {"text unquoted", TString::ToJson(std::string("ab")), "ab"},
      {"boxed text unquoted", TString::ToJson(Value("ab")), "ab"},
      {"flag", TString::ToJson(true), "true"},
      {"boxed flag", TString::ToJson(Value(false)), "false"},
      {"real", TString::ToJson(3.5), "3.5"},
      {"float", TString::ToJson(0.1f), "0.1"},
      {"integer", TString::ToJson(-12), "-12"},
      {"object: field, read-write property, not the read-only one; null text as null",
       TString::ToJson(p), R"({"name":"ann","nickname":null,"level":3})"},
      {"null object", TString::ToJson(std::shared_ptr<Profile>()), ""},
      {"list", TString::ToJson(list), "[1,2]"},
      {"dictionary keys as text", TString::ToJson(dict), R"({"7":"a"})"},
      {"boxed object", TString::ToJson(kiosa::rt::registry().box(std::make_shared<Profile>())),
       R"({"name":"ann","nickname":null,"level":3})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(TStringJsonTest, ToTypeReadsTextBack) {
  EXPECT_EQ(TString::ToType<int>(""), 0);
  EXPECT_EQ(TString::ToType<std::string>(""), "");
  EXPECT_EQ(TString::ToType<bool>("True"), true);
  EXPECT_EQ(TString::ToType<bool>("false"), false);
  EXPECT_EQ(TString::ToType<int>("-5"), -5);
  EXPECT_EQ(TString::ToType<int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(TString::ToType<double>("1.5"), 1.5);
  EXPECT_EQ(TString::ToType<float>("0.25"), 0.25f);
  EXPECT_EQ(TString::ToType<std::string>("\"q\""), "\"q\"");  // a text is taken as it is
  EXPECT_EQ(TString::ToType<Value>("{}").as<std::string>(), "{}");
  EXPECT_EQ(TString::ToType<std::shared_ptr<Profile>>(""), nullptr);
  EXPECT_EQ(TString::ToType<std::vector<int>>("[3,4]"), (std::vector<int>{3, 4}));
  EXPECT_THROW(TString::ToType<int>("1.5"), ParseException);
  EXPECT_THROW(TString::ToType<bool>("yes"), ParseException);
}

TEST_F(TStringJsonTest, ToTypeOfAnObjectMatchesMembersByName) {
  auto p = TString::ToType<std::shared_ptr<Profile>>(R"({"level":9,"unknown":true,"nickname":"zed"})");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->level(), 9);
  EXPECT_EQ(p->name, "ann");  // absent: the constructor's value
  EXPECT_EQ(p->nickname, "zed");
  EXPECT_TRUE(lines.empty());
}

TEST_F(TStringJsonTest, ADocumentInsideAJsonStringIsReadOnTheSecondAttempt) {
  const std::string wrapped = R"("{\"level\":7,\"name\":\"bo\"}")";
  Profile p = TString::ToType<Profile>(wrapped);
  EXPECT_EQ(p.level(), 7);
  EXPECT_EQ(p.name, "bo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, kiosa::LogType::Exception);
  EXPECT_EQ(lines[1].message, R"([zun.info] ParseJson-result:{"name":"bo","nickname":null,"level":7})");
}

TEST_F(TStringJsonTest, ASecondFailureRaises) {
  EXPECT_THROW(TString::ToType<Profile>("{not json"), ParseException);
  EXPECT_EQ(lines.size(), 1u);  // the first failure's Fatal
}

TEST_F(TStringJsonTest, UnwrappingRules) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"("{\"a\":1}")", R"({"a":1})"},
      {R"("[1,2]")", "[1,2]"},
      {R"(x"{"a":1}"y)", R"(x{"a":1}y)"},
      {"\"", "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnwrapJsonText(c.in), c.out) << c.in;
}

TEST_F(TStringJsonTest, ToTypeByRunTimeTypeForHostArguments) {
  using kiosa::rt::typeOf;
  EXPECT_EQ(TString::ToType("True", typeOf<bool>()).as<bool>(), true);
  EXPECT_EQ(TString::ToType("12", typeOf<int>()).as<int32_t>(), 12);
  EXPECT_EQ(TString::ToType("12", typeOf<int64_t>()).as<int64_t>(), 12);
  EXPECT_EQ(TString::ToType("0.5", typeOf<double>()).as<double>(), 0.5);
  EXPECT_EQ(TString::ToType("0.5", typeOf<float>()).as<float>(), 0.5f);
  EXPECT_EQ(TString::ToType("raw", typeOf<std::string>()).as<std::string>(), "raw");
  EXPECT_EQ(TString::ToType("[1]", typeOf<std::vector<int>>()).as<Json>(), Json::parse("[1]"));
  Value object = TString::ToType(R"({"level":2})", typeOf<std::shared_ptr<Profile>>());
  EXPECT_EQ(object.as<std::shared_ptr<Profile>>()->level(), 2);
  EXPECT_THROW(TString::ToType("x", typeOf<int>()), ParseException);
}

}  // namespace
}  // namespace Zun
