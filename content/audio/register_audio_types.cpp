#include "content/audio/register_audio_types.h"

#include "content/audio/audio_common.h"
#include "engine/rt/class_builder.h"

namespace Zun {

void registerAudioTypes(kiosa::rt::Registry& r) {
  r.add<IAudioCommon>("Zun.IAudioCommon").interface();
  r.add<AudioCommon>("Zun.AudioCommon").base<ModuleAbstract>().implements<IAudioCommon>().constructible();
  r.add<AudioCommonAgent>("Zun.AudioCommonAgent").base<kiosa::Behaviour>().component();
}

}  // namespace Zun
