/*
 * Resets the content layer's shared static state by calling each owner's own reset in turn, so a
 * new static needs its own call here.
 */
#include "content/content_statics.h"

#include "content/audio/audio_node.h"
#include "content/language/language_common.h"
#include "content/load/load_common_agent.h"
#include "content/load/load_tasks.h"
#include "content/scene/scene_input_fix.h"

namespace Zun {

void ResetContentStatics() {
  LoadTaskBase::ResetSerial();
  LoadCommonAgent::Clear();
  ResetSceneInputComponentClasses();
  LanguageCommon::OnLocalizeChange().Clear();
  AudioNode::ResetAll();
}

}  // namespace Zun
