#pragma once
// The kernel's runtime fixture with the real service modules registered in place of the
// stand-ins, and the services' statics reset before and after each test.

#include "services/register_service_types.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {

class ServicesTest : public RuntimeTest {
 protected:
  void RegisterServices(kiosa::rt::Registry& r) override {
    registerServiceTypes(r);
  }
};

}  // namespace Zun::Testing
