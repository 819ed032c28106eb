/*
 * Decides whether a sound may play and passes the work to an agent component that owns the audio
 * sources. A play looks up its row by id, asks the switch that governs the row and then calls the
 * agent; the other controls go to the agent directly. The agent also gets a callback to the same
 * check, because a clip may finish loading after a switch has changed. Switch values are cached on
 * first read and written through to local storage on each change.
 */
#include "content/audio/audio_common.h"

#include "content/config/i_config_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/reflection/t_func.h"
#include "kernel/storage/i_local_storage_common.h"

namespace Zun {

AudioCommon::AudioCommon() {
  // Without a config module or an audio table the rows stay empty, and each later play ends at the
  // lookup.
  if (IConfigCommon* config = zun::config())
    if (const cfg::TbAudio* table = config->GetTable<cfg::TbAudio>("audio")) _dAudioData = table->DataMap();
  _agent = TFunc::DontDestroyCreate<AudioCommonAgent>("AudioCommon");
  _agent->SetPlayGate([this](const cfg::AudioTable& row) { return IsAllowed(row); });
  bInitEnd = true;
}

// Does nothing after Shutdown, which has already cleared the handle.
AudioCommon::~AudioCommon() {
  if (AudioCommonAgent* agent = _agent.get()) agent->SetPlayGate(nullptr);  // the gate reads this module
}

void AudioCommon::Shutdown() {
  // Has to come before the handle is cleared, since the agent is reached through it.
  if (AudioCommonAgent* agent = _agent.get()) agent->ShutdownAgent();
  _agent = nullptr;
  _dAudioData.clear();
  bOpenMusic.reset();
  bOpenSound.reset();
  ModuleAbstract::Shutdown();
}

// ---- switches ---------------------------------------------------------------------------------

bool AudioCommon::ReadSwitch(const char* key) {
  return zun::localStorage()->GetObject<bool>(key, kiosa::rt::Value(true), false);
}

void AudioCommon::StoreSwitch(const char* key, bool open) {
  zun::localStorage()->SetObject(key, kiosa::rt::Value(open), false);
}

bool AudioCommon::IsSoundOpen() {
  // An empty optional means not read yet, so storage is asked once until Shutdown resets it.
  if (!bOpenSound) bOpenSound = ReadSwitch(kSoundKey);
  return *bOpenSound;
}

bool AudioCommon::IsMusicOpen() {
  if (!bOpenMusic) bOpenMusic = ReadSwitch(kMusicKey);
  return *bOpenMusic;
}

// True when either switch is on, so Play leaves early only when both are off.
bool AudioCommon::IsSoundAndMusicOpen() { return IsMusicOpen() || IsSoundOpen(); }

// Starts nothing: closing gave the effect nodes back, so sounds return with the next play.
void AudioCommon::OpenSound() {
  bOpenSound = true;
  StoreSwitch(kSoundKey, true);
}

void AudioCommon::CloseSound() {
  // The cached switch changes before the agent acts, so the gate already answers "closed".
  bOpenSound = false;
  if (AudioCommonAgent* agent = Agent()) agent->CloseSound();
  StoreSwitch(kSoundKey, false);
}

void AudioCommon::OpenMusic() {
  bOpenMusic = true;
  StoreSwitch(kMusicKey, true);
  // Unlike sound, the background track restarts, because closing kept its node and clip.
  if (AudioCommonAgent* agent = Agent()) agent->OpenMusic();
}

void AudioCommon::CloseMusic() {
  bOpenMusic = false;
  if (AudioCommonAgent* agent = Agent()) agent->CloseMusic();
  StoreSwitch(kMusicKey, false);
}

void AudioCommon::OpenSoundAndMusicOpen() {
  OpenSound();
  OpenMusic();
}

void AudioCommon::CloseSoundAndMusic() {
  CloseSound();
  CloseMusic();
}

bool AudioCommon::IsAllowed(const cfg::AudioTable& row) {
  // NormalMusic rows follow the sound switch, even though the agent plays them on the music bus.
  return row.PlayType() == cfg::AudioType::BackMusic ? IsMusicOpen() : IsSoundOpen();
}

// ---- plays ------------------------------------------------------------------------------------

void AudioCommon::Play(const std::string& sAudioName, bool bLoop, std::function<void()> funcCallBack) {
  if (!IsSoundAndMusicOpen()) return;
  auto it = _dAudioData.find(sAudioName);
  if (it == _dAudioData.end()) {
    if (sAudioName != kDefaultClick) zun::log()->Warning("play audio fail  not found audio " + sAudioName);
    return;
  }
  const AudioCommonAgent::AudioRow& row = it->second;
  AudioCommonAgent* agent = Agent();
  // The first test passes if one switch is on; this one asks for the row's own. With music on and
  // sound off, a click is refused here.
  if (!agent || !IsAllowed(*row)) return;
  // Background music loops whatever the caller asked for.
  agent->Play(row, bLoop || row->PlayType() == cfg::AudioType::BackMusic, std::move(funcCallBack));
}

void AudioCommon::PlayBoxed(const std::string& sAudioName, bool bLoop, const kiosa::rt::Value& funcCallBack) {
  if (!funcCallBack.empty())
    zun::log()->Warning("AudioCommon Play: the completion of \"" + sAudioName + "\" is a " + funcCallBack.describe() +
                        ", not an action; it is played without one");
  Play(sAudioName, bLoop);
}

std::string AudioCommon::PathOf(const std::string& sAudioName) const {
  auto it = _dAudioData.find(sAudioName);
  return it == _dAudioData.end() ? std::string() : it->second->path;
}

void AudioCommon::Stop(const std::string& sAudioName) {
  // An unknown id gives an empty path, for which the agent leaves its interval tracking alone.
  if (AudioCommonAgent* agent = Agent()) agent->Stop(sAudioName, PathOf(sAudioName));
}

// Leaves the switches as they are, unlike CloseSoundAndMusic, so new plays are still allowed.
void AudioCommon::StopAll() {
  if (AudioCommonAgent* agent = Agent()) {
    agent->CloseSound();
    agent->CloseMusic();
  }
}

void AudioCommon::Pause(const std::string& sAudioName) {
  if (AudioCommonAgent* agent = Agent()) agent->Pause(sAudioName, PathOf(sAudioName));
}

void AudioCommon::PauseAll() {
  if (AudioCommonAgent* agent = Agent()) agent->PauseAll();
}

void AudioCommon::Resume(const std::string& sAudioName) {
  if (AudioCommonAgent* agent = Agent()) agent->Resume(sAudioName);
}

void AudioCommon::ResumeAll() {
  if (AudioCommonAgent* agent = Agent()) agent->ResumeAll();
}

}  // namespace Zun
