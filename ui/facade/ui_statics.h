#pragma once
// The one reset point of the UI layer's process-wide state: the class member tables, the screen
// adaptation's cached values and the click mask's list (the button module is forgotten by its
// own shutdown). For test fixtures and for a framework restart.

namespace Zun {

void ResetUiStatics();

}  // namespace Zun
