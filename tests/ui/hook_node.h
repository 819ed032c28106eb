/*
 * Records the order in which hooks run, so that a test can compare it with the order it expects.
 * The overrides pass their own name to note(), which appends to one list shared by all objects;
 * nothing here empties that list, so a test clears NodeJournal() itself before relying on its
 * contents.
 */
#pragma once
// A node class that writes each of its hooks to a journal as "<object>:<hook>".

#include <string>
#include <vector>

#include "engine/rt/class_builder.h"
#include "ui/node/base_node.h"

namespace Zun::Testing {

inline std::vector<std::string>& NodeJournal() {
  static std::vector<std::string> lines;
  return lines;
}

class HookNode : public BaseNode {
 public:
  void ZunAwake() override { note("ZunAwake"); }
  void ZunOnEnable() override { note("ZunOnEnable"); }
  void ZunStart() override { note("ZunStart"); }
  void ZunOnDisable() override { note("ZunOnDisable"); }
  void ZunOnDestroy() override { note("ZunOnDestroy"); }

  static void Register(kiosa::rt::Registry& r) { r.add<HookNode>("Tests.HookNode").base<BaseNode>().component(); }

 protected:
  void zun_Awake() override {
    // The base goes first, so any hook it calls is journaled ahead of this line.
    BaseNode::zun_Awake();
    note("zun_Awake");
  }
  void zun_OnEnable() override { note("zun_OnEnable"); }
  void zun_Start() override { note("zun_Start"); }
  void zun_OnDisable() override { note("zun_OnDisable"); }
  void zun_OnDestroy() override {
    BaseNode::zun_OnDestroy();
    note("zun_OnDestroy");
  }
  void update() override { note("update"); }

 private:
  void note(const char* hook) const { NodeJournal().push_back(gameObject().name() + ":" + hook); }
};

}  // namespace Zun::Testing
