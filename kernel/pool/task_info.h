#pragma once
// Task states, agents' answers, and the snapshot of one task.

#include <cstdint>
#include <string>

#include "engine/rt/value.h"

namespace Zun {

enum class TaskStatus : uint8_t { Todo = 0, Doing = 1, Done = 2 };

/// An agent's answer to a task it is handed.
enum class StartTaskStatus : uint8_t {
  Done = 0,            // finished at once
  CanResume = 1,       // the agent keeps it and works on it over the next ticks
  HasToWait = 2,       // cannot start now: it stays queued
  UnknownError = 3,    // failed: dropped
  NeedOtherAgent = 4,  // try another free agent
};

/// A snapshot of one task. A default snapshot is invalid: every property but IsValid raises
/// "Data is invalid." on it.
class TaskInfo {
 public:
  TaskInfo() = default;
  TaskInfo(int serialId, std::string tag, int priority, kiosa::rt::Value userData, TaskStatus status,
           std::string description);

  bool IsValid() const { return m_IsValid; }
  int SerialId() const;
  const std::string& Tag() const;
  int Priority() const;
  const kiosa::rt::Value& UserData() const;
  TaskStatus Status() const;
  const std::string& Description() const;

 private:
  void RequireValid() const;

  bool m_IsValid = false;
  int m_SerialId = 0;
  std::string m_Tag;
  int m_Priority = 0;
  kiosa::rt::Value m_UserData;
  TaskStatus m_Status = TaskStatus::Todo;
  std::string m_Description;
};

}  // namespace Zun
