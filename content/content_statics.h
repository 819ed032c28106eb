#pragma once
// The one reset point of the content layer's process-wide state: the load tasks' serial, the
// names being loaded, the scene-input component classes, the language change subscribers and the
// audio nodes. For test fixtures and for a framework restart.

namespace Zun {

void ResetContentStatics();

}  // namespace Zun
