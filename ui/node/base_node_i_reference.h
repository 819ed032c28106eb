#pragma once
// The root of the framework's node classes: the five engine notifications a script component
// receives (creation, enable, first frame, disable, destruction), all empty. BaseNode takes them
// over and seals them.

#include "engine/core/component.h"

namespace Zun {

class BaseNodeIReference : public kiosa::Behaviour {
 protected:
  void awake() override {}
  void onEnable() override {}
  void start() override {}
  void onDisable() override {}
  void onDestroy() override {}
};

}  // namespace Zun
