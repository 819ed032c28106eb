#pragma once
// Runs queued tasks on a fixed set of agents, driven by the owner's tick. Waiting tasks are kept
// highest priority first (equal priorities first in, first out); each tick collects finished
// tasks, ticks the working agents, then offers every waiting task once to the free agents.
// The pool owns its agents and its tasks; every task leaves it through the reference pool.

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/collections/linked_listed.h"
#include "kernel/pool/i_task_agent.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/pool/task_base.h"
#include "kernel/pool/task_info.h"

namespace Zun {

template <class T>
class TaskPool {
  static_assert(std::is_base_of_v<TaskBase, T>, "tasks derive from TaskBase");

 public:
  using Agent = ITaskAgent<T>;
  using TaskList = LinkedListed<std::unique_ptr<T>>;

  TaskPool() = default;
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;
  ~TaskPool() { RemoveAllTasks(); }

  /// While true, Update does nothing.
  bool Paused() const { return bPaused; }
  void SetPaused(bool paused) { bPaused = paused; }

  int TotalAgentCount() const { return FreeAgentCount() + WorkingAgentCount(); }
  int FreeAgentCount() const { return static_cast<int>(_freeAgents.size()); }
  int WorkingAgentCount() const { return _workingAgents.Count(); }
  int WaitingTaskCount() const { return _waitingTasks.Count(); }
  const TaskList& WaitingListTasks() const { return _waitingTasks; }

  /// Raises "Task agent is invalid." for none; otherwise initialises it and makes it free.
  void AddAgent(std::unique_ptr<Agent> agent) {
    if (!agent) throw Exception("Task agent is invalid.");
    agent->Initialize();
    _freeAgents.push_back(std::move(agent));
  }

  /// Queues behind the last waiting task of at least its priority (at the front when none).
  void AddTask(std::unique_ptr<T> task) {
    if (!task) throw Exception("Task is invalid.");
    for (TaskNode* node = _waitingTasks.Last(); node; node = node->Previous()) {
      if (node->Value()->Priority() >= task->Priority()) {
        _waitingTasks.AddAfter(node, std::move(task));
        return;
      }
    }
    _waitingTasks.AddFirst(std::move(task));
  }

  void Update(float elapseSeconds, float realElapseSeconds) {
    if (bPaused) return;
    RunningTasks(elapseSeconds, realElapseSeconds);
    WaitingTasks();
  }

  /// Removes every task, then shuts every agent down and drops it.
  void Shutdown() {
    RemoveAllTasks();
    while (!_freeAgents.empty()) {
      std::unique_ptr<Agent> agent = std::move(_freeAgents.back());
      _freeAgents.pop_back();
      agent->Shutdown();
    }
  }

  /// Removes the first task of that id, waiting or running.
  bool RemoveTask(int serialId) {
    for (TaskNode* node = _waitingTasks.First(); node; node = node->Next()) {
      if (node->Value()->SerialId() == serialId) {
        ReleaseTask(TakeWaiting(node));
        return true;
      }
    }
    for (WorkNode* node = _workingAgents.First(); node; node = node->Next()) {
      if (node->Value().task->SerialId() == serialId) {
        ReleaseTask(FreeWorking(node));
        return true;
      }
    }
    return false;
  }

  /// Removes every task with that tag; the number removed.
  int RemoveTasks(std::string_view tag) {
    int count = 0;
    for (TaskNode* node = _waitingTasks.First(); node;) {
      TaskNode* next = node->Next();
      if (node->Value()->Tag() == tag) {
        ReleaseTask(TakeWaiting(node));
        ++count;
      }
      node = next;
    }
    for (WorkNode* node = _workingAgents.First(); node;) {
      WorkNode* next = node->Next();
      if (node->Value().task->Tag() == tag) {
        ReleaseTask(FreeWorking(node));
        ++count;
      }
      node = next;
    }
    return count;
  }

  /// Removes every task; the number removed.
  int RemoveAllTasks() {
    int count = WaitingTaskCount() + WorkingAgentCount();
    while (TaskNode* node = _waitingTasks.First()) ReleaseTask(TakeWaiting(node));
    while (WorkNode* node = _workingAgents.First()) ReleaseTask(FreeWorking(node));
    return count;
  }

  /// The running tasks first (Done once flagged, else Doing), then the waiting ones (Todo);
  /// an invalid snapshot for an unknown id.
  TaskInfo GetTaskInfo(int serialId) const {
    for (const Working& w : _workingAgents)
      if (w.task->SerialId() == serialId) return Snapshot(*w.task, RunningStatus(*w.task));
    for (const std::unique_ptr<T>& task : _waitingTasks)
      if (task->SerialId() == serialId) return Snapshot(*task, TaskStatus::Todo);
    return TaskInfo();
  }
  void GetTaskInfos(std::string_view tag, std::vector<TaskInfo>& results) const {
    results.clear();
    for (const Working& w : _workingAgents)
      if (w.task->Tag() == tag) results.push_back(Snapshot(*w.task, RunningStatus(*w.task)));
    for (const std::unique_ptr<T>& task : _waitingTasks)
      if (task->Tag() == tag) results.push_back(Snapshot(*task, TaskStatus::Todo));
  }
  std::vector<TaskInfo> GetTaskInfos(std::string_view tag) const {
    std::vector<TaskInfo> results;
    GetTaskInfos(tag, results);
    return results;
  }
  void GetAllTaskInfos(std::vector<TaskInfo>& results) const {
    results.clear();
    for (const Working& w : _workingAgents) results.push_back(Snapshot(*w.task, RunningStatus(*w.task)));
    for (const std::unique_ptr<T>& task : _waitingTasks) results.push_back(Snapshot(*task, TaskStatus::Todo));
  }
  std::vector<TaskInfo> GetAllTaskInfos() const {
    std::vector<TaskInfo> results;
    GetAllTaskInfos(results);
    return results;
  }

 private:
  /// An agent at work and the task it holds.
  struct Working {
    std::unique_ptr<Agent> agent;
    std::unique_ptr<T> task;
  };
  using TaskNode = LinkedListNode<std::unique_ptr<T>>;
  using WorkNode = LinkedListNode<Working>;

  static TaskStatus RunningStatus(const T& task) { return task.Done() ? TaskStatus::Done : TaskStatus::Doing; }
  static TaskInfo Snapshot(const T& task, TaskStatus status) {
    return TaskInfo(task.SerialId(), task.Tag(), task.Priority(), task.UserData(), status, task.Description());
  }
  static void ReleaseTask(std::unique_ptr<T> task) {
    if (task) ReferencePool::Release(std::move(task));
  }

  std::unique_ptr<T> TakeWaiting(TaskNode* node) {
    std::unique_ptr<T> task = std::move(node->Value());
    _waitingTasks.Remove(node);
    return task;
  }
  /// Resets the agent, makes it free and unlinks it; the task it held (if any) is returned.
  std::unique_ptr<T> FreeWorking(WorkNode* node) {
    Working working = std::move(node->Value());
    _workingAgents.Remove(node);
    working.agent->Reset();
    _freeAgents.push_back(std::move(working.agent));
    return std::move(working.task);
  }

  void RunningTasks(float elapseSeconds, float realElapseSeconds) {
    for (WorkNode* node = _workingAgents.First(); node;) {
      WorkNode* next = node->Next();
      if (node->Value().task->Done())
        ReleaseTask(FreeWorking(node));
      else
        node->Value().agent->Update(elapseSeconds, realElapseSeconds);
      node = next;
    }
  }

  void WaitingTasks() {
    for (TaskNode* node = _waitingTasks.First(); node && !_freeAgents.empty();) {
      TaskNode* next = node->Next();
      StartOnAgent(node);
      node = next;
    }
  }

  /// Hands the task to free agents until one takes it, and applies that agent's answer.
  void StartOnAgent(TaskNode* taskNode) {
    auto [status, worker] = TryAgents(*taskNode->Value());
    switch (status) {
      case StartTaskStatus::CanResume:
        worker->Value().task = TakeWaiting(taskNode);
        break;
      case StartTaskStatus::Done:
      case StartTaskStatus::UnknownError:
        FreeWorking(worker);
        ReleaseTask(TakeWaiting(taskNode));
        break;
      case StartTaskStatus::HasToWait:
        FreeWorking(worker);
        break;
      case StartTaskStatus::NeedOtherAgent:
        break;
    }
  }

  /// Starts the task on the top free agent. An agent that asks for another one stays at work
  /// while the next free agent is tried, then is freed; the answer is the last agent's.
  std::pair<StartTaskStatus, WorkNode*> TryAgents(T& task) {
    std::unique_ptr<Agent> agent = std::move(_freeAgents.back());
    _freeAgents.pop_back();
    Agent* raw = agent.get();
    WorkNode* node = _workingAgents.AddLast(Working{std::move(agent), nullptr});
    StartTaskStatus status = raw->Start(&task);
    if (status != StartTaskStatus::NeedOtherAgent) return {status, node};
    std::pair<StartTaskStatus, WorkNode*> answer{StartTaskStatus::NeedOtherAgent, nullptr};
    if (!_freeAgents.empty()) answer = TryAgents(task);
    FreeWorking(node);
    return answer;
  }

  std::vector<std::unique_ptr<Agent>> _freeAgents;  // a stack: last in, first out
  LinkedListed<Working> _workingAgents;
  TaskList _waitingTasks;
  bool bPaused = false;
};

}  // namespace Zun
