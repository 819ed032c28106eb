/*
 * Checks that TEventArgs hands back its payloads as typed values, whether a slot was filled with a
 * native C++ value or with JSON parsed from text. The fixture registers Product so that a JSON
 * object can become an instance, matched field by field. Tests build arguments through Args and
 * FromHost, read them through OneData to FiveData, and then look at the log, because an empty slot
 * gives a warning and a default value while a payload of the wrong type throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/rt/error.h"
#include "engine/rt/json_text.h"
#include "kernel_fixture.h"

namespace Zun {

struct Product {
  std::string productId;
  int priceAmount = 0;
};

namespace {

using kiosa::rt::Json;

class EventArgsTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // These field names are the JSON keys the object test reads. A key without a field here, such
    // as "unknown", is skipped without an error.
    kiosa::rt::registry()
        .add<Product>("Zun.Test.Product")
        .constructible()
        .field("productId", &Product::productId)
        .field("priceAmount", &Product::priceAmount);
  }
  static std::unique_ptr<TEventArgs> Args(Payload p1) { return TEventArgs::Create(std::move(p1)); }
  static Payload FromHost(const char* json) { return Payload(kiosa::rt::parseJson(json)); }
};

TEST_F(EventArgsTest, ReadsNativeAndHostPayloadsAlike) {
  struct Case {
    const char* name;
    Payload payload;
    std::function<std::string(const TEventArgs&)> read;
    std::string expected;
  };
  auto asBool = [](const TEventArgs& e) { return std::string(e.OneData<bool>() ? "true" : "false"); };
  auto asInt = [](const TEventArgs& e) { return std::to_string(e.OneData<int>()); };
  auto asDouble = [](const TEventArgs& e) { return ToText(e.OneData<double>()); };
  auto asString = [](const TEventArgs& e) { return e.OneData<std::string>(); };
  const Case cases[] = {
      {"native bool", Payload(true), asBool, "true"},
      {"host bool", FromHost("true"), asBool, "true"},
      {"native false is present", Payload(false), asBool, "false"},
      {"native int", Payload(7), asInt, "7"},
      {"host int", FromHost("7"), asInt, "7"},
      {"native zero is present", Payload(0), asInt, "0"},
      {"native int read as double", Payload(3), asDouble, "3"},
      {"host real", FromHost("2.5"), asDouble, "2.5"},
      {"native text", Payload("window_1"), asString, "window_1"},
      {"host text is unquoted", FromHost("\"window_1\""), asString, "window_1"},
      {"host array read as text", FromHost("[1,2]"), asString, "[1,2]"},
  };
  for (const Case& c : cases) {
    // Emptied for each case so that a warning logged by one row is not blamed on the next.
    lines.clear();
    auto e = Args(c.payload);
    EXPECT_EQ(c.read(*e), c.expected) << c.name;
    // A false or a 0 that was really passed must not be mistaken for an empty slot, so no row may
    // log this warning.
    EXPECT_TRUE(Lines("EventArgs Count Not Has").empty()) << c.name;
  }
}

TEST_F(EventArgsTest, AHostObjectReadsAsARegisteredClass) {
  auto e = Args(FromHost(R"({"productId":"gold_1","priceAmount":99,"unknown":1})"));
  std::shared_ptr<Product> p = e->OneData<std::shared_ptr<Product>>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->productId, "gold_1");
  EXPECT_EQ(p->priceAmount, 99);
}

TEST_F(EventArgsTest, TheUniversalReaderGivesTheRawPayload) {
  auto e = Args(FromHost("true"));
  Payload raw = e->OneData<Payload>();
  // Asking for Payload itself skips the conversion: the value stays a JSON node and does not
  // become a native bool.
  ASSERT_EQ(raw.kind(), Payload::Kind::Json);
  EXPECT_EQ(raw.as<Json>(), Json(true));
}

TEST_F(EventArgsTest, AMissingPayloadWarnsAndGivesTheEmptyValue) {
  auto e = TEventArgs::Create(1, 2);
  EXPECT_EQ(e->ThreeData<int>(), 0);
  // The number at the end of the warning is the position of the slot, so ThreeData reports 3.
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "[zun.warn] EventArgs Count Not Has 3"));
  EXPECT_EQ(e->FiveData<std::string>(), "");
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "[zun.warn] EventArgs Count Not Has 5"));
  EXPECT_FALSE(e->FourData<bool>());
  EXPECT_EQ(e->TwoData<int>(), 2);
}

TEST_F(EventArgsTest, APayloadOfAnotherTypeIsACallerError) {
  auto e = Args(Payload("text"));
  EXPECT_THROW(e->OneData<int>(), kiosa::rt::ValueTypeError);
  auto host = Args(FromHost("\"maybe\""));
  // Host text is parsed into a bool, so bad text fails as a ParseException, while the native text
  // above fails on its type.
  EXPECT_THROW(host->OneData<bool>(), ParseException);
}

TEST_F(EventArgsTest, ClearEmptiesIdAndPayloads) {
  auto e = TEventArgs::CreateAndID("id", 1, 2, 3, 4, 5);
  EXPECT_EQ(e->Id(), "id");
  EXPECT_EQ(e->FiveData<int>(), 5);
  e->Clear();
  EXPECT_EQ(e->Id(), "");
  // Looks at the slot itself, since reading it as an int would give 0 for an empty slot too.
  EXPECT_TRUE(e->GetFiveData().empty());
}

}  // namespace
}  // namespace Zun
