#pragma once
// The Dev log level's switch, read at every Dev call. Reached as ZunManager::bDevLog(); it lives
// here so that logging works before the manager exists.

namespace Zun {

class DevLogSwitch {
 public:
  static bool On();
  static void Set(bool on);
};

}  // namespace Zun
