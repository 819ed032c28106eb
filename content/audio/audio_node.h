#pragma once
// One sound player of the audio agent: an audio source on the agent's scene object, the audio id
// it plays and the record of its current play. Nodes are recycled through the reference pool; a
// node keeps its source between plays. AllAudioNode() owns every node currently taken.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class AudioNode;

/// One play of a node: created when the play begins.
class AudioPlayOver {
 public:
  AudioPlayOver(AudioNode& node, std::function<void()> action, double playAtTime);

  AudioNode* audioNode;
  /// The completion action (the caller's, with the replay-interval clean-up appended).
  std::function<void()> action;
  /// The game time when the play began.
  double playAtTime;
  /// The node's source's clip.
  std::shared_ptr<const kiosa::AudioClip> clip() const;
};

class AudioNode : public IReference {
 public:
  kiosa::Handle<kiosa::AudioSource> audioSource;
  /// The audio id it plays; "" while free.
  std::string sAudioTableId;
  /// Its current play; null until a play begins.
  std::shared_ptr<AudioPlayOver> audioPlayOver;
  /// Counts the times the node was taken from the pool, so that a late clip can tell whether the
  /// node is still the one it was asked for.
  uint64_t iTakeSerial = 0;

  /// Stops and empties the source, forgets the id and the play, disables the source.
  void Clear() override;

  /// Every node taken from the pool, in the order they were taken.
  static std::vector<std::unique_ptr<AudioNode>>& AllAudioNode();
  /// Whether `node` is one of them.
  static bool IsTaken(const AudioNode* node);
  /// Takes `node` out of AllAudioNode and hands it to the reference pool (which clears it).
  static void GiveBack(AudioNode* node);
  /// Drops every node taken (without pooling them): the state of a fresh run.
  static void ResetAll();
};

}  // namespace Zun
