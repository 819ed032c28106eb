/*
 * Keeps the list of taken nodes and returns a node to the pool emptied for its next play. The list
 * owns its nodes, so a raw pointer held elsewhere is good only until GiveBack or ResetAll. IsTaken
 * compares addresses without following them, so it can be asked about a stale pointer.
 */
#include "content/audio/audio_node.h"

#include <algorithm>

#include "kernel/pool/reference_pool.h"

namespace Zun {

AudioPlayOver::AudioPlayOver(AudioNode& node, std::function<void()> action, double playAtTime)
    : audioNode(&node), action(std::move(action)), playAtTime(playAtTime) {}

std::shared_ptr<const kiosa::AudioClip> AudioPlayOver::clip() const {
  kiosa::AudioSource* source = audioNode ? audioNode->audioSource.get() : nullptr;
  return source ? source->clip() : nullptr;
}

void AudioNode::Clear() {
  if (kiosa::AudioSource* source = audioSource.get()) {
    source->stop();
    source->setClip(nullptr);
    source->setEnabled(false);
  }
  sAudioTableId.clear();
  // Others may still share the play record, so its back pointer is cut first; clip() then yields
  // null instead of reaching a recycled node.
  if (audioPlayOver) audioPlayOver->audioNode = nullptr;
  audioPlayOver.reset();
}

std::vector<std::unique_ptr<AudioNode>>& AudioNode::AllAudioNode() {
  static std::vector<std::unique_ptr<AudioNode>> nodes;
  return nodes;
}

bool AudioNode::IsTaken(const AudioNode* node) {
  const auto& nodes = AllAudioNode();
  return std::any_of(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; });
}

void AudioNode::GiveBack(AudioNode* node) {
  auto& nodes = AllAudioNode();
  auto it = std::find_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; });
  if (it == nodes.end()) return;
  // Ownership moves out before the erase, which would otherwise destroy the node with its slot.
  std::unique_ptr<AudioNode> owned = std::move(*it);
  nodes.erase(it);
  ReferencePool::Release(std::move(owned));
}

void AudioNode::ResetAll() { AllAudioNode().clear(); }

}  // namespace Zun
