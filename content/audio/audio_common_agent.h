#pragma once
// The playing side of the sound and music module: a component on the framework object
// "AudioCommon" that keeps the audio sources. One background-music node (always the same
// source), one node shared by the NormalMusic rows, and pooled nodes for effects, one per play.
// After each play a routine waiting in real time runs the completion action and gives an effect
// node back to the pool.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/audio/audio_node.h"
#include "content/config/audio_table.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class AudioCommonAgent : public kiosa::Behaviour {
 public:
  using AudioRow = std::shared_ptr<cfg::AudioTable>;
  /// Whether the switches allow a row to sound now (asked again when a late clip arrives).
  using PlayGate = std::function<bool(const cfg::AudioTable& row)>;

  void SetPlayGate(PlayGate gate) { _gate = std::move(gate); }

  /// Plays the row; the source used, or null when refused (replay interval, unplayable type).
  /// A row without its clip loads it first through the load module and plays when it arrives.
  kiosa::AudioSource* Play(const AudioRow& row, bool loop, std::function<void()> action);
  /// `path`: the row's clip path ("" for an unknown id).
  void Stop(const std::string& audioId, const std::string& path);
  void Pause(const std::string& audioId, const std::string& path);
  void Resume(const std::string& audioId);
  void PauseAll();
  void ResumeAll();
  /// Ends every play except the background music; the normal node's source is only stopped.
  void CloseSound();
  void CloseMusic();
  void OpenMusic();
  /// Gives every node back, forgets everything and destroys the agent's object.
  void ShutdownAgent();

  // ---- state, as the module and tests read it ----
  /// Path of a row -> the latest tracked effect play of it (the replay-interval tracking).
  std::unordered_map<std::string, std::shared_ptr<AudioPlayOver>> dPlayingAudio;
  /// Audio id -> its running completion routines.
  std::unordered_map<std::string, std::vector<std::pair<std::shared_ptr<AudioPlayOver>, kiosa::RoutineId>>>
      dPlayCoroutine;
  AudioNode* audioNodeBack = nullptr;
  AudioNode* audioNodeNormal = nullptr;

 private:
  /// The node a row of that type plays on, marked with the id; null (and an Error) for a type
  /// that is not playable.
  AudioNode* GetPlayAudioSource(const cfg::AudioTable& row);
  AudioNode* TakeNode(kiosa::AudioBus bus);
  void GiveBack(AudioNode* node);
  bool IsTrackedPlayIntervening(const cfg::AudioTable& row);
  void LoadClip(const AudioRow& row, AudioNode& node, bool loop, std::function<void()> action);
  void OnClipArrived(const AudioRow& row, AudioNode* node, uint64_t takeSerial, bool loop,
                     std::function<void()> action);
  void OnClipMissing(const AudioRow& row, AudioNode* node, uint64_t takeSerial, const std::string& reason);
  void BeginPlay(const cfg::AudioTable& row, AudioNode& node, bool loop, std::function<void()> action);
  void StartCompletion(const std::shared_ptr<AudioPlayOver>& play, const std::string& audioId);
  void StopCompletions(const std::string& audioId);
  void Unfile(const std::string& audioId, const AudioPlayOver* play);
  bool IsFixedNode(const AudioNode* node) const { return node == audioNodeBack || node == audioNodeNormal; }
  /// Every taken node marked with the id, last taken first.
  std::vector<AudioNode*> NodesOf(const std::string& audioId) const;

  kiosa::Routine audioPlayComplete(std::shared_ptr<AudioPlayOver> play, std::string audioId);

  PlayGate _gate;
};

/// The name of an audio type for log lines: "Node", "BackMusic", ... or the number.
std::string AudioTypeName(int32_t type);

}  // namespace Zun
