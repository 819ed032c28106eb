/*
 * Prepares what content tests share: a registry filled with engine, resource and test classes, the
 * "rect" transform kind, and a journal of lifecycle lines. The fixture constructor does the setup
 * before a test body runs, and its destructor takes the transform kinds away again. Score and its
 * siblings append to the journal as their lifecycle methods run, so a test can compare the order
 * and content of the lines.
 */
#include "tests/engine/resources/test_types.h"

#include <stdexcept>

#include "engine/resources/json_document.h"
#include "engine/resources/register_types.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/class_builder.h"

namespace kiosa::test {

// The list is built on the first call and then lives as long as the process, so lines would carry
// over between tests if the fixture did not clear it.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Records what is already in place when awake runs, so the line also proves wiring order. An
// object "Hero" with two children and a disabled target "Gem" gives "Hero:awake children=2
// target=Gem(inactive)"; a null target leaves the last part out.
void Score::awake() {
  std::string line = gameObject().name() + ":awake children=" + std::to_string(gameObject().childCount());
  if (SceneObject* t = target.get()) line += " target=" + t->name() + (t->activeInHierarchy() ? "(active)" : "(inactive)");
  journal().push_back(line);
}

// The transform kinds live outside the fixture's registry, so they are reset before "rect" is
// added again for this test.
RegisteredContentTest::RegisteredContentTest() {
  resetTransformKinds();
  registerTestTypes(registry);
  resources.setRegistry(registry);
  journal().clear();
}

// Removes "rect" so that later tests in the same process do not find it.
RegisteredContentTest::~RegisteredContentTest() { resetTransformKinds(); }

void registerTestTypes(rt::Registry& r) {
  rt::registerTypes(r);
  registerResourceTypes(r);
  r.add<Score::Stage>("Test.Score.Stage")
      .constructible()
      .field("level", &Score::Stage::level)
      .field("icon", &Score::Stage::icon)
      .field("holder", &Score::Stage::holder);
  // shownCount is given a getter alone, so it can be read but not set: points of 3 shows as 6. The
  // field hidden is flagged NonPublic although the C++ member is public, which lets tests exercise
  // that flag.
  r.add<Score>("Test.Score")
      .base<Behaviour>()
      .component()
      .field("points", &Score::points)
      .field("speed", &Score::speed)
      .field("label", &Score::label)
      .field("offset", &Score::offset)
      .field("steps", &Score::steps)
      .field("tint", &Score::tint)
      .field("target", &Score::target)
      .field("anchor", &Score::anchor)
      .field("buddy", &Score::buddy)
      .field("icon", &Score::icon)
      .field("spawn", &Score::spawn)
      .field("targets", &Score::targets)
      .field("buddies", &Score::buddies)
      .field("icons", &Score::icons)
      .field("stages", &Score::stages)
      .field("hidden", &Score::hidden, rt::NonPublic)
      .property("shownCount", &Score::shownCount);
  r.add<Label>("Test.Label").base<Behaviour>().component().field("text", &Label::text);
  r.add<Marker>("Test.Marker").base<Component>().component().field("value", &Marker::value);
  r.add<Shape>("Test.Shape").base<Behaviour>().component().abstract();
  r.add<GameConfig>("Test.GameConfig")
      .constructible()
      .field("sUIGroup", &GameConfig::sUIGroup)
      .field("iClickInterval", &GameConfig::iClickInterval)
      .field("bDevMode", &GameConfig::bDevMode)
      .field("list_debug_content", &GameConfig::list_debug_content);
  // The first function reads a "rect" from JSON and the second copies one transform to another.
  // Both use static_cast without a check, so they must be given Rectish objects.
  transformKinds().add<Rectish>(
      "rect",
      [](Transform& t, const Json& j) {
        // The array has no values until readNumbers fills it, and any failure throws before it is
        // used. The conditions run left to right, so "size" is looked up only in an object that
        // contains it.
        float size[2];
        if (!j.is_object() || !j.contains("size") || !readNumbers(j["size"], size))
          throw std::runtime_error("'rect' needs \"size\": [w, h]");
        static_cast<Rectish&>(t).size = {size[0], size[1]};
      },
      [](const Transform& from, Transform& to) {
        static_cast<Rectish&>(to).size = static_cast<const Rectish&>(from).size;
      });
}

}  // namespace kiosa::test
