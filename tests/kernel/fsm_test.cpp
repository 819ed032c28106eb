/*
 * Drives state machines through the fsm module and compares the hooks their states ran with an
 * expected list. Recording states write each hook into the journal of the machine's Owner, so
 * init, enter, update, leave and destroy can be read in order. Tests create machines with
 * CreateFsm, call Start, advance time with ModuleEntry::Update, and destroy them by pointer or by
 * owner type and name. The later tests cover the fixed error messages, the pooled data values and
 * Variable on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/fsm/fsm_common.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel_fixture.h"
#include "raised_message.h"

namespace Zun::fsmtest {

using Testing::RaisedMessage;

/// The owner keeps the journal of every hook its machine's states run.
struct Owner {
  std::vector<std::string> journal;
  std::function<void(IFsm<Owner>&)> onUpdate;  // run by Walking's OnUpdate
};
// A second owner type, needed to show that the type is part of a machine's key and that states
// belong to one owner type.
struct OtherOwner {};

class Recording : public FsmState<Owner> {
 public:
  explicit Recording(std::string name) : name_(std::move(name)) {}
  void OnInit(IFsm<Owner>& fsm) override { Note(fsm, "init"); }
  // std::to_string always prints six decimals, hence t=0.500000 in the expected lists. The tests
  // use steps of 0.25, 0.5 and 1, which a float holds exactly, so the text is stable.
  void OnEnter(IFsm<Owner>& fsm) override { Note(fsm, "enter t=" + std::to_string(fsm.CurrentStateTime())); }
  void OnUpdate(IFsm<Owner>& fsm, float, float) override {
    Note(fsm, "update t=" + std::to_string(fsm.CurrentStateTime()));
    // Runs after the update line is in the journal, so whatever the action causes is recorded
    // behind it.
    if (fsm.Owner()->onUpdate) fsm.Owner()->onUpdate(fsm);
  }
  void OnLeave(IFsm<Owner>& fsm, bool isShutdown) override { Note(fsm, isShutdown ? "leave shutdown" : "leave"); }
  void OnDestroy(IFsm<Owner>& fsm) override { Note(fsm, "destroy"); }

 private:
  void Note(IFsm<Owner>& fsm, const std::string& what) { fsm.Owner()->journal.push_back(name_ + " " + what); }
  std::string name_;
};

// Lets Walking name Running as a template argument before that class is defined.
class Running;
class Walking : public Recording {
 public:
  Walking() : Recording("walk") {}
  // A change of state is asked for by a state, not through the machine, so these wrappers let a
  // test start one from outside.
  void GoRunning(IFsm<Owner>& fsm) { ChangeState<Running>(&fsm); }
  void GoSelf(IFsm<Owner>& fsm) { ChangeState<Walking>(&fsm); }
  void GoByType(IFsm<Owner>* fsm, const FsmStateType* type) { ChangeState(fsm, type); }
};
class Running : public Recording {
 public:
  Running() : Recording("run") {}
};
class Idle : public Recording {
 public:
  Idle() : Recording("idle") {}
  void GoWalking(IFsm<Owner>* fsm) { ChangeState<Walking>(fsm); }
};
// A valid state, but for machines of another owner type, so Start on an Owner machine must refuse
// it.
class ElsewhereState : public FsmState<OtherOwner> {};

class FsmTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    registerKernelToolTypes(kiosa::rt::registry());
  }
  // The machine takes over the states but only borrows the owner. The order given here, walk
  // before run, is also the order in which init and destroy show up in the journal.
  IFsm<Owner>* Create(std::string_view name = "") {
    return zun::fsm()->CreateFsm<Owner>(name, &owner,
                                        FsmStates<Owner>(std::make_unique<Walking>(), std::make_unique<Running>()));
  }
  // Hands over the entries so far and leaves the journal empty, so each check sees only what
  // happened since the last one.
  std::vector<std::string> TakeJournal() { return std::exchange(owner.journal, {}); }

  // States write to their owner even while the modules are being shut down, so an owner must
  // outlive its machines and cannot be a local of a test body.
  Owner owner;
  Owner other;  // a second owner living as long as the machines
};

TEST_F(FsmTest, TheModuleIsCreatedOnFirstAccessWithPriorityOne) {
  IFsmCommon* fsm = zun::fsm();
  ASSERT_NE(fsm, nullptr);
  EXPECT_EQ(fsm, zun::fsm());
  auto* module = dynamic_cast<ModuleAbstract*>(fsm);
  EXPECT_EQ(module->iPriority(), 1);
  EXPECT_TRUE(module->bInitEnd);
}

TEST_F(FsmTest, LifeCycleOfAMachine) {
  IFsm<Owner>* fsm = Create("hero");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"walk init", "run init"}));
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_FALSE(fsm->IsDestroyed());
  EXPECT_EQ(fsm->FullName(), "Zun.fsmtest.Owner.hero");
  EXPECT_EQ(fsm->FsmStateCount(), 2);

  fsm->Start<Walking>();
  EXPECT_TRUE(fsm->IsRunning());
  EXPECT_EQ(zun::fsm()->GetFsm(&typeid(Owner), "hero")->CurrentStateName(), "Zun.fsmtest.Walking");
  ModuleEntry::Update(0.5f, 0.5f);
  ModuleEntry::Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 1.0f);
  // The state time already counts the frame when OnUpdate runs.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"walk enter t=0.000000", "walk update t=0.500000",
                                                     "walk update t=1.000000"}));

  fsm->GetState<Walking>()->GoRunning(*fsm);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"walk leave", "run enter t=0.000000"}));

  EXPECT_TRUE(zun::fsm()->DestroyFsm<Owner>("hero"));
  // Only the current state leaves, with the shutdown flag set. After that every state is
  // destroyed, including walk, which was no longer current.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run leave shutdown", "walk destroy", "run destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());  // back in the reference pool, cleared
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->Name(), "");
  // An unknown key makes DestroyFsm return false, whereas a null machine or a null owner type
  // raises.
  EXPECT_FALSE(zun::fsm()->DestroyFsm<Owner>("hero"));
  EXPECT_EQ(zun::fsm()->Count(), 0);
}

TEST_F(FsmTest, ChangingToTheCurrentClassLeavesAndEntersAgain) {
  IFsm<Owner>* fsm = Create();
  fsm->Start<Walking>();
  ModuleEntry::Update(0.25f, 0.25f);
  TakeJournal();
  // Changing to the same class is a full change: leave and enter run again and the state time
  // falls from 0.25 back to 0.
  fsm->GetState<Walking>()->GoSelf(*fsm);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"walk leave", "walk enter t=0.000000"}));
  // Picks the target by a type known only at run time, with the same effect as the template form.
  fsm->GetState<Walking>()->GoByType(fsm, &FsmStateType::Of<Running>());
  EXPECT_EQ(fsm->CurrentState(), fsm->GetState<Running>());
}

TEST_F(FsmTest, MachinesAreKeyedByOwnerTypeAndName) {
  IFsm<Owner>* unnamed = Create();
  // Without a name the key is the owner type alone, so the message has no dot and name after it.
  EXPECT_EQ(RaisedMessage([&] { Create(""); }), "Already exist FSM 'Zun.fsmtest.Owner'.");
  IFsm<Owner>* named = Create("b");
  EXPECT_EQ(zun::fsm()->Count(), 2);
  EXPECT_EQ(zun::fsm()->GetFsm<Owner>(), unnamed);
  EXPECT_EQ(zun::fsm()->GetFsm<Owner>("b"), named);
  EXPECT_TRUE(zun::fsm()->HasFsm(&typeid(Owner), "b"));
  EXPECT_FALSE(zun::fsm()->HasFsm<OtherOwner>("b"));
  EXPECT_EQ(zun::fsm()->GetAllFsms().size(), 2u);

  unnamed->Start<Walking>();
  named->Start<Running>();
  ModuleEntry::Update(0.5f, 0.5f);
  EXPECT_TRUE(zun::fsm()->DestroyFsm(static_cast<FsmBase*>(zun::fsm()->GetFsm(&typeid(Owner)))));
  ModuleEntry::Update(0.5f, 0.5f);
  // Both ticks reached this machine, 0.5 + 0.5, so destroying the other one between them cost it
  // no frame.
  EXPECT_FLOAT_EQ(named->CurrentStateTime(), 1.0f);
  EXPECT_TRUE(zun::fsm()->DestroyFsm(named));
  EXPECT_EQ(zun::fsm()->Count(), 0);
}

TEST_F(FsmTest, AMachineDestroyedDuringTheTickIsNotUpdated) {
  IFsm<Owner>* first = Create("first");
  IFsm<Owner>* second =
      zun::fsm()->CreateFsm<Owner>("second", &other, FsmStates<Owner>(std::make_unique<Walking>()));
  first->Start<Walking>();
  second->Start<Walking>();
  bool created = false;
  // Runs inside first's update, while the module is still going through its machines. This is how
  // one machine comes to destroy and create others in mid-tick.
  owner.onUpdate = [&](IFsm<Owner>&) {
    zun::fsm()->DestroyFsm<Owner>("second");
    // The action runs again on the second tick, where creating "third" once more would raise
    // because its name is taken.
    if (!created) {
      zun::fsm()->CreateFsm<Owner>("third", &other, FsmStates<Owner>(std::make_unique<Walking>()))->Start<Walking>();
      created = true;
    }
  };
  // Drops the init and enter lines that "second" wrote before the tick.
  other.journal.clear();
  ModuleEntry::Update(1, 1);
  // "second" was destroyed before its turn; "third" was created during the tick and waits.
  EXPECT_EQ(other.journal, (std::vector<std::string>{"walk leave shutdown", "walk destroy", "walk init",
                                                     "walk enter t=0.000000"}));
  other.journal.clear();
  ModuleEntry::Update(1, 1);
  // The time is 1 and not 2 because "third" sat out the tick in which it was created.
  EXPECT_EQ(other.journal, (std::vector<std::string>{"walk update t=1.000000"}));
}

TEST_F(FsmTest, ShuttingTheModulesDownDestroysEveryMachine) {
  Create()->Start<Running>();
  TakeJournal();
  ModuleEntry::Shutdown();
  // Shutdown runs the same hooks in the same order as DestroyFsm does for a single machine.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run leave shutdown", "walk destroy", "run destroy"}));
}

TEST_F(FsmTest, InvalidArgumentsRaiseFixedMessages) {
  IFsmCommon& fsms = *zun::fsm();
  // Must stay unstarted until the table is done: the row that expects "Current state is invalid."
  // relies on it.
  IFsm<Owner>* fsm = Create("m");
  struct Case {
    const char* expected;
    std::function<void()> call;
  };
  // An empty state list and a null entry in the list share one message, while two states of one
  // class are reported by class name. HasState refuses Owner because it is no state class at all.
  const Case cases[] = {
      {"FSM owner is invalid.",
       [&] { fsms.CreateFsm<Owner>("x", nullptr, FsmStates<Owner>(std::make_unique<Idle>())); }},
      {"FSM states is invalid.", [&] { fsms.CreateFsm<Owner>("x", &owner, FsmStateList<Owner>{}); }},
      {"FSM states is invalid.",
       [&] { fsms.CreateFsm<Owner>("x", &owner, FsmStates<Owner>(std::make_unique<Idle>(), std::unique_ptr<Idle>())); }},
      {"FSM 'Zun.fsmtest.Owner.x' state 'Zun.fsmtest.Idle' is already exist.",
       [&] { fsms.CreateFsm<Owner>("x", &owner, FsmStates<Owner>(std::make_unique<Idle>(), std::make_unique<Idle>())); }},
      {"FSM 'Zun.fsmtest.Owner.m' can not start state 'Zun.fsmtest.Idle' which is not exist.",
       [&] { fsm->Start<Idle>(); }},
      {"State type is invalid.", [&] { fsm->Start(nullptr); }},
      {"State type 'Zun.fsmtest.ElsewhereState' is invalid.", [&] { fsm->Start(&FsmStateType::Of<ElsewhereState>()); }},
      {"State type 'Zun.fsmtest.Owner' is invalid.", [&] { fsm->HasState(&FsmStateType::Of<Owner>()); }},
      {"Current state is invalid.", [&] { fsm->GetState<Walking>()->GoRunning(*fsm); }},
      {"FSM is invalid.", [&] { Idle().GoWalking(nullptr); }},
      {"FSM is invalid.", [&] { fsms.DestroyFsm(static_cast<FsmBase*>(nullptr)); }},
      {"Owner type is invalid.", [&] { fsms.HasFsm(nullptr); }},
      {"Owner type is invalid.", [&] { fsms.DestroyFsm(static_cast<const std::type_info*>(nullptr), "m"); }},
      {"Data name is invalid.", [&] { fsm->HasData(""); }},
      {"Data name is invalid.", [&] { fsm->SetData("", std::make_unique<Variable<int>>()); }},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisedMessage(c.call), c.expected);
  EXPECT_EQ(fsms.Count(), 1);  // no failed creation was registered

  fsm->Start<Walking>();
  EXPECT_EQ(RaisedMessage([&] { fsm->Start<Running>(); }), "FSM is running, can not start again.");
  // Holds only Walking, so the change to Running has no state to go to. Its owner is the second
  // one, but the key still uses the type Owner plus the name.
  auto* lone = fsms.CreateFsm<Owner>("lone", &other, FsmStates<Owner>(std::make_unique<Walking>()));
  lone->Start<Walking>();
  EXPECT_EQ(RaisedMessage([&] { lone->GetState<Walking>()->GoRunning(*lone); }),
            "FSM 'Zun.fsmtest.Owner.lone' can not change state to 'Zun.fsmtest.Running' which is not exist.");
}

TEST_F(FsmTest, DataValuesArePooled) {
  IFsm<Owner>* fsm = Create();
  EXPECT_FALSE(fsm->HasData("hp"));
  EXPECT_FALSE(fsm->RemoveData("hp"));
  auto hp = ReferencePool::Acquire<Variable<int>>();
  hp->SetValue(10);
  fsm->SetData("hp", std::move(hp));
  EXPECT_EQ(fsm->GetData<Variable<int>>("hp")->Value(), 10);
  EXPECT_EQ(fsm->GetData("hp")->GetValue().as<int32_t>(), 10);

  // The first value is still held by the machine, so the pool has none to offer and a second
  // object is made. That is why two are unused once "hp" is removed.
  auto again = ReferencePool::Acquire<Variable<int>>();
  again->SetValue(7);
  fsm->SetData("hp", std::move(again));  // the old value goes back to the pool, cleared
  EXPECT_EQ(ReferencePool::Info<Variable<int>>().UnusedReferenceCount, 1);
  EXPECT_EQ(fsm->GetData("hp")->ToString(), "7");
  // Asking for the wrong value type raises but leaves the entry in place, as the successful
  // RemoveData next shows.
  EXPECT_EQ(RaisedMessage([&] { fsm->GetData<Variable<std::string>>("hp"); }), "Specified cast is not valid.");
  EXPECT_TRUE(fsm->RemoveData("hp"));
  EXPECT_EQ(ReferencePool::Info<Variable<int>>().UnusedReferenceCount, 2);
  EXPECT_EQ(fsm->GetData("hp"), nullptr);

  // Created with make_unique and not acquired from the pool, yet destroying the machine still
  // releases it there, which the release counter shows.
  fsm->SetData("name", std::make_unique<Variable<std::string>>());
  zun::fsm()->DestroyFsm<Owner>();
  EXPECT_EQ(ReferencePool::Info<Variable<std::string>>().ReleaseReferenceCount, 1);
}

TEST_F(FsmTest, VariablesConvertAndPrint) {
  Variable<int> number;
  number.SetValue(kiosa::rt::Value(42));
  EXPECT_EQ(number.Value(), 42);
  // The boxed value must already hold an int; text is not parsed, even when it looks like a
  // number.
  EXPECT_THROW(number.SetValue(kiosa::rt::Value("42")), InvalidCastException);
  EXPECT_EQ(number.Type(), typeid(int));
  number.Clear();
  EXPECT_EQ(number.ToString(), "0");

  Variable<std::shared_ptr<Owner>> object;
  EXPECT_EQ(object.ToString(), "<Null>");
  object.SetValue(std::make_shared<Owner>());
  // A non-null object prints the name of its class and not its contents, while a null pointer
  // prints <Null>.
  EXPECT_EQ(object.ToString(), "Zun.fsmtest.Owner");
  Variable<float> real;
  real.SetValue(1.5f);
  EXPECT_EQ(real.ToString(), "1.5");
}

}  // namespace Zun::fsmtest
