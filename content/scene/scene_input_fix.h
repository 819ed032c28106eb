#pragma once
// Only the active scene keeps a working UI event dispatcher and audio listener. The engine runs
// one UI event system per player and has no audio listener components, so by default there is
// nothing to fix; content whose scenes carry their own dispatcher, input-module and listener
// components names their registered classes here, and the fix then acts on them.

#include <string>

namespace Zun {

struct SceneInputClasses {
  std::string dispatcher;     // the UI event-dispatcher component
  std::string inputModule;    // the standard input-module component, added beside a dispatcher
  std::string audioListener;  // the audio-listener component
};

/// The classes the fix acts on; all empty by default.
const SceneInputClasses& SceneInputComponentClasses();
void SetSceneInputComponentClasses(SceneInputClasses classes);
void ResetSceneInputComponentClasses();

/// The fix: every dispatcher outside the active scene (by scene name) is disabled; of those in
/// the active scene the last one found stays in use, else an object "EventSystem" is made in the
/// active scene; the one in use gets a dispatcher and an input module if it lacks them. Every
/// audio listener outside the active scene is disabled. Nothing is enabled again.
void FixSceneInput();

}  // namespace Zun
