/*
 * Checks the module registry: how modules are created on request, ordered, ticked, shut down and
 * found through their interfaces, and how a module's data object is stored. Probe modules write to
 * one shared journal, so a test can read the exact order of construction, tick and shutdown.
 * Classes are looked up by the names registered in the fixture, and a request creates a module
 * only if none of its class is live. After a shutdown the next request builds a new one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel_fixture.h"

namespace Zun {

// Probe modules: each records its construction, tick and shutdown in one journal.
inline std::vector<std::string>& Journal() {
  // Created on first use and alive until the program ends, so entries of earlier tests have to be
  // cleared in SetUp.
  static std::vector<std::string> journal;
  return journal;
}

// Each pair of arguments makes a class of its own. That is needed because the registry holds one
// module per class, and three probes must share priority 5.
template <int Priority, char Tag>
class Probe : public ModuleAbstract {
 public:
  Probe() {
    Journal().push_back(std::string("new ") + Tag);
    bInitEnd = true;
  }
  int iPriority() const override { return Priority; }
  void Update(float, float) override { Journal().push_back(std::string("tick ") + Tag); }
  void Shutdown() override { Journal().push_back(std::string("down ") + Tag); }
};
using P0 = Probe<0, 'a'>;
using P5a = Probe<5, 'b'>;
using P5b = Probe<5, 'c'>;
using P7 = Probe<7, 'd'>;
using P5c = Probe<5, 'e'>;

/// Builds a module of equal priority inside its constructor.
class Outer : public ModuleAbstract {
 public:
  Outer() {
    // P5a is created and placed while Outer is still under construction, so it gets in first even
    // though Outer was asked for first.
    ModuleEntry::GetModuleInternal<P5a>();
    bInitEnd = true;
  }
  int iPriority() const override { return 5; }
};

// Never sets bInitEnd, so it holds back IsInitEnd and gets no ticks.
class NotReady : public ModuleAbstract {};

class SelfRequesting : public ModuleAbstract {
 public:
  // The request comes before the constructor is finished. Without a guard it would build another
  // instance, and so on without end.
  SelfRequesting() { ModuleEntry::GetModuleInternal<SelfRequesting>(); }
};

class IProbeService {
 public:
  virtual ~IProbeService() = default;
};
class ProbeService : public ModuleAbstract, public IProbeService {
 public:
  ProbeService() {
    Journal().push_back("new service");
    bInitEnd = true;
  }
};

struct NotAModule {
  // Leaves a journal entry so that a test can show it was refused before any object was built.
  NotAModule() { Journal().push_back("NotAModule built"); }
};

// A module with a data object stored under "SavingModuleData".
struct SavedData {
  int value = 0;
};
class SavingModule : public ModuleAbstract {
 public:
  SavingModule() {
    // Called from the class's own constructor, where virtual calls already reach its override of
    // onCheckLocalData. From a base constructor they would not.
    initLocalData();
    bInitEnd = true;
  }
  // True returns the object already held, if there is one; false reads the stored text again and
  // replaces it.
  std::shared_ptr<SavedData> data(bool cached) { return getLocalStorage<SavedData>(cached); }
  void change(int v) {
    // The cached object has to be changed, as that is the one saveData writes out. A fresh read
    // here would first throw away unsaved changes.
    data(true)->value = v;
    saveData();
  }

 protected:
  void onCheckLocalData() override { data(true); }
};
class ForgetfulModule : public ModuleAbstract {
 public:
  ForgetfulModule() {
    initLocalData();
    bInitEnd = true;
  }
};

namespace {

class ModuleRegistryTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    Journal().clear();
    auto& r = kiosa::rt::registry();
    r.add<P0>("Zun.Test.P0").base<ModuleAbstract>().constructible();
    r.add<P5a>("Zun.Test.P5a").base<ModuleAbstract>().constructible();
    r.add<P5b>("Zun.Test.P5b").base<ModuleAbstract>().constructible();
    r.add<P7>("Zun.Test.P7").base<ModuleAbstract>().constructible();
    r.add<P5c>("Zun.Test.P5c").base<ModuleAbstract>().constructible();
    r.add<Outer>("Zun.Test.Outer").base<ModuleAbstract>().constructible();
    r.add<NotReady>("Zun.Test.NotReady").base<ModuleAbstract>().constructible();
    r.add<SelfRequesting>("Zun.Test.SelfRequesting").base<ModuleAbstract>().constructible();
    r.add<IProbeService>("Zun.IProbeService").interface();
    r.add<ProbeService>("Zun.ProbeService").base<ModuleAbstract>().implements<IProbeService>().constructible();
    r.add<NotAModule>("Zun.Test.NotAModule").constructible();
    // The field is registered by name, and that name becomes the key in the stored JSON.
    r.add<SavedData>("Zun.Test.SavedData").constructible().field("value", &SavedData::value);
    r.add<SavingModule>("Zun.SavingModule").base<ModuleAbstract>().constructible();
    r.add<ForgetfulModule>("Zun.ForgetfulModule").base<ModuleAbstract>().constructible();
  }

  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& m : ModuleEntry::Modules()) names.push_back(m->sModuleName());
    return names;
  }
  static std::vector<std::string> ProbeOrder() {
    std::vector<std::string> names;
    for (const std::string& n : Order())
      if (n.rfind("Zun.Test.", 0) == 0) names.push_back(n.substr(9));
    return names;
  }
};

// Turns an exception into its text and success into a fixed marker, so that both outcomes fit into
// one table of expected strings.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST_F(ModuleRegistryTest, OrdersByPriorityNewcomersBehindTheirEquals) {
  ModuleEntry::GetModuleInternal<P0>();
  ModuleEntry::GetModuleInternal<P5a>();
  ModuleEntry::GetModuleInternal<P5b>();
  // P0 was created first but has the lowest priority, so both fives go ahead of it. P5b lands
  // behind P5a, since equals keep the order in which they came.
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P5a", "P5b", "P0"}));
  ModuleEntry::GetModuleInternal<P7>();
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P7", "P5a", "P5b", "P0"}));
  ModuleEntry::GetModuleInternal<P5c>();
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P7", "P5a", "P5b", "P5c", "P0"}));
  // A second request finds the live module.
  auto* first = ModuleEntry::GetModuleInternal<P5b>();
  EXPECT_EQ(ModuleEntry::GetModuleInternal<P5b>(), first);
  EXPECT_EQ(ProbeOrder().size(), 5u);
}

TEST_F(ModuleRegistryTest, AModuleBuiltInsideAConstructorStandsBeforeItsBuilder) {
  ModuleEntry::GetModuleInternal<Outer>();
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P5a", "Outer"}));
}

// An empty registry counts as ready. A single module that is not ready makes the answer false, and
// the developer log names it.
TEST_F(ModuleRegistryTest, IsInitEndOnAnEmptyRegistryAndWithAModuleNotReady) {
  EXPECT_TRUE(ModuleEntry::IsInitEnd());
  ModuleEntry::GetModuleInternal<P0>();
  ModuleEntry::GetModuleInternal<NotReady>();
  DevLogSwitch::Set(true);
  lines.clear();
  EXPECT_FALSE(ModuleEntry::IsInitEnd());
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "<color=#0064FF>[zun.dev] Zun.Test.NotReady</color>"));
}

// P0 was requested first, yet the tick goes to priority 7 before 0, and the module that is not
// ready is passed over.
TEST_F(ModuleRegistryTest, TicksOnlyInitEndedModulesHighestFirst) {
  ModuleEntry::GetModuleInternal<P0>();
  ModuleEntry::GetModuleInternal<P7>();
  ModuleEntry::GetModuleInternal<NotReady>();
  Journal().clear();
  ModuleEntry::Update(0.1f, 0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tick d", "tick a"}));
}

// Shutdown runs against the tick order: 0, then 5, then 7. A module of higher priority can
// therefore still be used while lower ones go down.
TEST_F(ModuleRegistryTest, ShutdownGoesLowestPriorityFirstThenARequestBuildsAFreshModule) {
  ModuleEntry::GetModuleInternal<P0>();
  ModuleEntry::GetModuleInternal<P7>();
  ModuleEntry::GetModuleInternal<P5a>();
  Journal().clear();
  ModuleEntry::Shutdown();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"down a", "down b", "down d"}));
  EXPECT_EQ(ModuleEntry::Modules().Count(), 0);
  // Nothing may stay in the pool, and the following tick must reach no module that was shut down.
  EXPECT_EQ(ReferencePool::Count(), 0);
  EXPECT_TRUE(ModuleEntry::IsInitEnd());
  Journal().clear();
  ModuleEntry::Update(0.1f, 0.1f);
  EXPECT_TRUE(Journal().empty());
  ModuleEntry::GetModuleInternal<P7>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"new d"}));
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P7"}));
}

// A concrete class is refused even though its module is live. Only the request by interface
// succeeds, and it returns the same module as the internal request.
TEST_F(ModuleRegistryTest, InterfaceRuleAndItsErrors) {
  ModuleEntry::GetModuleInternal<ProbeService>();
  struct Case {
    std::function<void()> request;
    const char* message;
  };
  const Case cases[] = {
      {[] { ModuleEntry::GetModule<ProbeService>(); },
       "You must get module by interface, but 'Zun.ProbeService' is not."},
      {[] { ModuleEntry::GetModule<NotAModule>(); },
       "You must get module by interface, but 'Zun.Test.NotAModule' is not."},
      {[] { ModuleEntry::GetModule<ITimeCommon>(); }, "(no exception)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(c.request), c.message);
  IProbeService* service = ModuleEntry::GetModule<IProbeService>();
  // The cast is needed because the interface is a second base, so its address differs from that of
  // the module.
  EXPECT_EQ(dynamic_cast<ProbeService*>(service), ModuleEntry::GetModuleInternal<ProbeService>());
}

TEST_F(ModuleRegistryTest, AnInterfaceRequestAfterItsModuleLeftBuildsAFreshOne) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the module shut down alone", [] { ModuleEntry::ShutdownModule<ProbeService>(); }},
      {"the registry shut down", [] { ModuleEntry::Shutdown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    IProbeService* first = ModuleEntry::GetModule<IProbeService>();
    EXPECT_EQ(ModuleEntry::GetModule<IProbeService>(), first);
    // Another module joining does not change the answer.
    ModuleEntry::GetModuleInternal<P7>();
    EXPECT_EQ(ModuleEntry::GetModule<IProbeService>(), first);
    // Four requests by interface would show a second entry if any of them had built another
    // service; there is one for it and one for P7.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"new service", "new d"}));
    c.leave();
    // Cleared after leaving, because P7 writes its own shutdown line when the whole registry goes
    // down.
    Journal().clear();
    IProbeService* again = ModuleEntry::GetModule<IProbeService>();
    // The journal decides whether the service is new. Comparing pointers would not, as a new
    // object may get the old address.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"new service"}));
    EXPECT_EQ(dynamic_cast<ProbeService*>(again), ModuleEntry::GetModuleInternal<ProbeService>());
    // In the first case P7 is still alive here. Left in place, it would not be built again in the
    // second, and the entry for it would be missing.
    ModuleEntry::Shutdown();
  }
}

TEST_F(ModuleRegistryTest, AMissingModuleClassIsNamed) {
  // Only the runtime and kernel types are registered again, so the interface of the time module
  // has no class behind it. The error names the class that was looked for.
  kiosa::rt::resetRegistry();
  auto& r = kiosa::rt::registry();
  kiosa::rt::registerTypes(r);
  registerKernelTypes(r);
  EXPECT_EQ(MessageOf([] { zun::time(); }), "Can not find module type 'Zun.TimeCommon'.");
}

TEST_F(ModuleRegistryTest, AClassThatIsNotAModuleIsRefusedBeforeConstruction) {
  const auto& cls = kiosa::rt::registry().get("Zun.Test.NotAModule");
  // The class can be constructed, so the refusal rests on its missing module base, and the empty
  // journal shows that it came before construction. The abstract base below is a module type but
  // fails for the other reason.
  EXPECT_THROW(ModuleEntry::GetModuleInternal(cls), InvalidCastException);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(MessageOf([] { ModuleEntry::GetModuleInternal(kiosa::rt::registry().get("Zun.ModuleAbstract")); }),
            "Can not create module 'Zun.ModuleAbstract'.");
}

// The failed construction leaves no half-built entry, and the next request for another class works
// as usual.
TEST_F(ModuleRegistryTest, AModuleRequestingItselfWhileBeingBuiltIsRefused) {
  EXPECT_EQ(MessageOf([] { ModuleEntry::GetModuleInternal<SelfRequesting>(); }),
            "Module 'Zun.Test.SelfRequesting' is being created.");
  EXPECT_EQ(ModuleEntry::Modules().Count(), 0);
  // The registry is usable afterwards.
  ModuleEntry::GetModuleInternal<P0>();
  EXPECT_EQ(ProbeOrder(), (std::vector<std::string>{"P0"}));
}

TEST_F(ModuleRegistryTest, DataObjectIsStoredUnderTheClassNameAndReloaded) {
  auto* m = ModuleEntry::GetModuleInternal<SavingModule>();
  // The start value is already stored after construction, without a call to change.
  EXPECT_EQ(Testing::StoredPreferences()["SavingModuleData"], "{\"value\":0}");
  m->change(4);
  EXPECT_EQ(Testing::StoredPreferences()["SavingModuleData"], "{\"value\":4}");
  // Storage changed behind the module: a cached read keeps the object, a fresh read replaces it.
  Testing::StoredPreferences()["SavingModuleData"] = "{\"value\":9}";
  // Still 4, because storage is not looked at while an object is held. The fresh read gives 9, and
  // the new object then serves the cached reads as well.
  auto cached = m->data(true);
  EXPECT_EQ(cached->value, 4);
  auto fresh = m->data(false);
  EXPECT_EQ(fresh->value, 9);
  EXPECT_EQ(m->data(true), fresh);
  // A new run reads what was saved.
  ModuleEntry::Shutdown();
  EXPECT_EQ(ModuleEntry::GetModuleInternal<SavingModule>()->data(true)->value, 9);
}

// Leaving out the override is not fatal: the module is still built, and the warning carries its
// name.
TEST_F(ModuleRegistryTest, ModuleWithoutItsOwnDataCheckWarnsAndStoresEmpty) {
  ModuleEntry::GetModuleInternal<ForgetfulModule>();
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "[zun.warn] Zun.ForgetfulModuleonCheckLocalData no 实现"));
  EXPECT_EQ(Testing::StoredPreferences()["ForgetfulModuleData"], "");
}

TEST_F(ModuleRegistryTest, DataModulesHearTheNewDayUntilShutdown) {
  ModuleEntry::GetModuleInternal<SavingModule>();
  const std::string& newDay = zun::events()->EventType().Global_Event_NewDay;
  EXPECT_EQ(zun::events()->Count(newDay), 1);
  // Shut down directly and not through the registry, so the event module stays alive and can be
  // asked for the number of listeners, which falls from 1 to 0.
  ModuleEntry::GetModuleInternal<SavingModule>()->Shutdown();
  EXPECT_EQ(zun::events()->Count(newDay), 0);
}

}  // namespace
}  // namespace Zun
