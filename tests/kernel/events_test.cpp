/*
 * Pins down how the event module delivers: Event puts an event in a queue that Update drains,
 * while EventNow dispatches inside the call. Listeners append "name:id" to the fixture's shared
 * seen list, so a test reads the order of delivery from that one list. A listener's action lets a
 * test change subscriptions, raise further events, throw or shut the module down in the middle of
 * a dispatch. Some tests also read the ReferencePool counters to check that the argument objects
 * went back to the pool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/events/event_common.h"
#include "kernel/events/ids/message_event_type.h"
#include "kernel_fixture.h"

namespace Zun {
namespace {

/// A subscriber whose handlers record what they saw and may run an extra action.
struct Listener {
  std::string name;
  // Borrowed from the fixture, whose list outlives the listeners local to a test body.
  std::vector<std::string>* seen;
  std::function<void(TEventArgs&)> action;
  void onEvent(TEventArgs& e) {
    seen->push_back(name + ":" + e.Id());
    if (action) action(e);
  }
  // Binds the address of this listener, so it must not move or die while it is subscribed. Each
  // call builds a new handler that equals the earlier ones from the same listener, which is why
  // Off and Check can be given a fresh one.
  TEventHandler handler() { return TEventHandler::Bind(this, &Listener::onEvent); }
};

class EventsTest : public Testing::KernelTest {
 protected:
  IEventCommon& events() { return *zun::events(); }
  // Ticks the event module alone, with no elapsed time, so no other module takes part.
  void Drain() { ModuleEntry::GetModuleInternal<EventCommon>()->Update(0, 0); }
  Listener Make(const std::string& name) { return Listener{name, &seen, nullptr}; }
  std::vector<std::string> seen;
};

TEST_F(EventsTest, QueuedEventsWaitForTheTickImmediateOnesRunAtOnce) {
  Listener a = Make("a");
  events().On("x", a.handler());
  events().Event("x");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(events().iEventCount(), 1);
  // The immediate event overtakes the one queued before it, which stays in the queue until Drain.
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x"}));
  Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "a:x"}));
  EXPECT_EQ(events().iEventCount(), 0);
}

TEST_F(EventsTest, APairIsSubscribedOnceAndFoundByEquality) {
  Listener a = Make("a");
  events().On("x", a.handler());
  // The second On finds an equal handler under the same id and adds nothing, so one Off is enough
  // to bring both counts to 0.
  events().On("x", a.handler());
  EXPECT_EQ(events().Count("x"), 1);
  EXPECT_TRUE(events().Check("x", a.handler()));
  EXPECT_EQ(events().iEventHandlerCount(), 1);
  events().Off("x", a.handler());
  EXPECT_EQ(events().Count("x"), 0);
  EXPECT_EQ(events().iEventHandlerCount(), 0);
}

TEST_F(EventsTest, OneHandlerHoldsTargetsOfSeveralObjects) {
  Listener a = Make("a"), b = Make("b"), c = Make("c");
  TEventHandler several = a.handler();
  several += b.handler();
  several += c.handler();
  EXPECT_EQ(several.TargetCount(), 3u);
  events().On("x", several);
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "b:x", "c:x"})) << "in the order they were added";

  struct Case {
    const char* name;
    std::vector<Listener*> removed;
    std::vector<std::string> left;
  } cases[] = {
      {"a middle target", {&b}, {"a:x", "c:x"}},
      {"a run of two", {&a, &b}, {"c:x"}},
      {"a run out of order", {&b, &a}, {"a:x", "b:x", "c:x"}},
      {"a target it does not hold", {&a, &a}, {"a:x", "b:x", "c:x"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Works on a copy, so each case starts from a, b, c and several is still whole for the
    // comparison after the loop.
    TEventHandler h = several;
    TEventHandler gone = k.removed[0]->handler();
    for (size_t i = 1; i < k.removed.size(); ++i) gone += k.removed[i]->handler();
    // Subtraction takes out targets only where they form an unbroken run in the same order.
    // Removing a, b from a, b, c leaves c, while b, a occurs nowhere in that order and so leaves
    // all three in place.
    h -= gone;
    seen.clear();
    std::unique_ptr<TEventArgs> e = TEventArgs::CreateAndID("x");
    h(*e);
    EXPECT_EQ(seen, k.left);
  }
  TEventHandler same = a.handler();
  same += b.handler();
  same += c.handler();
  EXPECT_TRUE(same == several) << "equal targets in the same order";
  // The combined handler counts as one subscription, so an equal one built separately removes all
  // three targets at once.
  events().Off("x", same);
  EXPECT_EQ(events().Count("x"), 0);
}

TEST_F(EventsTest, HandlersRunInSubscriptionOrder) {
  Listener a = Make("a"), b = Make("b"), c = Make("c");
  for (Listener* l : {&a, &b, &c}) events().On("x", l->handler());
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "b:x", "c:x"}));
}

TEST_F(EventsTest, AHandlerRemovedBeforeItsTurnDoesNotRun) {
  Listener a = Make("a"), b = Make("b"), c = Make("c");
  // b is next in line when a removes it. The dispatch has to pass over b and still reach c.
  a.action = [&](TEventArgs&) { events().Off("x", b.handler()); };
  for (Listener* l : {&a, &b, &c}) events().On("x", l->handler());
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "c:x"}));
}

TEST_F(EventsTest, AHandlerRemovingItselfAndTheRestEndsTheDispatch) {
  Listener a = Make("a"), b = Make("b");
  // The running handler takes itself out as well as its successor, so the dispatch must cope with
  // losing both the current entry and the next one.
  a.action = [&](TEventArgs&) {
    events().Off("x", a.handler());
    events().Off("x", b.handler());
  };
  events().On("x", a.handler());
  events().On("x", b.handler());
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x"}));
  EXPECT_EQ(events().Count("x"), 0);
}

// Whether a new handler joins the running dispatch depends on what follows the adder. When a adds
// n, b is still to come and n is reached after it; when b adds n, nothing follows b and the
// dispatch ends, so n first runs at the next event.
TEST_F(EventsTest, AHandlerAddedDuringDispatchRunsOnlyWhenTheAdderIsNotLast) {
  struct Case {
    bool adderIsLast;
    std::vector<std::string> firstDispatch;
  };
  const Case cases[] = {
      {false, {"a:x", "b:x", "n:x"}},
      {true, {"a:x", "b:x"}},
  };
  for (const Case& c : cases) {
    // Drops the subscriptions of the previous case, which are bound to listeners that no longer
    // exist.
    ModuleEntry::Shutdown();
    seen.clear();
    Listener a = Make("a"), b = Make("b"), n = Make("n");
    Listener& adder = c.adderIsLast ? b : a;
    adder.action = [&](TEventArgs&) { events().On("x", n.handler()); };
    events().On("x", a.handler());
    events().On("x", b.handler());
    events().EventNow("x");
    EXPECT_EQ(seen, c.firstDispatch) << "adder is last: " << c.adderIsLast;
    seen.clear();
    // With the action gone, the second dispatch changes no subscriptions and shows the settled
    // order, the same for both cases.
    adder.action = nullptr;
    events().EventNow("x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "b:x", "n:x"}));
  }
}

TEST_F(EventsTest, NestedEventNowCompletesBeforeTheOuterDispatchGoesOn) {
  Listener a = Make("a"), b = Make("b"), inner = Make("i");
  a.action = [&](TEventArgs& e) {
    // The inner dispatch runs to its end inside a's handler, so i is recorded before b gets its
    // turn at "outer".
    if (e.Id() == "outer") events().EventNow("inner");
  };
  events().On("outer", a.handler());
  events().On("outer", b.handler());
  events().On("inner", inner.handler());
  events().EventNow("outer");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:outer", "i:inner", "b:outer"}));
}

TEST_F(EventsTest, EventsQueuedInsideAHandlerAreDeliveredInTheSameDrainAfterTheEarlierOnes) {
  Listener a = Make("a");
  a.action = [&](TEventArgs& e) {
    // Goes to the back of the queue, behind "second". The drain goes on until the queue is empty,
    // so a single tick delivers all three and the count ends at 0.
    if (e.Id() == "first") events().Event("third");
  };
  for (const char* id : {"first", "second", "third"}) events().On(id, a.handler());
  events().Event("first");
  events().Event("second");
  Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:first", "a:second", "a:third"}));
  EXPECT_EQ(events().iEventCount(), 0);
}

TEST_F(EventsTest, ArgumentsAreClearedAndReusedAfterDispatchWithOrWithoutHandlers) {
  TEventArgs* seenArgs = nullptr;
  Listener a = Make("a");
  // Keeps only the address, because the arguments are released once the dispatch ends. The test
  // compares this pointer later and does not read through it.
  a.action = [&](TEventArgs& e) { seenArgs = &e; };
  events().On("x", a.handler());
  events().EventNow("x", 1, "two");
  ASSERT_NE(seenArgs, nullptr);
  EXPECT_EQ(ReferencePool::Info<TEventArgs>().UnusedReferenceCount, 1);
  std::unique_ptr<TEventArgs> again = TEventArgs::Create();
  // The pool hands out the very object the handler saw, so anything left in it would leak into the
  // next event. That is why the id and payloads must be empty here.
  EXPECT_EQ(again.get(), seenArgs);
  EXPECT_EQ(again->Id(), "");
  EXPECT_TRUE(again->GetOneData().empty());
  EXPECT_TRUE(again->GetTwoData().empty());
  // Must go back by hand, or the check for zero objects in use further down would count this one.
  ReferencePool::Release(std::move(again));
  // No handler and no default handler: dropped silently, the arguments still go back.
  events().EventNow("nobody", 5);
  events().Event("nobody");
  Drain();
  EXPECT_EQ(ReferencePool::Info<TEventArgs>().UsingReferenceCount, 0);
  EXPECT_TRUE(Lines("nobody").empty());
}

TEST_F(EventsTest, TheDefaultHandlerTakesEventsWithoutHandlers) {
  Listener d = Make("default");
  events().SetDefaultHandler(d.handler());
  // The same call without a default handler drops the event silently, as the "nobody" case shows.
  events().EventNow("lonely");
  EXPECT_EQ(seen, (std::vector<std::string>{"default:lonely"}));
}

TEST_F(EventsTest, AThrowingHandlerLeaksNothingAndTheQueueWaitsForTheNextTick) {
  Listener a = Make("a"), b = Make("b"), c = Make("c");
  a.action = [](TEventArgs& e) {
    if (e.Id() == "boom") throw std::runtime_error("handler failed");
  };
  events().On("boom", a.handler());
  events().On("boom", b.handler());
  events().On("later", c.handler());
  EXPECT_THROW(events().EventNow("boom"), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:boom"}));
  events().Event("boom");
  events().Event("later");
  // The exception leaves Update at the throwing event. "boom" is already out of the queue, while
  // "later" stays for the next tick, hence the count of 1.
  EXPECT_THROW(Drain(), std::runtime_error);
  EXPECT_EQ(events().iEventCount(), 1);
  ReferenceCollectionInfo args = ReferencePool::Info<TEventArgs>();
  EXPECT_EQ(args.UsingReferenceCount, 1);  // only the one still queued
  // The dispatch state is clean: a later dispatch of the same id runs every handler.
  a.action = nullptr;
  seen.clear();
  // Delivers the "later" left over from the failed tick, which is why c comes first in the list
  // below.
  Drain();
  events().EventNow("boom");
  EXPECT_EQ(seen, (std::vector<std::string>{"c:later", "a:boom", "b:boom"}));
  EXPECT_EQ(ReferencePool::Info<TEventArgs>().UsingReferenceCount, 0);
}

TEST_F(EventsTest, EmptyIdsAreReportedAndNothingIsRaised) {
  Listener a = Make("a");
  events().On("", a.handler());
  events().Event("");
  events().EventNow("");
  // An id can also be missing from a ready-made argument object. The module has taken over that
  // object by then and must release it although nothing is raised, as the final counter checks.
  events().Event(TEventArgs::Create());
  events().EventNow(TEventArgs::Create());
  Drain();
  EXPECT_TRUE(seen.empty());
  // The queueing call reports itself as Fire. The two texts for argument objects also differ in
  // spacing, two blanks before TEventArgs for Fire and three for EventNow, so keep them as they
  // are.
  for (const char* text : {"[zun.error] zun.events.Fire Param id IsNullOrEmpty",
                           "[zun.error] zun.events.EventNow Param id IsNullOrEmpty",
                           "[zun.error] zun.events.Fire GameEventArgs Id IsNullOrEmpty  TEventArgs Name:Zun.TEventArgs",
                           "[zun.error] zun.events.EventNow GameEventArgs Id IsNullOrEmpty   TEventArgs Name:Zun.TEventArgs"})
    EXPECT_TRUE(Logged(kiosa::LogType::Error, text)) << text;
  EXPECT_EQ(ReferencePool::Info<TEventArgs>().UsingReferenceCount, 0);
}

TEST_F(EventsTest, InvalidHandlersAndArgumentsRaise) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  // An empty handler or a null argument pointer raises an exception, unlike an empty id, which is
  // only logged.
  const Case cases[] = {
      {[&] { events().On("x", TEventHandler()); }, "Event handler is invalid."},
      {[&] { events().Off("x", TEventHandler()); }, "Event handler is invalid."},
      {[&] { events().Check("x", TEventHandler()); }, "Event handler is invalid."},
      {[&] { events().Event(std::unique_ptr<TEventArgs>()); }, "Event is invalid."},
      {[&] { events().EventNow(std::unique_ptr<TEventArgs>()); }, "Event is invalid."},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached only when the call raised nothing; the expected message then tells which check did
      // not fire.
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(EventsTest, UnsubscribingAnAbsentPairIsADevLineOnly) {
  Listener a = Make("a");
  // ShutDownFramework sets this switch to false, so a test that expects a dev line has to turn it
  // on itself.
  DevLogSwitch::Set(true);
  events().Off("ghost", a.handler());
  EXPECT_TRUE(Logged(kiosa::LogType::Log,
                     "<color=#0064FF>[zun.dev] Unsubscribe Event 'ghost' not exists specified handler.</color>"));
}

TEST_F(EventsTest, HandlersAreIdentifiedByTargetAndMethodOrByKey) {
  Listener a = Make("a"), b = Make("b");
  struct Case {
    TEventHandler x, y;
    bool equal;
  };
  // One lambda serves all the keyed rows, because a lambda cannot be compared. Only the target
  // address and the key decide: the same function under "k" and "j" gives two different handlers.
  auto fn = [](TEventArgs&) {};
  const Case cases[] = {
      {a.handler(), a.handler(), true},
      {a.handler(), b.handler(), false},
      {TEventHandler::Keyed(&a, "k", fn), TEventHandler::Keyed(&a, "k", fn), true},
      {TEventHandler::Keyed(&a, "k", fn), TEventHandler::Keyed(&a, "j", fn), false},
      {TEventHandler::Keyed(&a, "k", fn), TEventHandler::Keyed(&b, "k", fn), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.x == c.y, c.equal);
}

TEST_F(EventsTest, MessageIdsAndEventIdsShareThePool) {
  Listener a = Make("a");
  Events::MessageEventType messages;
  events().On(messages.Google_List_Change, a.handler());
  // Subscribed through the message id and raised through the event id: both hold the same text,
  // and the text alone picks the handlers.
  events().EventNow(events().EventType().Google_List_Change);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:Google_List_Change"}));
  // The text of an id can differ from the name of its member, so use the member and do not spell
  // the id out by hand.
  EXPECT_EQ(events().EventType().SDK_Init_Complete, "sdkInitComplete");
}

TEST_F(EventsTest, ShutdownFromAHandlerStopsTheDispatchAndForgetsEverything) {
  Listener a = Make("a"), b = Make("b");
  // Shuts down the event module itself while it is still dispatching. b must not run, and the
  // module must still answer the calls that follow.
  a.action = [&](TEventArgs&) { ModuleEntry::GetModuleInternal<EventCommon>()->Shutdown(); };
  events().On("x", a.handler());
  events().On("x", b.handler());
  events().Event("queued");
  events().EventNow("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x"}));
  // The event still in the queue is thrown away undelivered, yet its arguments go back to the
  // pool, as the last check of this test shows.
  EXPECT_EQ(events().iEventCount(), 0);
  EXPECT_EQ(events().Count("x"), 0);
  events().On("x", a.handler());  // a shut-down module ignores further use
  EXPECT_EQ(ReferencePool::Info<TEventArgs>().UsingReferenceCount, 0);
}

}  // namespace
}  // namespace Zun
