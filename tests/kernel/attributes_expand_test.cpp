/*
 * Checks two parts of the kernel that depend on the runtime type registry. The inspector
 * attributes turn a registered type, or one of its static functions, into a list of texts, so
 * their fixture registers the sample types before each test. The expansion objects bind a helper
 * to an owner of a given interface, and CreateCompanion builds such a helper by class name or
 * falls back to a default. There the tests register classes midway, because what is registered
 * decides which class is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rt/class_builder.h"
#include "kernel/attributes/inspector_attributes.h"
#include "kernel/expand/base_expand.h"
#include "kernel_fixture.h"
#include "raised_message.h"

namespace Zun::expandtest {

using Testing::RaisedMessage;

// ---- inspector markers ----

struct RenderGridType {
  std::string sSmall = "small";
  std::string sLarge = "large";
  int iCount = 2;                      // not a text: skipped
  std::string sHidden = "hidden";      // not public: skipped
  static inline std::string sShared = "shared";
  static std::vector<std::string> Names() { return {"a", "b"}; }
  static int Count() { return 3; }
};

// Its one field is a null pointer, for the case where a type is read for texts and a field has no
// value to give.
struct NullHolder {
  std::shared_ptr<RenderGridType> empty;
};

// The names given at registration are the ones that the expected error messages quote.
class AttributesTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    r.add<RenderGridType>("Zun.RenderGridType")
        .constructible()
        .field("sSmall", &RenderGridType::sSmall)
        .field("sLarge", &RenderGridType::sLarge)
        .field("iCount", &RenderGridType::iCount)
        .field("sHidden", &RenderGridType::sHidden, kiosa::rt::NonPublic)
        .staticField("sShared", &RenderGridType::sShared)
        .staticMethod("Names", &RenderGridType::Names)
        .staticMethod("Count", &RenderGridType::Count);
    r.add<NullHolder>("Zun.NullHolder").constructible().field("empty", &NullHolder::empty);
  }
};

TEST_F(AttributesTest, StringListsFromTextsTypesAndFunctions) {
  const kiosa::rt::ClassInfo& type = kiosa::rt::registry().get<RenderGridType>();
  EXPECT_EQ(CustomStringListAttribute({"x", "y"}).List, (std::vector<std::string>{"x", "y"}));
  // The instance texts come first and the static one last, as registered. Their values are the
  // member defaults, which takes an object of the type, so it is registered as constructible.
  EXPECT_EQ(CustomStringListAttribute(type).List, (std::vector<std::string>{"small", "large", "shared"}));
  EXPECT_EQ(CustomStringListAttribute(type, "Names").List, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(CustomStringListAttribute(type, "Count").List.has_value());
  // Checked before the next call on purpose: a function that returns no texts gives no list in
  // silence, while a missing function also logs an error.
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(CustomStringListAttribute(type, "Missing").List.has_value());
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "NO SUCH METHOD Missing FOR Zun.RenderGridType"));
  EXPECT_EQ(RaisedMessage([] { CustomStringListAttribute(kiosa::rt::registry().get<NullHolder>()); }),
            "Field 'Zun.NullHolder.empty' holds nothing.");
}

TEST_F(AttributesTest, MissingNamesAreStoredAsEmptyTexts) {
  EXPECT_EQ(CustomMoreAttribute("label").SAttributeName, "");
  EXPECT_TRUE(CustomMoreAttribute().OAttributeVal.empty());
  CustomRangeAttribute range(30, 60);
  EXPECT_EQ(range.SLabelName, "");
  EXPECT_EQ(range.max, 60);
  EXPECT_EQ(CustomTableAttribute("prefab", "sPrefabName").sAttributeName, "");
  EXPECT_EQ(CustomTableAttribute("prefab", "sPrefabName", "bPrefab", kiosa::rt::Value(true)).oAttributeVal.as<bool>(), true);
  // Unlike the attributes above, this one keeps a missing name apart from an empty one.
  EXPECT_FALSE(CustomDisableAttribute().SName.has_value());
  EXPECT_EQ(CustomDisableAttribute("off").SName, "off");
}

// ---- expansion objects ----

class IShop {
 public:
  virtual ~IShop() = default;
  virtual int Price() const = 0;
};
class Shop : public IShop {
 public:
  int Price() const override { return 7; }
};
// Unrelated to IShop but polymorphic, so a cast at run time can be tried on it and fail.
class NotAShop {
 public:
  virtual ~NotAShop() = default;
};

// started shows that OnStart has run, and Kind tells which class was really built.
class ShopPart : public BasePart<IShop> {
 public:
  void OnStart() override { started = true; }
  bool started = false;
  virtual std::string Kind() const { return "default"; }
};
class MyShopPart : public ShopPart {
 public:
  std::string Kind() const override { return "application"; }
};

TEST(BaseExpand, BindingAndUnbinding) {
  BaseExpand<IShop> expand;
  EXPECT_EQ(expand.GetSub(), nullptr);
  Shop shop;
  expand.SetSub(&shop);
  EXPECT_EQ(expand.GetSub(), &shop);
  EXPECT_EQ(expand.GetSub()->Price(), 7);
  NotAShop other;
  // The failed binding raises before anything is replaced, so the earlier owner stays. A null,
  // further down, unbinds without raising.
  EXPECT_EQ(RaisedMessage([&] { expand.SetSub(&other); }),
            "Unable to cast object of type 'Zun.expandtest.NotAShop' to type 'Zun.expandtest.IShop'.");
  EXPECT_EQ(expand.GetSub(), &shop);  // unchanged
  expand.SetSub(nullptr);
  EXPECT_EQ(expand.GetSub(), nullptr);
}

TEST(BasePart, PauseAndResume) {
  BasePart<IShop> part;
  EXPECT_FALSE(part.BPause());
  part.Pause();
  part.Resume();
  EXPECT_FALSE(part.BPause());
  part.Pause();
  // A second Pause leaves the part paused, so it sets the state and does not toggle it.
  part.Pause();
  EXPECT_TRUE(part.BPause());
}

// The tests register the same names again, so they count on KernelTest to begin without those
// classes.
class CompanionTest : public Testing::KernelTest {};

TEST_F(CompanionTest, TheApplicationsClassIsPreferredByItsFixedName) {
  Shop shop;
  // No class named MyShopPart is registered yet, so the default type is built, bound to the shop
  // and started.
  auto fallback = CreateCompanion<ShopPart, ShopPart>("MyShopPart", &shop);
  EXPECT_EQ(fallback->Kind(), "default");
  EXPECT_TRUE(fallback->started);
  EXPECT_EQ(fallback->GetSub(), &shop);

  kiosa::rt::registry().add<ShopPart>("Zun.ShopPart").constructible();
  // The base link is what makes the class found by name acceptable as a ShopPart. The next test
  // registers the same name without it.
  kiosa::rt::registry().add<MyShopPart>("MyShopPart").base<ShopPart>().constructible();
  auto custom = CreateCompanion<ShopPart, ShopPart>("MyShopPart", &shop);
  EXPECT_EQ(custom->Kind(), "application");
  EXPECT_TRUE(custom->started);
}

}  // namespace Zun::expandtest

namespace Zun::expandtest {

TEST_F(CompanionTest, AClassOfTheNameThatIsNoCompanionIsPassedOverWithAWarning) {
  Shop shop;
  kiosa::rt::registry().add<ShopPart>("Zun.ShopPart").constructible();
  // The name matches and the class can be built, but it has no ShopPart base. The default is used,
  // and exactly one warning tells why.
  kiosa::rt::registry().add<NotAShop>("MyShopPart").constructible();
  auto companion = CreateCompanion<ShopPart, ShopPart>("MyShopPart", &shop);
  EXPECT_EQ(companion->Kind(), "default");
  EXPECT_TRUE(companion->started);
  const auto warned = Lines("MyShopPart is not a constructible Zun.ShopPart");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_EQ(warned[0].type, kiosa::LogType::Warning);
}

}  // namespace Zun::expandtest
