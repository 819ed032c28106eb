/*
 * Looks the audio module up by its interface on each call.
 */
#include "content/audio/i_audio_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

IAudioCommon* zun::audio() { return ModuleEntry::GetModule<IAudioCommon>(); }

}  // namespace Zun
