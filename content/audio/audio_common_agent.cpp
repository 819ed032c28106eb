/*
 * Plays audio rows on pooled nodes, each pairing an audio source with the play now on it. Play
 * picks a node, loads the clip if the row has none yet, starts the source and launches a routine
 * that waits for the end, runs the caller's action and returns the node. Background and normal
 * music keep one fixed node each; other sounds take a new node per play. Nodes can be returned and
 * taken again at any moment, so late callbacks check the node, its take serial and its row id
 * before touching it.
 */
#include "content/audio/audio_common_agent.h"

#include <algorithm>

#include "content/audio/replay_interval.h"
#include "content/load/i_load_common.h"
#include "engine/audio/clip_decoder.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

using cfg::AudioType;

// Values outside the enum fall through the switch and come back as their number.
std::string AudioTypeName(int32_t type) {
  switch (static_cast<AudioType>(type)) {
    case AudioType::Node: return "Node";
    case AudioType::BackMusic: return "BackMusic";
    case AudioType::MutipleMusic: return "MutipleMusic";
    case AudioType::NormalMusic: return "NormalMusic";
  }
  return std::to_string(type);
}

// ---- nodes ------------------------------------------------------------------------------------

AudioNode* AudioCommonAgent::TakeNode(kiosa::AudioBus bus) {
  std::unique_ptr<AudioNode> node = ReferencePool::Acquire<AudioNode>();
  kiosa::AudioSource* source = node->audioSource.get();
  // A pooled node may carry no source, or one on another object; only a source on this object is
  // reused.
  if (!source || &source->gameObject() != &gameObject()) {
    source = gameObject().addComponent<kiosa::AudioSource>();
    node->audioSource = source;
  }
  source->setPlayOnAwake(false);
  source->setEnabled(true);
  source->setBus(bus);
  // Numbers each take, so a load begun for an earlier take can tell that the node has since
  // changed hands.
  ++node->iTakeSerial;
  // The raw pointer is read before the move, which leaves `node` null; from then on the shared
  // list owns it.
  AudioNode* taken = node.get();
  AudioNode::AllAudioNode().push_back(std::move(node));
  return taken;
}

void AudioCommonAgent::GiveBack(AudioNode* node) {
  // The fixed pointers are cleared first, so neither is left on a returned node and the next play
  // of that type takes a new one.
  if (node == audioNodeBack) audioNodeBack = nullptr;
  if (node == audioNodeNormal) audioNodeNormal = nullptr;
  AudioNode::GiveBack(node);
}

AudioNode* AudioCommonAgent::GetPlayAudioSource(const cfg::AudioTable& row) {
  AudioNode* node = nullptr;
  switch (row.PlayType()) {
    case AudioType::NormalMusic:
      // A fixed node is taken on first use and then shared, so a new play of this type replaces
      // the running one.
      if (!audioNodeNormal) audioNodeNormal = TakeNode(kiosa::AudioBus::Music);
      node = audioNodeNormal;
      break;
    case AudioType::MutipleMusic:
      // A new node per play lets several effects, even of the same id, overlap.
      node = TakeNode(kiosa::AudioBus::Effects);
      break;
    case AudioType::BackMusic:
      if (!audioNodeBack) audioNodeBack = TakeNode(kiosa::AudioBus::Music);
      node = audioNodeBack;
      break;
    default:
      kiosa::Log::error("can not found audio type " + AudioTypeName(row.type));
      return nullptr;
  }
  node->audioSource->setEnabled(true);
  // Set before the clip is loaded, so Stop can find a node that is still waiting for it.
  node->sAudioTableId = row.id;
  return node;
}

std::vector<AudioNode*> AudioCommonAgent::NodesOf(const std::string& audioId) const {
  // Returns a copy, newest first, so callers can give nodes back while looping although that
  // changes the shared list.
  std::vector<AudioNode*> out;
  const auto& nodes = AudioNode::AllAudioNode();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if ((*it)->sAudioTableId == audioId) out.push_back(it->get());
  return out;
}

// ---- playing ----------------------------------------------------------------------------------

bool AudioCommonAgent::IsTrackedPlayIntervening(const cfg::AudioTable& row) {
  // Tracking goes by clip path, so two rows with the same clip hold each other back.
  auto it = dPlayingAudio.find(row.path);
  if (it == dPlayingAudio.end()) return false;
  const std::shared_ptr<AudioPlayOver>& tracked = it->second;
  AudioNode* node = tracked->audioNode;
  // The position counts only while the node still carries the tracked play; a reused node would
  // report that of another sound.
  kiosa::AudioSource* source = node && node->audioPlayOver == tracked ? node->audioSource.get() : nullptr;
  if (!source) {  // the tracked play's node went back to the pool: nothing holds the row back
    dPlayingAudio.erase(it);
    return false;
  }
  const std::shared_ptr<const kiosa::AudioClip> clip = tracked->clip();
  return IsIntervening(row.interval, source->time(), clip ? clip->length() : 0.0);
}

kiosa::AudioSource* AudioCommonAgent::Play(const AudioRow& row, bool loop, std::function<void()> action) {
  // The interval applies only to one-shot effects with an interval set. It is tested before a node
  // is taken, so a refused play leaves nothing to undo.
  if (row->PlayType() == AudioType::MutipleMusic && !loop && !row->interval.empty() &&
      IsTrackedPlayIntervening(*row))
    return nullptr;
  AudioNode* node = GetPlayAudioSource(*row);
  if (!node) return nullptr;
  // The clip is kept in the row, so only a row's first plays go through the loader.
  if (row->Clip)
    BeginPlay(*row, *node, loop, std::move(action));
  else
    LoadClip(row, *node, loop, std::move(action));
  // For a clip still loading, the returned source is not playing yet.
  return node->audioSource.get();
}

void AudioCommonAgent::LoadClip(const AudioRow& row, AudioNode& node, bool loop, std::function<void()> action) {
  // The load may finish after this agent is gone, so the callbacks hold a handle and not `this`.
  const kiosa::Handle<AudioCommonAgent> self(this);
  AudioNode* nodePtr = &node;
  const uint64_t serial = node.iTakeSerial;
  LoadCallbacks callbacks(
      [self, row, nodePtr, serial, loop, action](const std::string&, const Payload& asset, float, const Payload&) {
        // A payload of another type gives a null handle, which takes the path of a missing clip.
        const kiosa::Handle<kiosa::AudioClipAsset> file =
            asset.is<kiosa::Handle<kiosa::AudioClipAsset>>() ? asset.as<kiosa::Handle<kiosa::AudioClipAsset>>()
                                                               : kiosa::Handle<kiosa::AudioClipAsset>();
        std::string reason = "the asset is no audio clip";
        // When two loads of one row overlap, the second finds the clip in place and does not
        // decode again.
        if (file && !row->Clip) {
          kiosa::ClipDecodeResult decoded = kiosa::audio::decodeClip(file->bytes(), row->path);
          row->Clip = decoded.clip;
          reason = decoded.error;
        }
        if (!asset.empty()) zun::load()->UnloadAsset(asset);  // the decoded clip stays in the row
        // Checked only now, so the clip is kept and the asset unloaded even if the agent has gone
        // in the meantime.
        AudioCommonAgent* agent = self.get();
        if (!agent || agent->destroyRequested()) return;
        // Tests the row and not this load's result, so a clip decoded by an overlapping load
        // counts as well.
        if (row->Clip)
          agent->OnClipArrived(row, nodePtr, serial, loop, action);
        else
          agent->OnClipMissing(row, nodePtr, serial, reason);
      },
      [self, row, nodePtr, serial](const std::string&, LoadStatus, const std::string& message, const Payload&) {
        if (AudioCommonAgent* agent = self.get(); agent && !agent->destroyRequested())
          agent->OnClipMissing(row, nodePtr, serial, message);
      });
  zun::load()->LoadAssetAsync<kiosa::AudioClipAsset>(row->path, callbacks);
}

void AudioCommonAgent::OnClipArrived(const AudioRow& row, AudioNode* node, uint64_t takeSerial, bool loop,
                                     std::function<void()> action) {
  // Stopped, closed or handed to another play while the clip loaded: only the clip is kept.
  if (!AudioNode::IsTaken(node) || node->iTakeSerial != takeSerial || node->sAudioTableId != row->id) return;
  // Asked again because the switch may have been turned off during the load. CloseMusic keeps the
  // background node taken, so the test above would let the track start.
  if (_gate && !_gate(*row)) return;
  BeginPlay(*row, *node, loop, std::move(action));
}

void AudioCommonAgent::OnClipMissing(const AudioRow& row, AudioNode* node, uint64_t takeSerial,
                                     const std::string& reason) {
  zun::log()->Error("AudioCommon: the clip \"" + row->path + "\" of audio \"" + row->id + "\" did not load: " + reason);
  // Returns the node only if it still waits for this load. IsTaken comes first, as the pointer may
  // be stale, and a node that already carries a play is kept.
  if (AudioNode::IsTaken(node) && node->iTakeSerial == takeSerial && node->sAudioTableId == row->id &&
      !node->audioPlayOver)
    GiveBack(node);
}

void AudioCommonAgent::BeginPlay(const cfg::AudioTable& row, AudioNode& node, bool loop,
                                 std::function<void()> action) {
  kiosa::AudioSource& source = *node.audioSource;
  source.setClip(row.Clip);
  source.setVolume(row.volume);
  source.setLoop(loop);
  source.play();
  auto play = std::make_shared<AudioPlayOver>(node, std::move(action), kiosa::Player::current().time().time);
  // The old play's routine may still be waiting; without a node it runs its action but leaves the
  // source to the new play.
  if (node.audioPlayOver) node.audioPlayOver->audioNode = nullptr;  // the node's previous play is over
  node.audioPlayOver = play;
  if (row.PlayType() == AudioType::MutipleMusic && !loop) {
    dPlayingAudio[row.path] = play;
    const kiosa::Handle<AudioCommonAgent> self(this);
    // Compared, never dereferenced. A shared pointer here would form a cycle, since the play owns
    // the action that captures it.
    const AudioPlayOver* identity = play.get();
    // The caller's action is moved into the new one before the assignment replaces it.
    play->action = [self, path = row.path, identity, caller = std::move(play->action)] {
      if (caller) caller();
      // Resolved after the caller's action, which may have destroyed the agent.
      AudioCommonAgent* agent = self.get();
      if (!agent) return;
      auto it = agent->dPlayingAudio.find(path);
      // A newer play of the same path may have replaced the entry; only this play's own is
      // removed.
      if (it != agent->dPlayingAudio.end() && it->second.get() == identity) agent->dPlayingAudio.erase(it);
    };
  }
  StartCompletion(play, row.id);
}

// ---- completion routines ------------------------------------------------------------------------

void AudioCommonAgent::StartCompletion(const std::shared_ptr<AudioPlayOver>& play, const std::string& audioId) {
  const kiosa::RoutineId id = startRoutine(audioPlayComplete(play, audioId));
  // Plays of one id can overlap, so each id keeps a list of plays and their routines.
  dPlayCoroutine[audioId].emplace_back(play, id);
}

kiosa::Routine AudioCommonAgent::audioPlayComplete(std::shared_ptr<AudioPlayOver> play, std::string audioId) {
  double wait = 0;
  if (AudioNode* node = play->audioNode)
    if (kiosa::AudioSource* source = node->audioSource.get())
      wait = (source->clip() ? source->clip()->length() : 0.0) - source->time();
  co_await kiosa::SecondsRealtime{wait};
  // Unfiled before the action, so a Stop from inside it does not find and stop the routine that is
  // running it.
  Unfile(audioId, play.get());
  if (play->action) kiosa::guarded("AudioCommon play completed", play->action);
  AudioNode* node = play->audioNode;  // the action may have stopped the play
  // Ends here if the node was returned, carries another play or is a fixed one, which stays for
  // the next track.
  if (!node || node->audioPlayOver != play || IsFixedNode(node)) co_return;
  kiosa::AudioSource* source = node->audioSource.get();
  // A looping source keeps its node, so its action runs after the first pass while the sound goes
  // on.
  if (source && !source->loop()) GiveBack(node);
}

void AudioCommonAgent::Unfile(const std::string& audioId, const AudioPlayOver* play) {
  auto it = dPlayCoroutine.find(audioId);
  if (it == dPlayCoroutine.end()) return;
  std::erase_if(it->second, [play](const auto& entry) { return entry.first.get() == play; });
  // Empty lists are dropped, so the map holds only ids with pending routines.
  if (it->second.empty()) dPlayCoroutine.erase(it);
}

void AudioCommonAgent::StopCompletions(const std::string& audioId) {
  auto it = dPlayCoroutine.find(audioId);
  if (it == dPlayCoroutine.end()) return;
  // The list is moved out and its entry erased first, so stopping routines cannot disturb the list
  // being walked.
  const auto filed = std::move(it->second);
  dPlayCoroutine.erase(it);
  for (const auto& entry : filed) stopRoutine(entry.second);
}

// ---- control ----------------------------------------------------------------------------------

void AudioCommonAgent::Stop(const std::string& audioId, const std::string& path) {
  // Forgets the tracked play, so its interval does not hold back the next one.
  if (!path.empty()) dPlayingAudio.erase(path);
  // The caller's action runs only from the completion routine, so a stopped play never reports
  // completion.
  StopCompletions(audioId);
  for (AudioNode* node : NodesOf(audioId)) GiveBack(node);
}

void AudioCommonAgent::Pause(const std::string& audioId, const std::string& path) {
  if (!path.empty()) dPlayingAudio.erase(path);
  // Otherwise the wait would run out during the pause and the node would be returned. The node
  // keeps its play, from which Resume starts a new wait.
  StopCompletions(audioId);
  for (AudioNode* node : NodesOf(audioId))
    if (kiosa::AudioSource* source = node->audioSource.get()) source->pause();
}

void AudioCommonAgent::Resume(const std::string& audioId) {
  for (AudioNode* node : NodesOf(audioId)) {
    kiosa::AudioSource* source = node->audioSource.get();
    if (!source || !source->isPaused()) continue;  // a running play keeps its one routine
    source->unPause();
    // The new routine measures the remaining time from the source's current position.
    if (node->audioPlayOver) StartCompletion(node->audioPlayOver, audioId);
  }
}

// Background music plays on; effects and normal music are paused with their nodes still taken.
void AudioCommonAgent::PauseAll() {
  dPlayingAudio.clear();
  dPlayCoroutine.clear();
  stopAllRoutines();
  for (const auto& node : AudioNode::AllAudioNode())
    if (node.get() != audioNodeBack)
      if (kiosa::AudioSource* source = node->audioSource.get()) source->pause();
}

void AudioCommonAgent::ResumeAll() {
  // Collected first, so the routines started below cannot change the list while it is walked.
  std::vector<AudioNode*> paused;
  for (const auto& node : AudioNode::AllAudioNode())
    if (kiosa::AudioSource* source = node->audioSource.get(); source && source->isPaused()) paused.push_back(node.get());
  for (AudioNode* node : paused) {
    node->audioSource->unPause();
    if (node->audioPlayOver) StartCompletion(node->audioPlayOver, node->sAudioTableId);
  }
}

void AudioCommonAgent::CloseSound() {
  dPlayingAudio.clear();
  dPlayCoroutine.clear();
  stopAllRoutines();
  // Collected first because giving a node back changes the shared list.
  std::vector<AudioNode*> effects;
  for (const auto& node : AudioNode::AllAudioNode())
    if (!IsFixedNode(node.get())) effects.push_back(node.get());
  for (AudioNode* node : effects) GiveBack(node);
  // The normal music node is only stopped and stays taken for the next play.
  if (audioNodeNormal)
    if (kiosa::AudioSource* source = audioNodeNormal->audioSource.get()) source->stop();
}

void AudioCommonAgent::CloseMusic() {
  // Node and clip stay in place, which is what lets OpenMusic restart the track.
  if (audioNodeBack)
    if (kiosa::AudioSource* source = audioNodeBack->audioSource.get()) source->stop();
}

void AudioCommonAgent::OpenMusic() {
  // Does nothing until a background track has received its clip.
  if (audioNodeBack)
    if (kiosa::AudioSource* source = audioNodeBack->audioSource.get(); source && source->clip()) source->play();
}

void AudioCommonAgent::ShutdownAgent() {
  // The gate calls into the module, which is shutting down too, so it goes first.
  _gate = nullptr;
  // The fixed nodes are returned here because CloseSound below spares them; it then clears the
  // effects and stops the routines.
  if (audioNodeBack) GiveBack(audioNodeBack);
  if (audioNodeNormal) GiveBack(audioNodeNormal);
  CloseSound();
  dPlayingAudio.clear();
  dPlayCoroutine.clear();
  AudioNode::ResetAll();
  // Takes the object with this component on it, so loads still under way find no agent and only
  // keep their clip.
  kiosa::destroy(&gameObject());
}

}  // namespace Zun
