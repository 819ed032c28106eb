#pragma once
// The kernel fixture (player, registry, log capture) stepped in sixteenths of a second (exact in
// floats), and a behaviour to run routines on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/kernel/kernel_fixture.h"

namespace Zun::Testing {

inline constexpr float kFrame = 1.0f / 16;

/// Runs routines and nothing else.
class RoutineHost : public kiosa::Behaviour {};

inline void ExpectVec(kiosa::Vec3 actual, kiosa::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public KernelTest {
 protected:

  kiosa::SceneObject* Node(const std::string& name = "node", kiosa::SceneObject* parent = nullptr) {
    return kiosa::SceneObject::create<kiosa::ui::RectTransform>(name, parent);
  }
  RoutineHost& Host(kiosa::SceneObject* node) { return *node->addComponent<RoutineHost>(); }
  /// Whole frames covering `seconds`.
  void Advance(float seconds) { player.run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  int Exceptions() const {
    int n = 0;
    for (const CapturedLine& l : lines) n += l.type == kiosa::LogType::Exception;
    return n;
  }
};

}  // namespace Zun::Testing
