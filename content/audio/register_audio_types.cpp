/*
 * Describes the audio interface, the module and its agent to the runtime registry, so that they
 * can be found and called by name. The names given here are the ones callers by name depend on, so
 * renaming a C++ method leaves them intact as long as the text stays.
 */
#include "content/audio/register_audio_types.h"

#include "content/audio/audio_common.h"
#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"

namespace Zun {

void registerAudioTypes(kiosa::rt::Registry& r) {
  // Repeated registration ends here, before a type could be added twice.
  if (!r.firstRegistration("Zun::registerAudioTypes")) return;
  r.add<IAudioCommon>("Zun.IAudioCommon").interface();
  r.extend<zun>().staticProperty("audio", &zun::audio);
  // Play is bound to PlayBoxed; every other name is bound to the method of the same name.
  r.add<AudioCommon>("Zun.AudioCommon")
      .base<ModuleAbstract>()
      .implements<IAudioCommon>()
      .constructible()
      .method("Play", &AudioCommon::PlayBoxed)
      .method("Stop", &AudioCommon::Stop)
      .method("StopAll", &AudioCommon::StopAll)
      .method("Pause", &AudioCommon::Pause)
      .method("PauseAll", &AudioCommon::PauseAll)
      .method("Resume", &AudioCommon::Resume)
      .method("ResumeAll", &AudioCommon::ResumeAll)
      .method("IsSoundAndMusicOpen", &AudioCommon::IsSoundAndMusicOpen)
      .method("OpenSoundAndMusicOpen", &AudioCommon::OpenSoundAndMusicOpen)
      .method("CloseSoundAndMusic", &AudioCommon::CloseSoundAndMusic)
      .method("IsMusicOpen", &AudioCommon::IsMusicOpen)
      .method("IsSoundOpen", &AudioCommon::IsSoundOpen)
      .method("CloseMusic", &AudioCommon::CloseMusic)
      .method("OpenMusic", &AudioCommon::OpenMusic)
      .method("CloseSound", &AudioCommon::CloseSound)
      .method("OpenSound", &AudioCommon::OpenSound);
  // No methods are listed for the agent, so this entry offers none by name.
  r.add<AudioCommonAgent>("Zun.AudioCommonAgent").base<kiosa::Behaviour>().component();
}

}  // namespace Zun
