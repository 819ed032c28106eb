#pragma once
// Small run-time checks and helpers of the framework: editor or test build, the framework's
// scene objects, version comparison.

#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/rt/class_info.h"
#include "kernel/base/type_name.h"

namespace Zun {

class TFunc {
 public:
  /// The application's version of a test build, which behaves as in the editor.
  static constexpr std::string_view kTestBuildVersion = "42.16.305";

  /// The program runs in the editor (the engine's application setting; true without a player).
  static bool IsEditor();
  /// IsEditor, or the application's version is the test-build version.
  static bool IsEditorAndVersion();

  /// A new framework scene object named `sName` ("C_" and the class's short name when empty)
  /// carrying a new T, its transform of kind TransformT (a UI node takes a rectangle): the
  /// manager's object survives scene changes, every other object is made a child of the
  /// manager's object.
  template <class T, class TransformT = kiosa::Transform>
  static T* DontDestroyCreate(std::string sName = {}) {
    const std::string shortName = ShortTypeName(FullTypeName<T>());
    if (sName.empty()) sName = "C_" + shortName;
    kiosa::SceneObject* object = CreateFrameworkObject<TransformT>(std::move(sName), shortName == "ZunManager");
    return object->addComponent<T>();
  }

  /// The same for a component class known at run time.
  static kiosa::Component& DontDestroyCreate(const kiosa::rt::ClassInfo& type, std::string sName = {});

  /// 1 when `curVer` is the greater dotted version, -1 when `nextVer` is, 0 when equal. Parts are
  /// compared as integers from the left, a missing or non-numeric part counting as 0; an empty
  /// text is the smallest version.
  static int VersionCompare(std::string_view curVer, std::string_view nextVer);
  /// No phone platform here: always false.
  static bool IsGreaterEqualVersion(std::string_view needVersion, int platform);
  /// No editor dialog here: logs the question and answers false.
  static bool DisplayDialog(std::string_view title, std::string_view message, std::string_view ok,
                            std::string_view cancel);

 private:
  template <class TransformT = kiosa::Transform>
  static kiosa::SceneObject* CreateFrameworkObject(std::string name, bool persistent) {
    kiosa::SceneObject* object =
        kiosa::SceneObject::create<TransformT>(std::move(name), persistent ? nullptr : ManagerObject());
    if (persistent) KeepAcrossScenes(*object);
    return object;
  }
  /// The manager's object; null without a manager.
  static kiosa::SceneObject* ManagerObject();
  static void KeepAcrossScenes(kiosa::SceneObject& object);
};

}  // namespace Zun
