/*
 * Checks a class registry end to end: lookup, class hierarchy, object creation, member access and
 * its refusals. The fixture fills a fresh Registry with the engine and sample classes before each
 * test, so a registration tried in one test can't reach the next. Tests look a class up by name or
 * C++ type, then use the ClassInfo and MemberInfo they get back on real objects. The last test
 * instead fills and resets the registry shared by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "tests/engine/rt/sample_types.h"

using namespace kiosa::rt;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { sample::registerAll(reg); }
  Registry reg;
};

TEST_F(RegistryTest, FindsClassesByFullNameAndByType) {
  const ClassInfo* ads = reg.find("Sample.AdsModule");
  // Stops the test on a failed lookup, since the lines below dereference the pointer.
  ASSERT_NE(ads, nullptr);
  // Both lookups must yield the same ClassInfo address; the tests compare classes by pointer
  // throughout.
  EXPECT_EQ(ads, reg.find<sample::AdsModule>());
  EXPECT_EQ(ads->shortName(), "AdsModule");
  EXPECT_EQ(ads->nameSpace(), "Sample");
  // AdsModule also derives from IGreeter, but that one is listed under interfaces(), so base()
  // stays a single class.
  EXPECT_EQ(ads->base(), reg.find("Sample.ModuleBase"));
  ASSERT_EQ(ads->interfaces().size(), 1u);
  EXPECT_EQ(ads->interfaces()[0], reg.find("Sample.IGreeter"));
  EXPECT_TRUE(ads->isConstructible());
  EXPECT_FALSE(ads->isAbstract());

  EXPECT_EQ(reg.find("AdsModule"), nullptr);  // full names only
  EXPECT_EQ(reg.find("Sample.Missing"), nullptr);
  // A miss is null from find() but an exception from get(), so get() can return a reference.
  EXPECT_THROW(reg.get("Sample.Missing"), RegistryError);

  const ClassInfo& node = reg.get("sample_node");  // a class outside any namespace
  EXPECT_EQ(node.nameSpace(), "");
  EXPECT_EQ(node.shortName(), "sample_node");
  EXPECT_EQ(reg.get("Sample.IGreeter").isInterface(), true);
  EXPECT_EQ(reg.get("Sample.IGreeter").isAbstract(), true);
  EXPECT_EQ(reg.get("Sample.ModuleBase").isAbstract(), true);
  EXPECT_EQ(reg.get("Sample.Clicker").isComponent(), true);
  EXPECT_EQ(reg.get("Sample.Clicker").isAddable(), true);
  EXPECT_EQ(reg.get("kiosa.Behaviour").isAddable(), false);  // abstract
  EXPECT_EQ(reg.get("Sample.Button").isComponent(), false);
}

TEST_F(RegistryTest, ListsClassesInRegistrationOrder) {
  std::vector<std::string> names;
  for (const ClassInfo* c : reg.all()) names.push_back(c->fullName());
  // Guards the iterator arithmetic below: with fewer than three names, begin() + 3 would run past
  // the end.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"kiosa.Object", "kiosa.Component", "kiosa.Behaviour"}));
  // Drops the engine's classes so that the list below needn't change when the engine registers
  // more. Sample.Rarity is absent from it because enums aren't listed among the classes.
  std::erase_if(names, [](const std::string& n) { return n.starts_with("kiosa."); });
  EXPECT_EQ(names, (std::vector<std::string>{"Sample.IGreeter", "Sample.ModuleBase", "Sample.AdsModule",
                                             "Sample.Unrelated", "Sample.Button", "Sample.Clicker", "Sample.Item",
                                             "Sample.ShopBase", "Sample.Shop", "sample_node"}));
}

TEST_F(RegistryTest, DerivesFromWalksBasesAndInterfaces) {
  const ClassInfo& ads = reg.get<sample::AdsModule>();
  EXPECT_TRUE(ads.derivesFrom(ads));
  EXPECT_TRUE(ads.derivesFrom<sample::ModuleBase>());
  EXPECT_TRUE(ads.derivesFrom<sample::IGreeter>());
  EXPECT_FALSE(ads.derivesFrom<sample::Unrelated>());
  // Derivation runs one way: a base doesn't derive from its subclass, even though a class derives
  // from itself.
  EXPECT_FALSE(reg.get<sample::ModuleBase>().derivesFrom(ads));
}

TEST_F(RegistryTest, DynamicClassOfObjects) {
  sample::Button button;
  const kiosa::Object& asObject = button;
  EXPECT_EQ(reg.classOf(asObject), reg.find<sample::Button>());

  sample::AdsModule ads;
  sample::ModuleBase* asBase = &ads;
  // IGreeter is the second base, so this pointer may hold a different address from &ads. ref()
  // therefore has to recover both the dynamic class and the start of the whole object.
  sample::IGreeter* asInterface = &ads;
  EXPECT_EQ(reg.classOf(*asBase), reg.find<sample::AdsModule>());
  EXPECT_EQ(reg.ref(asBase).cls, reg.find<sample::AdsModule>());
  EXPECT_EQ(reg.ref(asInterface).cls, reg.find<sample::AdsModule>());
  EXPECT_EQ(reg.ref(asInterface).ptr, static_cast<void*>(&ads));  // the most-derived object
}

TEST_F(RegistryTest, CreatesByNameThroughTheFactory) {
  OwnedObject o = reg.create("Sample.AdsModule");
  EXPECT_EQ(o.cls, reg.find<sample::AdsModule>());
  // into() is called on an rvalue and hands ownership to the unique_ptr. Deleting through
  // ModuleBase is well defined because its destructor is virtual.
  std::unique_ptr<sample::ModuleBase> m = std::move(o).into<sample::ModuleBase>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->iPriority, 5);
  EXPECT_NE(dynamic_cast<sample::AdsModule*>(m.get()), nullptr);

  EXPECT_THROW(reg.create("Sample.ModuleBase"), RegistryError);  // abstract: no factory
  // Creation succeeds here, as Unrelated is constructible; the conversion to a class it doesn't
  // derive from is what throws.
  EXPECT_THROW(reg.create("Sample.Unrelated").into<sample::ModuleBase>(), RegistryError);

  // Every constructible class creates an object of exactly that class.
  for (const ClassInfo* c : reg.all()) {
    // Interfaces, abstract classes and classes registered without constructible() have no factory
    // to call.
    if (!c->isConstructible()) continue;
    OwnedObject made = c->create();
    EXPECT_NE(made.ptr, nullptr) << c->fullName();
    EXPECT_EQ(made.cls, c);
  }
}

TEST_F(RegistryTest, AddsComponentsByClassName) {
  kiosa::Player player;
  kiosa::SceneObject* node = kiosa::SceneObject::create("node");
  const ClassInfo& clicker = reg.get("Sample.Clicker");
  kiosa::Component& added = clicker.addTo(*node);
  EXPECT_EQ(node->getComponent<sample::Clicker>(), &added);
  EXPECT_EQ(reg.classOf(added), &clicker);
  EXPECT_TRUE(clicker.derivesFrom<kiosa::Behaviour>());
  EXPECT_TRUE(clicker.derivesFrom<kiosa::Object>());

  const MemberInfo* enabled = clicker.findMember("enabled");  // inherited from kiosa.Behaviour
  ASSERT_NE(enabled, nullptr);
  // Written through the registry and read back below through the typed getter, which shows that
  // the setter reached the real component.
  enabled->set(reg.ref(&added), Value(false));
  EXPECT_FALSE(node->getComponent<sample::Clicker>()->enabled());

  EXPECT_THROW(reg.get("kiosa.Behaviour").addTo(*node), RegistryError);
  // Item is constructible but no component, so being creatable isn't enough for addTo().
  EXPECT_THROW(reg.get("Sample.Item").addTo(*node), RegistryError);

  // A click handler through a handle; once the component is gone the handle refuses.
  Value target{kiosa::Handle<sample::Clicker>(node->getComponent<sample::Clicker>())};
  // The boxed handle is resolved to an object at the time of the call, which is why the same Value
  // can work here and be refused later.
  reg.invoke(reg.ref(target), "onClick_start", {});
  EXPECT_EQ(node->getComponent<sample::Clicker>()->clicks, 1);
  kiosa::destroy(node);
  // The destroyed node gets one player step before the second call is tried.
  player.step(0.02f);
  try {
    reg.invoke(reg.ref(target), "onClick_start", {});
    // A plain EXPECT_THROW couldn't look at the exception's kind, so the test catches it by hand
    // and fails here if nothing was thrown.
    ADD_FAILURE() << "called a destroyed component";
  } catch (const InvocationError& e) {
    EXPECT_EQ(e.kind(), InvocationError::Kind::NullTarget);
  }
}

TEST_F(RegistryTest, RefusesBadRegistrations) {
  EXPECT_THROW(reg.add<sample::Unrelated>("Sample.Again"), RegistryError);  // type twice
  struct Fresh {};
  // Fresh is a new type, so the clash can come from the name alone; the line above reuses a type
  // under a new name instead.
  EXPECT_THROW(reg.add<Fresh>("Sample.Item"), RegistryError);               // name twice
  struct Derived : sample::Unrelated {};
  Registry empty;
  // The empty registry doesn't know Unrelated, although C++ does. A base has to be registered
  // before the classes that name it.
  EXPECT_THROW(empty.add<Derived>("Derived").base<sample::Unrelated>(), RegistryError);  // base not registered
  struct Twice {
    int a = 0;
  };
  EXPECT_THROW(empty.add<Twice>("Twice").field("a", &Twice::a).field("a", &Twice::a), RegistryError);
}

TEST_F(RegistryTest, MembersAndSignatures) {
  const ClassInfo& ads = reg.get<sample::AdsModule>();
  const MemberInfo* name = ads.findMember("Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->kind(), MemberInfo::Kind::Property);
  EXPECT_FALSE(name->isReadOnly());
  // Shown was registered with a getter and no setter, which makes it read-only.
  EXPECT_TRUE(ads.findMember("Shown")->isReadOnly());
  // The lookup goes on into the base class, yet the member still reports the class that declared
  // it.
  EXPECT_EQ(ads.findMember("iPriority")->declaringClass().fullName(), "Sample.ModuleBase");  // from the base
  EXPECT_EQ(reg.typeName(ads.findMember("Count")->type()), "int");
  EXPECT_TRUE(ads.findMember("Count")->isStatic());

  EXPECT_EQ(ads.findMethods("add").front()->signature(), "int add(int, int)");
  // Signatures use the registry's own type names: int64_t reads as long, std::string as string.
  EXPECT_EQ(ads.findMethods("widen").front()->signature(), "double widen(long, double)");
  EXPECT_EQ(ads.findMethods("onVideoCompleted").front()->signature(), "void onVideoCompleted(string)");
  EXPECT_TRUE(ads.findMethods("onVideoCompleted").front()->has(HostCallable));
  EXPECT_FALSE(ads.findMethods("add").front()->has(HostCallable));
  EXPECT_TRUE(reg.get<sample::Clicker>().findMethods("onClick_start").front()->has(ClickHandler));

  const ClassInfo& shop = reg.get<sample::Shop>();
  // Container names are built from their element types: a vector of Item becomes
  // List<Sample.Item>, a string-to-int map Dictionary<string,int>.
  EXPECT_EQ(reg.typeName(shop.findMember("items")->type()), "List<Sample.Item>");
  EXPECT_EQ(reg.typeName(shop.findMember("stock")->type()), "Dictionary<string,int>");
  EXPECT_EQ(reg.typeName(shop.findMember("rarity")->type()), "Sample.Rarity");
}

TEST_F(RegistryTest, MemberGetAndSetThroughValues) {
  sample::AdsModule ads;
  const ClassInfo& c = reg.get<sample::AdsModule>();
  ObjectRef target = reg.ref(&ads);

  EXPECT_EQ(c.findMember("Name")->get(target), Value("ads"));
  c.findMember("Name")->set(target, Value("video"));
  EXPECT_EQ(ads.Name(), "video");
  c.findMember("iPriority")->set(target, Value(9));
  EXPECT_EQ(ads.iPriority, 9);
  EXPECT_EQ(c.findMember("Count")->get({}), Value(3));  // static: no target needed

  // One refused write: the member, the value offered and the kind of error expected.
  struct Case {
    const char* member;
    Value value;
    InvocationError::Kind kind;
  };
  // The 4s differ from the 9 and "video" stored above, so a write that slipped through would show
  // in the checks after the loop. The int64_t case holds a number that would fit an int, but the
  // refusal goes by type, not by size.
  for (const Case& k : {Case{"Shown", Value(4), InvocationError::Kind::ReadOnly},
                        Case{"Name", Value(4), InvocationError::Kind::WrongType},
                        Case{"iPriority", Value(int64_t{4}), InvocationError::Kind::WrongType}}) {
    try {
      c.findMember(k.member)->set(target, k.value);
      ADD_FAILURE() << k.member << " accepted " << k.value.describe();
    } catch (const InvocationError& e) {
      EXPECT_EQ(e.kind(), k.kind) << k.member << ": " << e.what();
    }
  }
  EXPECT_EQ(ads.iPriority, 9);
  EXPECT_EQ(ads.Name(), "video");

  sample::Unrelated other;
  // The target is a valid object of the wrong class, so the getter must check the class before it
  // touches the object.
  EXPECT_THROW(c.findMember("Name")->get(reg.ref(&other)), InvocationError);
}

TEST_F(RegistryTest, ProcessRegistryResets) {
  // Fills the process-wide registry, not the fixture's reg. Adding a type twice throws, so
  // repeating this test in one process depends on the reset below.
  sample::registerAll(registry());
  EXPECT_NE(registry().find("Sample.Shop"), nullptr);
  resetRegistry();
  EXPECT_TRUE(registry().all().empty());
  EXPECT_EQ(registry().find("Sample.Shop"), nullptr);
}

}  // namespace
