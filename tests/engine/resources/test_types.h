#pragma once
// Component and settings classes registered for the template, scene and settings tests.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "engine/resources/object_template.h"
#include "engine/rt/registry.h"
#include "tests/engine/resources/content_dir.h"

namespace kiosa::test {

/// Lifecycle lines written by the test components: "<object>:<message> <detail>".
std::vector<std::string>& journal();

class Score : public Behaviour {
 public:
  int points = 0;
  float speed = 1;
  std::string label;
  Vec3 offset{};
  std::vector<int> steps;
  Color tint{};
  Handle<SceneObject> target;
  Handle<Transform> anchor;
  Handle<Score> buddy;
  Handle<Sprite> icon;
  Handle<ObjectTemplate> spawn;
  std::vector<Handle<SceneObject>> targets;
  std::vector<Score*> buddies;
  std::vector<Handle<Sprite>> icons;
  struct Stage {
    int level = 0;
    Handle<Sprite> icon;
    Handle<SceneObject> holder;
  };
  std::vector<Stage> stages;
  int hidden = 0;  // registered as non-public
  int shownCount() const { return points * 2; }

 protected:
  void awake() override;
  void onEnable() override { journal().push_back(gameObject().name() + ":enable"); }
};

class Label : public Behaviour {
 public:
  std::string text;

 protected:
  void awake() override { journal().push_back(gameObject().name() + ":awake label=" + text); }
};

/// A plain component (not a behaviour).
class Marker : public Component {
 public:
  int value = 0;
};

/// An abstract component class.
class Shape : public Behaviour {
 public:
  virtual double area() const = 0;
};

/// A Transform subclass standing in for a UI rect transform.
class Rectish : public Transform {
 public:
  Vec2 size{};
};

/// A settings class.
struct GameConfig {
  std::string sUIGroup = "UI";
  int iClickInterval = 300;
  bool bDevMode = false;
  std::vector<std::string> list_debug_content{"debug_1"};
};

/// Registers the engine's and these classes, and the "rect" transform kind for Rectish.
void registerTestTypes(rt::Registry& r);

/// A content test whose Resources read and copy with a registry of the test classes.
class RegisteredContentTest : public ContentTest {
 protected:
  RegisteredContentTest();
  ~RegisteredContentTest() override;
  rt::Registry registry;
};

}  // namespace kiosa::test
