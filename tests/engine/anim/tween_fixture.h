#pragma once
// A player stepped in sixteenths of a second (exact in floats), its tween manager and helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tween_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "tests/engine/core/probe.h"

namespace kiosa::test {

inline constexpr float kFrame = 1.0f / 16;

/// A component with an opacity, as UI components will have.
class AlphaProbe : public Component, public IAlphaTarget {
 public:
  float alpha() const override { return alpha_; }
  void setAlpha(float a) override { alpha_ = a; }

 private:
  float alpha_ = 1;
};

class TweenTest : public ::testing::Test {
 protected:
  /// Runs whole frames for `seconds` of unscaled time.
  void advance(float seconds) { player.run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  SceneObject* node(const std::string& name = "node") { return SceneObject::create(name); }
  Transform& tf(SceneObject* o) { return o->transform(); }
  std::function<void()> record(std::string entry) {
    return [this, entry] { journal.push_back(entry); };
  }

  Player player;
  TweenManager& tweens = TweenManager::of(player);
  Journal journal;
};

inline void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace kiosa::test
