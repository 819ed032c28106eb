// Behaviours are walked only for the per-frame messages they handle. Leaving a walk must not
// disturb the order of the others, nor skip the entry after it, nor outlive a disable/enable.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa::test {
namespace {

using Journal = std::vector<std::string>;

/// Records the per-frame messages its subclass handles.
class Recorder : public Behaviour {
 public:
  Recorder(Journal& journal, std::string label, int order) : journal_(journal), label_(std::move(label)), order_(order) {}
  int executionOrder() const override { return order_; }

 protected:
  void note(const char* what) { journal_.push_back(label_ + ":" + what); }
  Journal& journal() const { return journal_; }

 private:
  Journal& journal_;
  std::string label_;
  int order_;
};

class Idle : public Recorder {
  using Recorder::Recorder;
};
class UpdateOnly : public Recorder {
  using Recorder::Recorder;
  void update() override { note("update"); }
};
class LateOnly : public Recorder {
  using Recorder::Recorder;
  void lateUpdate() override { note("late"); }
};
class FixedOnly : public Recorder {
  using Recorder::Recorder;
  void fixedUpdate() override { note("fixed"); }
};
class Everything : public Recorder {
  using Recorder::Recorder;
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
};

class BehaviourPhases : public ::testing::Test {
 protected:
  template <class T>
  T* make(const std::string& label, int order = 0) {
    return SceneObject::create(label)->addComponent<T>(journal, label, order);
  }
  Journal frame() {
    player.step(0.02f);  // one fixed step a frame
    return std::exchange(journal, {});
  }
  Player player;
  Journal journal;
};

TEST_F(BehaviourPhases, EachMessageReachesItsHandlersInOrder) {
  make<Idle>("idle");
  make<UpdateOnly>("u");
  make<Everything>("all");
  make<LateOnly>("l");
  make<FixedOnly>("f");
  make<UpdateOnly>("first", -5);
  const Journal want{"all:fixed", "f:fixed", "first:update", "u:update", "all:update", "all:late", "l:late"};
  EXPECT_EQ(frame(), want);
  EXPECT_EQ(frame(), want) << "after the walks dropped what does nothing";
}

TEST_F(BehaviourPhases, LeavingAWalkKeepsTheNextEntry) {
  // Each idle behaviour leaves the update walk while it runs; the one right after it still runs.
  for (int i = 0; i < 3; ++i) {
    make<Idle>("idle" + std::to_string(i));
    make<UpdateOnly>("u" + std::to_string(i));
  }
  const Journal want{"u0:update", "u1:update", "u2:update"};
  EXPECT_EQ(frame(), want);
  EXPECT_EQ(frame(), want);
}

TEST_F(BehaviourPhases, DisableAndEnableKeepWhatIsHandled) {
  UpdateOnly* u = make<UpdateOnly>("u");
  make<Everything>("all");
  frame();
  u->setEnabled(false);
  EXPECT_EQ(frame(), (Journal{"all:fixed", "all:update", "all:late"}));
  u->setEnabled(true);
  EXPECT_EQ(frame(), (Journal{"all:fixed", "u:update", "all:update", "all:late"}));
  u->gameObject().setActive(false);
  u->gameObject().setActive(true);
  EXPECT_EQ(frame(), (Journal{"all:fixed", "u:update", "all:update", "all:late"}));
}

TEST_F(BehaviourPhases, MadeDuringAWalkJoinsEveryWalkItHandles) {
  // Made inside an update: it starts next frame and then gets each message it handles.
  class Maker : public Recorder {
   public:
    using Recorder::Recorder;
    LateOnly* made = nullptr;

   private:
    void update() override {
      if (!made) made = SceneObject::create("made")->addComponent<LateOnly>(journal(), "made", 0);
    }
  };
  Maker* maker = make<Maker>("maker");
  EXPECT_EQ(frame(), Journal{});
  EXPECT_EQ(frame(), (Journal{"made:late"}));
  maker->made->setEnabled(false);
  maker->made->setEnabled(true);
  EXPECT_EQ(frame(), (Journal{"made:late"}));
}

TEST_F(BehaviourPhases, LeavingFromInsideItsOwnMessageSparesTheOthers) {
  // It switches itself off and on inside its update, and the next behaviour off: it keeps its
  // update, once a frame, and the one it switched off is not walked.
  class Toggler : public Recorder {
   public:
    using Recorder::Recorder;
    Behaviour* next = nullptr;

   private:
    void update() override {
      note("update");
      if (next) next->setEnabled(false);
      setEnabled(false);
      setEnabled(true);
    }
  };
  make<UpdateOnly>("before");
  auto* toggler = make<Toggler>("t");
  UpdateOnly* after = make<UpdateOnly>("after");
  toggler->next = after;
  EXPECT_EQ(frame(), (Journal{"before:update", "t:update"}));
  EXPECT_EQ(frame(), (Journal{"before:update", "t:update"}));
  toggler->next = nullptr;
  after->setEnabled(true);
  EXPECT_EQ(frame(), (Journal{"before:update", "t:update", "after:update"}));
}

TEST_F(BehaviourPhases, AResumedUpdateComesBackAtItsPlace) {
  // It leaves the update walk while asleep; woken, it is walked again between the same neighbours,
  // from the next walk when it is woken inside one, and once however often it is woken.
  class Sleeper : public Recorder {
   public:
    using Recorder::Recorder;
    bool awake = false;
    void wake() {
      awake = true;
      Player::current().behaviours().resume(this, BehaviourPhase::Update);
    }

   private:
    void update() override {
      if (!awake) return Behaviour::update();
      note("update");
    }
  };
  class Waker : public Recorder {
   public:
    using Recorder::Recorder;
    Sleeper* sleeper = nullptr;

   private:
    void update() override {
      note("update");
      if (sleeper && !sleeper->awake) {
        sleeper->wake();
        sleeper->wake();
      }
    }
  };
  for (const bool insideAWalk : {false, true}) {
    SCOPED_TRACE(insideAWalk ? "woken inside the walk" : "woken between frames");
    auto* waker = make<Waker>("waker");
    auto* sleeper = make<Sleeper>("s");
    auto* after = make<UpdateOnly>("after");
    const Journal asleep{"waker:update", "after:update"};
    const Journal awake{"waker:update", "s:update", "after:update"};
    EXPECT_EQ(frame(), asleep);
    EXPECT_EQ(frame(), asleep);
    if (insideAWalk)
      waker->sleeper = sleeper;
    else
      sleeper->wake();
    EXPECT_EQ(frame(), insideAWalk ? asleep : awake);
    EXPECT_EQ(frame(), awake);
    sleeper->setEnabled(false);
    sleeper->setEnabled(true);
    EXPECT_EQ(frame(), awake) << "an enable keeps it";
    for (Behaviour* b : std::initializer_list<Behaviour*>{waker, sleeper, after}) destroy(&b->gameObject());
    frame();
  }
}

}  // namespace
}  // namespace kiosa::test
