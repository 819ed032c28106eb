#pragma once
// The prize wheel module's interface (zun::module::dialTurn()).

namespace Zun {

class IModuleDialTurnCore {
 public:
  virtual ~IModuleDialTurnCore() = default;
};

}  // namespace Zun
