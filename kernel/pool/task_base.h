#pragma once
// A unit of work for a TaskPool: an id set by its creator, a grouping tag ("" for none), a
// priority (higher runs first) and opaque owner data. Tasks come from the reference pool; the
// task pool hands each one back when it is done, removed or failed.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rt/value.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class TaskBase : public IReference {
 public:
  static constexpr int DefaultPriority = 0;

  int SerialId() const { return iSerialId; }
  const std::string& Tag() const { return sTag; }
  int Priority() const { return iPriority; }
  const kiosa::rt::Value& UserData() const { return m_UserData; }
  bool Done() const { return m_Done; }
  void SetDone(bool done) { m_Done = done; }

  /// A text for snapshots; "" in the base.
  virtual std::string Description() const { return {}; }
  /// Every field back to 0, "", nothing and false.
  void Clear() override;

  void Initialize(int serialId, std::string_view tag, int priority, kiosa::rt::Value userData);

 private:
  int iSerialId = 0;
  std::string sTag;
  int iPriority = DefaultPriority;
  kiosa::rt::Value m_UserData;
  bool m_Done = false;
};

}  // namespace Zun
