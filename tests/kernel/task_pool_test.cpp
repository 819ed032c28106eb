/*
 * Drives TaskPool with scripted agents and checks how it queues, starts, updates and releases
 * tasks. Tasks are acquired from ReferencePool, whose release counter shows when TaskPool has
 * given them back. Agents write their calls to a shared journal, and comparing it whole pins the
 * order of calls as well as their number. A tick serves the working agents before it offers
 * waiting tasks to free ones, so a task gets its first Update one tick after its Start.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kernel/pool/reference_pool.h"
#include "kernel/pool/task_pool.h"
#include "raised_message.h"

namespace Zun::tasktest {

using Testing::RaisedMessage;

class TestTask final : public TaskBase {
 public:
  // The task comes from the reference pool so that its later release is counted there. Initialize
  // must follow Acquire, since it supplies the id, tag, priority and user data that the tests look
  // up.
  static std::unique_ptr<TestTask> Create(int id, int priority = 0, std::string_view tag = "") {
    std::unique_ptr<TestTask> task = ReferencePool::Acquire<TestTask>();
    task->Initialize(id, tag, priority, std::string("data ") + std::to_string(id));
    return task;
  }
  std::string Description() const override { return "task " + std::to_string(SerialId()); }
};

using Journal = std::vector<std::string>;

/// An agent that answers Start from a script (CanResume once the script runs out) and, when
/// asked to, finishes its task during its next Update.
class ScriptedAgent final : public ITaskAgent<TestTask> {
 public:
  ScriptedAgent(std::string name, Journal& journal, std::deque<StartTaskStatus> answers = {})
      : name_(std::move(name)), journal_(journal), answers_(std::move(answers)) {}

  TestTask* Task() const override { return task_; }
  void Initialize() override { journal_.push_back(name_ + " init"); }
  // Needs a current task, so it may run only between Start and Reset. SetDone merely marks the
  // task; the pool collects it on a later tick.
  void Update(float, float) override {
    journal_.push_back(name_ + " update " + std::to_string(task_->SerialId()));
    if (finishOnUpdate_) task_->SetDone(true);
  }
  void Shutdown() override { journal_.push_back(name_ + " shutdown"); }
  StartTaskStatus Start(TestTask* task) override {
    StartTaskStatus answer = StartTaskStatus::CanResume;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    journal_.push_back(name_ + " start " + std::to_string(task->SerialId()) + " " + Name(answer));
    // The task is stored whatever the answer is, even when the agent declines it. The pool
    // therefore has to call Reset after every answer that does not keep the agent working, and the
    // journals check for that.
    task_ = task;
    return answer;
  }
  void Reset() override {
    journal_.push_back(name_ + " reset");
    task_ = nullptr;
  }

  void FinishOnUpdate() { finishOnUpdate_ = true; }

 private:
  static std::string Name(StartTaskStatus s) {
    // Indexed by the enum's numeric value, so the order must match StartTaskStatus.
    const char* names[] = {"Done", "CanResume", "HasToWait", "UnknownError", "NeedOtherAgent"};
    return names[static_cast<int>(s)];
  }
  std::string name_;
  // A reference, so the journal has to outlive the agent.
  Journal& journal_;
  std::deque<StartTaskStatus> answers_;
  // Not owned: the pool keeps the task alive while the agent works on it.
  TestTask* task_ = nullptr;
  bool finishOnUpdate_ = false;
};

class TaskPoolTest : public ::testing::Test {
 protected:
  // The release counters are static and would otherwise carry over from an earlier test.
  void SetUp() override { ReferencePool::Reset(); }
  void TearDown() override {
    // The pool hands its remaining tasks back before the reference pool is reset. One test has
    // already shut the pool down by this point, so a second Shutdown must be harmless.
    pool_.Shutdown();
    ReferencePool::Reset();
  }

  /// Adds agents "A", "B", ... in order ("B" ends on top of the free stack).
  std::vector<ScriptedAgent*> AddAgents(std::vector<std::deque<StartTaskStatus>> scripts) {
    std::vector<ScriptedAgent*> agents;
    for (auto& script : scripts) {
      std::string name(1, static_cast<char>('A' + agents.size()));
      auto agent = std::make_unique<ScriptedAgent>(name, journal_, std::move(script));
      // The raw pointer lets a test steer the agent after ownership has moved to the pool. It is
      // valid until the pool shuts down.
      agents.push_back(agent.get());
      pool_.AddAgent(std::move(agent));
    }
    // Drops the "init" entries, so that the tests see only what happens after setup.
    journal_.clear();
    return agents;
  }
  std::vector<int> WaitingIds() const {
    std::vector<int> ids;
    for (const auto& task : pool_.WaitingListTasks()) ids.push_back(task->SerialId());
    return ids;
  }
  // Empties the journal while returning it, so each check covers only the calls since the previous
  // one.
  Journal TakeJournal() { return std::exchange(journal_, {}); }
  static int ReleasedTasks() { return ReferencePool::Info<TestTask>().ReleaseReferenceCount; }

  // Declared before pool_ and so destroyed after it, because the agents owned by the pool refer to
  // it.
  Journal journal_;
  TaskPool<TestTask> pool_;
};

TEST_F(TaskPoolTest, WaitingTasksAreOrderedByPriorityThenArrival) {
  struct Case {
    std::vector<int> priorities;  // of tasks 1, 2, ...
    std::vector<int> order;
  };
  // In the first case tasks 2 and 4 share priority 5 and keep their arrival order, then 1 and 3
  // follow with priority 0. A negative priority sorts behind 0.
  const Case cases[] = {
      {{0, 5, 0, 5}, {2, 4, 1, 3}},
      {{1, 2, 3}, {3, 2, 1}},
      {{3, 3, 3}, {1, 2, 3}},
      {{-1, 0, -1, 7}, {4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    // A pool without agents leaves its tasks waiting, so the order can be read directly.
    TaskPool<TestTask> pool;
    for (std::size_t i = 0; i < c.priorities.size(); ++i)
      pool.AddTask(TestTask::Create(static_cast<int>(i) + 1, c.priorities[i]));
    std::vector<int> ids;
    for (const auto& task : pool.WaitingListTasks()) ids.push_back(task->SerialId());
    EXPECT_EQ(ids, c.order);
  }
}

TEST_F(TaskPoolTest, HighestPriorityGoesToTheTopFreeAgentFirst) {
  AddAgents({{}, {}});
  pool_.AddTask(TestTask::Create(1, 0));
  pool_.AddTask(TestTask::Create(2, 5));
  pool_.AddTask(TestTask::Create(3, 1));
  pool_.Update(0.1f, 0.1f);
  // B is on top of the free stack and gets task 2 with priority 5. A gets task 3 with priority 1,
  // and nobody is left for task 1.
  EXPECT_EQ(TakeJournal(), (Journal{"B start 2 CanResume", "A start 3 CanResume"}));
  EXPECT_EQ(WaitingIds(), std::vector<int>{1});
  EXPECT_EQ(pool_.FreeAgentCount(), 0);
  EXPECT_EQ(pool_.WorkingAgentCount(), 2);
  pool_.Update(0.1f, 0.1f);  // no agent is free: task 1 waits
  EXPECT_EQ(TakeJournal(), (Journal{"B update 2", "A update 3"}));
}

TEST_F(TaskPoolTest, ATaskFinishedDuringUpdateIsCollectedOnTheNextTick) {
  auto agents = AddAgents({{}});
  agents[0]->FinishOnUpdate();
  pool_.AddTask(TestTask::Create(1));
  pool_.AddTask(TestTask::Create(2));
  pool_.Update(0, 0);
  pool_.Update(0, 0);  // task 1 becomes done during this update
  // A finished task can still be looked up as Done until the next tick collects it, and it is not
  // released before then.
  EXPECT_EQ(pool_.GetTaskInfo(1).Status(), TaskStatus::Done);
  EXPECT_EQ(ReleasedTasks(), 0);
  pool_.Update(0, 0);  // collected first, then task 2 starts on the freed agent
  EXPECT_EQ(TakeJournal(), (Journal{"A start 1 CanResume", "A update 1", "A reset", "A start 2 CanResume"}));
  EXPECT_EQ(ReleasedTasks(), 1);
  EXPECT_FALSE(pool_.GetTaskInfo(1).IsValid());
}

TEST_F(TaskPoolTest, AgentAnswersFromStart) {
  struct Case {
    StartTaskStatus answer;
    std::vector<int> waiting;  // after one tick, tasks 1 and 2 queued
    Journal journal;
    int released;
    int working;
  };
  const Case cases[] = {
      {StartTaskStatus::Done, {}, {"A start 1 Done", "A reset", "A start 2 CanResume"}, 1, 1},
      {StartTaskStatus::UnknownError, {}, {"A start 1 UnknownError", "A reset", "A start 2 CanResume"}, 1, 1},
      // The agent is free again at once and the next task is offered in the same tick.
      {StartTaskStatus::HasToWait, {1}, {"A start 1 HasToWait", "A reset", "A start 2 CanResume"}, 0, 1},
      {StartTaskStatus::CanResume, {2}, {"A start 1 CanResume"}, 0, 1},
      // No other agent is free: the asking agent is freed and the task stays; so does the next.
      {StartTaskStatus::NeedOtherAgent, {1}, {"A start 1 NeedOtherAgent", "A reset", "A start 2 CanResume"}, 0, 1},
  };
  for (const Case& c : cases) {
    TaskPool<TestTask> pool;
    // The script holds a single answer, so only task 1 meets the tested status. Task 2 gets the
    // default CanResume if the agent is free to take it.
    auto agent = std::make_unique<ScriptedAgent>("A", journal_, std::deque<StartTaskStatus>{c.answer});
    pool.AddAgent(std::move(agent));
    journal_.clear();
    pool.AddTask(TestTask::Create(1));
    pool.AddTask(TestTask::Create(2));
    // The counter runs on through all the cases, so each one compares only its own increase.
    int releasedBefore = ReleasedTasks();
    pool.Update(0, 0);
    std::vector<int> waiting;
    for (const auto& task : pool.WaitingListTasks()) waiting.push_back(task->SerialId());
    EXPECT_EQ(waiting, c.waiting) << static_cast<int>(c.answer);
    EXPECT_EQ(TakeJournal(), c.journal);
    EXPECT_EQ(ReleasedTasks() - releasedBefore, c.released);
    EXPECT_EQ(pool.WorkingAgentCount(), c.working);
    EXPECT_EQ(pool.TotalAgentCount(), 1);
  }
}

TEST_F(TaskPoolTest, AnAgentAskingForAnotherHandsTheTaskOn) {
  AddAgents({{StartTaskStatus::CanResume}, {StartTaskStatus::NeedOtherAgent}});
  pool_.AddTask(TestTask::Create(1));
  pool_.Update(0, 0);
  // B is reset only after A has accepted the task. Were B freed first, it would be back on top of
  // the free stack and could be offered the same task again.
  EXPECT_EQ(TakeJournal(), (Journal{"B start 1 NeedOtherAgent", "A start 1 CanResume", "B reset"}));
  EXPECT_TRUE(WaitingIds().empty());
  EXPECT_EQ(pool_.WorkingAgentCount(), 1);
  EXPECT_EQ(pool_.FreeAgentCount(), 1);
  pool_.Update(0, 0);
  EXPECT_EQ(TakeJournal(), (Journal{"A update 1"}));
}

TEST_F(TaskPoolTest, APausedPoolNeitherTicksNorStarts) {
  AddAgents({{}, {}});
  pool_.AddTask(TestTask::Create(1));
  pool_.Update(0, 0);
  // At this point B has a task to update and A is free for task 2, so a pause that stopped only
  // one of the two would show in the journal.
  pool_.AddTask(TestTask::Create(2));
  TakeJournal();
  pool_.SetPaused(true);
  pool_.Update(0, 0);
  EXPECT_TRUE(TakeJournal().empty());
  pool_.SetPaused(false);
  pool_.Update(0, 0);
  EXPECT_EQ(TakeJournal(), (Journal{"B update 1", "A start 2 CanResume"}));
}

TEST_F(TaskPoolTest, RemovingTasks) {
  AddAgents({{}, {}});
  pool_.AddTask(TestTask::Create(1, 0, "x"));
  pool_.AddTask(TestTask::Create(2, 0, "y"));
  pool_.Update(0, 0);  // 1 on B, 2 on A
  pool_.AddTask(TestTask::Create(3, 0, "x"));
  pool_.AddTask(TestTask::Create(4, 0, "y"));
  pool_.AddTask(TestTask::Create(5));
  TakeJournal();

  EXPECT_FALSE(pool_.RemoveTask(99));
  EXPECT_TRUE(pool_.RemoveTask(1));  // running: its agent is reset and freed
  // Task 3 is not started on the freed agent here: removal only frees it, and starting is left to
  // Update.
  EXPECT_EQ(TakeJournal(), (Journal{"B reset"}));
  EXPECT_EQ(pool_.FreeAgentCount(), 1);
  EXPECT_EQ(pool_.RemoveTasks("y"), 2);  // task 4 waiting, task 2 running
  EXPECT_EQ(TakeJournal(), (Journal{"A reset"}));
  EXPECT_EQ(WaitingIds(), (std::vector<int>{3, 5}));
  EXPECT_EQ(pool_.RemoveTasks(""), 1);  // the untagged task 5
  // Tasks 1, 2, 4 and 5 have been released, whether they were running or waiting. Task 3 is still
  // queued.
  EXPECT_EQ(ReleasedTasks(), 4);
}

TEST_F(TaskPoolTest, RemoveAllTasksCountsWaitingAndWorking) {
  AddAgents({{}, {}});
  for (int id = 1; id <= 5; ++id) pool_.AddTask(TestTask::Create(id));
  pool_.Update(0, 0);
  EXPECT_EQ(pool_.WaitingTaskCount(), 3);
  // Two running and three waiting tasks make 5, and both agents are free afterwards.
  EXPECT_EQ(pool_.RemoveAllTasks(), 5);
  EXPECT_EQ(pool_.FreeAgentCount(), 2);
  EXPECT_EQ(pool_.WaitingTaskCount(), 0);
  EXPECT_EQ(ReleasedTasks(), 5);
}

TEST_F(TaskPoolTest, SnapshotsListRunningTasksFirst) {
  AddAgents({{}});
  pool_.AddTask(TestTask::Create(1, 0, "t"));
  pool_.AddTask(TestTask::Create(2, 0, "t"));
  pool_.AddTask(TestTask::Create(3, 0, "u"));
  pool_.Update(0, 0);
  std::vector<TaskInfo> all = pool_.GetAllTaskInfos();
  ASSERT_EQ(all.size(), 3u);
  // The running task comes first and the waiting ones follow in queue order, so the indexes below
  // are fixed.
  EXPECT_EQ(all[0].SerialId(), 1);
  EXPECT_EQ(all[0].Status(), TaskStatus::Doing);
  EXPECT_EQ(all[1].Status(), TaskStatus::Todo);
  EXPECT_EQ(all[2].Description(), "task 3");
  EXPECT_EQ(all[2].UserData().as<std::string>(), "data 3");
  EXPECT_EQ(pool_.GetTaskInfos("t").size(), 2u);
  // An unknown id gives an invalid info instead of an error. Reading its fields is what raises, so
  // callers must check IsValid first.
  TaskInfo unknown = pool_.GetTaskInfo(42);
  EXPECT_FALSE(unknown.IsValid());
  EXPECT_EQ(RaisedMessage([&] { (void)unknown.SerialId(); }), "Data is invalid.");
  EXPECT_EQ(RaisedMessage([&] { (void)unknown.Status(); }), "Data is invalid.");
}

TEST_F(TaskPoolTest, ShutdownRemovesTasksThenShutsAgentsDown) {
  AddAgents({{}, {}});
  pool_.AddTask(TestTask::Create(1));
  pool_.AddTask(TestTask::Create(2));
  pool_.AddTask(TestTask::Create(3));
  pool_.Update(0, 0);
  TakeJournal();
  pool_.Shutdown();
  // Running tasks are removed in the order they started, so B is freed first and A ends on top of
  // the free stack. Agents are shut down from the top, hence A before B. Task 3 was still waiting,
  // so it leaves no entry but counts among the three releases.
  EXPECT_EQ(TakeJournal(), (Journal{"B reset", "A reset", "A shutdown", "B shutdown"}));
  EXPECT_EQ(pool_.TotalAgentCount(), 0);
  EXPECT_EQ(ReleasedTasks(), 3);
}

TEST_F(TaskPoolTest, AddAgentRejectsNone) {
  EXPECT_EQ(RaisedMessage([&] { pool_.AddAgent(nullptr); }), "Task agent is invalid.");
}

}  // namespace Zun::tasktest
