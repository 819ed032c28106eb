/*
 * Checks how TString turns values into text and back, with two small classes and an enumeration
 * registered for the purpose. Registration decides which members are seen and under what names.
 * Reading a document makes up to two attempts: if the first fails it is logged, the text is
 * unwrapped and parsed again, and only a second failure is thrown. The fixtures' captured log
 * lines therefore tell which path a read took.
 */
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
  // A default unlike an empty text, so that a test can tell a member left alone from one that was
  // overwritten.
  std::string name = "ann";
  std::optional<std::string> nickname;  // a text that may be null
  int level() const { return level_; }
  void SetLevel(int v) { level_ = v; }
  // Registered without a setter, so it could not be read back; ToJson leaves it out.
  int score() const { return 42; }

 private:
  int level_ = 3;
};

namespace {

using kiosa::rt::Json;
using kiosa::rt::Value;

class TStringJsonTest : public Testing::KernelTest {
 protected:
  // The base fixture is set up first, then the class is registered. The order of registration is
  // also the order of members in the written text.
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
  // The same value must give the same text whether passed directly or boxed. Text standing alone
  // gets no quotes, unlike text inside an object. A float is written in its own shortest form, so
  // 0.1f is "0.1" and not the longer digits it would have as a double. Integer keys become quoted
  // member names, as JSON allows no other kind.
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
  // Too large for 32 bits, so a detour through int would show.
  EXPECT_EQ(TString::ToType<int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(TString::ToType<double>("1.5"), 1.5);
  EXPECT_EQ(TString::ToType<float>("0.25"), 0.25f);
  EXPECT_EQ(TString::ToType<std::string>("\"q\""), "\"q\"");  // a text is taken as it is
  // Asked for a boxed value, the reader gives back the text itself and does not parse it, even
  // where it looks like an object.
  EXPECT_EQ(TString::ToType<Value>("{}").as<std::string>(), "{}");
  EXPECT_EQ(TString::ToType<std::shared_ptr<Profile>>(""), nullptr);
  EXPECT_EQ(TString::ToType<std::vector<int>>("[3,4]"), (std::vector<int>{3, 4}));
  // A fraction is refused for an integer, not cut down to 1.
  EXPECT_THROW(TString::ToType<int>("1.5"), ParseException);
  EXPECT_THROW(TString::ToType<bool>("yes"), ParseException);
}

TEST_F(TStringJsonTest, ToTypeOfAnObjectMatchesMembersByName) {
  // The members are in another order than registered, one is unknown and one is missing, so
  // matching can only be by name.
  auto p = TString::ToType<std::shared_ptr<Profile>>(R"({"level":9,"unknown":true,"nickname":"zed"})");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->level(), 9);
  EXPECT_EQ(p->name, "ann");  // absent: the constructor's value
  EXPECT_EQ(p->nickname, "zed");
  // An unknown member is skipped without a log line, and the first attempt was enough.
  EXPECT_TRUE(lines.empty());
}

TEST_F(TStringJsonTest, ADocumentInsideAJsonStringIsReadOnTheSecondAttempt) {
  // The whole document is one JSON string with its inner quotes escaped, so the first attempt
  // finds a string where it needs an object.
  const std::string wrapped = R"("{\"level\":7,\"name\":\"bo\"}")";
  Profile p = TString::ToType<Profile>(wrapped);
  EXPECT_EQ(p.level(), 7);
  EXPECT_EQ(p.name, "bo");
  // One line is the failure of the first attempt, the other the result of the second. That result
  // is the object written out again, which is why its members stand in registered order and
  // include the null nickname missing from the input.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, kiosa::LogType::Exception);
  EXPECT_EQ(lines[1].message, R"([zun.info] ParseJson-result:{"name":"bo","nickname":null,"level":7})");
}

TEST_F(TStringJsonTest, ASecondFailureRaises) {
  EXPECT_THROW(TString::ToType<Profile>("{not json"), ParseException);
  // The second failure is thrown and not logged as well, so a caller who catches it finds a single
  // line.
  EXPECT_EQ(lines.size(), 1u);  // the first failure's Fatal
}

TEST_F(TStringJsonTest, UnwrappingRules) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Quotes that touch the outside of a brace or bracket are dropped and escaped quotes lose their
  // backslash. The third case shows that this happens in the middle of a text too, with the
  // characters around it kept. A lone quote has nothing to unwrap and stays.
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
  // For a list the run-time form gives the parsed JSON, not a vector, so a caller has to read it
  // as Json.
  EXPECT_EQ(TString::ToType("[1]", typeOf<std::vector<int>>()).as<Json>(), Json::parse("[1]"));
  Value object = TString::ToType(R"({"level":2})", typeOf<std::shared_ptr<Profile>>());
  EXPECT_EQ(object.as<std::shared_ptr<Profile>>()->level(), 2);
  // A text that does not fit the type raises the same exception as in the typed form.
  EXPECT_THROW(TString::ToType("x", typeOf<int>()), ParseException);
}

}  // namespace
}  // namespace Zun

namespace Zun {

// The numbers are written out because stored data may hold them in place of names; changing one
// would change what such data means.
enum class PlayMode { none = 0, free = 1, video = 2, cost = 3 };

// An enumeration member and text properties, one of them optional.
class Spin {
 public:
  PlayMode mode = PlayMode::none;
  std::string label = "-";  // a field: "-" stays "-"
  const std::string& title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }
  const std::optional<std::string>& note() const { return note_; }
  void SetNote(std::optional<std::string> v) { note_ = std::move(v); }

 private:
  std::string title_ = "t";
  // The text defaults of Spin are not empty, so a property that ends up empty or null must have
  // been set by the reader.
  std::optional<std::string> note_ = "n";
};

namespace {

class TStringEnumTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    // The names given here are the ones written to and read from text.
    r.addEnum<PlayMode>("Zun.Test.PlayMode", {{"none", PlayMode::none},
                                              {"free", PlayMode::free},
                                              {"video", PlayMode::video},
                                              {"cost", PlayMode::cost}});
    r.add<Spin>("Zun.Test.Spin")
        .constructible()
        .field("mode", &Spin::mode)
        .field("label", &Spin::label)
        .property("title", &Spin::title, &Spin::SetTitle)
        .property("note", &Spin::note, &Spin::SetNote);
  }
};

TEST_F(TStringEnumTest, EnumerationsAreWrittenByNameAloneAndInsideObjects) {
  EXPECT_EQ(TString::ToJson(PlayMode::video), "video");
  // Nine has no name, so the number is written and the value is not lost.
  EXPECT_EQ(TString::ToJson(static_cast<PlayMode>(9)), "9") << "a value without a member keeps its number";
  Spin s;
  s.mode = PlayMode::cost;
  EXPECT_EQ(TString::ToJson(s), R"({"mode":"cost","label":"-","title":"t","note":"n"})");
}

TEST_F(TStringEnumTest, EnumerationsReadFromNamesAndFromTheIntegersOfOlderSaves) {
  struct Case {
    const char* text;
    PlayMode expected;
  };
  // Both forms are accepted: "free" by its name and "2" by its number, which is video.
  const Case alone[] = {{"free", PlayMode::free}, {"2", PlayMode::video}, {"", PlayMode::none}};
  for (const Case& c : alone) EXPECT_EQ(TString::ToType<PlayMode>(c.text), c.expected) << c.text;
  // Inside an object the number may stand without quotes, so 3 reads as cost.
  const Case inside[] = {{R"({"mode":"video"})", PlayMode::video}, {R"({"mode":3})", PlayMode::cost}};
  for (const Case& c : inside) EXPECT_EQ(TString::ToType<Spin>(c.text).mode, c.expected) << c.text;
  // An unknown name is an error alone and inside an object; it does not fall back to none.
  EXPECT_THROW(TString::ToType<PlayMode>("spin"), ParseException);
  EXPECT_THROW(TString::ToType<Spin>(R"({"mode":"spin"})"), ParseException);
  // The run-time form boxes the enumeration so that it can be read as its integer: "cost" gives 3.
  EXPECT_EQ(TString::ToType(std::string_view("cost"), kiosa::rt::typeOf<PlayMode>()).as<int32_t>(), 3)
      << "host callback arguments read names too";
}

TEST_F(TStringEnumTest, ATextPropertyHoldingADashReadsAsNull) {
  // The same dash goes to a field, a plain text property and an optional one, and each takes it
  // differently.
  const Spin s = TString::ToType<Spin>(R"({"label":"-","title":"-","note":"-"})");
  EXPECT_EQ(s.label, "-") << "fields keep the dash";
  EXPECT_EQ(s.title(), "") << "null text reads as empty";
  EXPECT_FALSE(s.note().has_value());
  // Only a text that is exactly one dash counts as null; "--" and "a-b" are kept.
  const Spin kept = TString::ToType<Spin>(R"({"title":"--","note":"a-b"})");
  EXPECT_EQ(kept.title(), "--");
  EXPECT_EQ(kept.note(), "a-b");
}

}  // namespace
}  // namespace Zun
