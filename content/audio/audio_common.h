#pragma once
// The sound and music module (zun::audio(), priority 0). It reads the rows of the audio table at
// construction, plays them by id on its agent (the component on the framework object
// "AudioCommon") and keeps the player's two switches: the sound switch governs every row but the
// background music, the music switch the background music. Both are stored in local storage
// under "IsSoundOpen_Local" and "IsMusicOpen_Local" (on by default) and cached once read.

#include <optional>
#include <string>

#include "content/audio/audio_common_agent.h"
#include "content/audio/i_audio_common.h"
#include "content/config/table_classes.h"
#include "engine/core/object.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class AudioCommon : public ModuleAbstract, public IAudioCommon {
 public:
  static constexpr const char* kSoundKey = "IsSoundOpen_Local";
  static constexpr const char* kMusicKey = "IsMusicOpen_Local";
  /// The default button click; a table without it plays no click and logs nothing.
  static constexpr const char* kDefaultClick = "DefaultBtnClicked";

  AudioCommon();
  ~AudioCommon() override;
  /// The agent gives every node back and goes; the rows are dropped and the switches forgotten
  /// (the next read goes to local storage again).
  void Shutdown() override;

  void Play(const std::string& sAudioName, bool bLoop = false, std::function<void()> funcCallBack = {}) override;
  void Stop(const std::string& sAudioName) override;
  void StopAll() override;
  void Pause(const std::string& sAudioName) override;
  void PauseAll() override;
  void Resume(const std::string& sAudioName) override;
  void ResumeAll() override;
  bool IsSoundAndMusicOpen() override;
  void OpenSoundAndMusicOpen() override;
  void CloseSoundAndMusic() override;
  bool IsMusicOpen() override;
  bool IsSoundOpen() override;
  void CloseMusic() override;
  void OpenMusic() override;
  void CloseSound() override;
  void OpenSound() override;

  /// Play as the registry calls it (buttons, the debug panel): a completion action cannot travel
  /// boxed, so `funcCallBack` must be empty; anything else is reported and played without it.
  void PlayBoxed(const std::string& sAudioName, bool bLoop, const kiosa::rt::Value& funcCallBack);

  const cfg::TbAudio::Map& dAudioData() const { return _dAudioData; }
  /// The agent; null once the module has shut down.
  AudioCommonAgent* Agent() const { return _agent.get(); }

 private:
  /// The switch that governs the row is on.
  bool IsAllowed(const cfg::AudioTable& row);
  /// The row's clip path, "" for an unknown id.
  std::string PathOf(const std::string& sAudioName) const;
  static bool ReadSwitch(const char* key);
  static void StoreSwitch(const char* key, bool open);

  cfg::TbAudio::Map _dAudioData;
  kiosa::Handle<AudioCommonAgent> _agent;
  std::optional<bool> bOpenMusic;
  std::optional<bool> bOpenSound;
};

}  // namespace Zun
