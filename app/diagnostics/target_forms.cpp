// The target forms word:ARGS of input scripts and --tap: one TargetForms::add line per form,
// naming its resolver (see input_target.h).

#include "app/diagnostics/cell_target.h"
#include "app/diagnostics/input_target.h"

void registerTargetForms() {
  // The layers above the window module add their forms here.
  TargetForms::add("cell", &resolveCellTarget);
}
