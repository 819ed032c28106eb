/*
 * Drives the audio module from outside: a table of rows and a set of generated clips go into the
 * content folder, the framework starts, and the tests call the module and step frames to let time
 * pass. Results are read back from the agent's sources, the mixer's event list, the log lines, the
 * stored preferences and the node pool. The fixture puts decoded clips into most rows before a
 * test plays them, so a play sounds at once unless a test picks a row kept for loading on first
 * play. Stored switches have to be set before the module first uses them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/audio/replay_interval.h"
#include "tests/content/media_fixture.h"

namespace Zun::Testing {
namespace {

// The tests treat type 1 as background music, type 2 as sound effects and type 3 as voice. Types 0
// and 7 cannot be played; their rows point at the click clip, so a refusal comes from the type and
// not from the clip. The "missing" row has a path that is absent from kClips, so no clip is
// written for it.
constexpr const char* kAudioRows = R"([
  {"id": "bgm",      "des": "", "type": 1, "path": "audio/bgm",    "volume": 0.5, "interval": ""},
  {"id": "bgm2",     "des": "", "type": 1, "path": "audio/bgm2",   "volume": 0.5, "interval": ""},
  {"id": "click",    "des": "", "type": 2, "path": "audio/click",  "volume": 1.0, "interval": ""},
  {"id": "hit_s",    "des": "", "type": 2, "path": "audio/hit_s",  "volume": 1.0, "interval": "0.05s"},
  {"id": "hit_p",    "des": "", "type": 2, "path": "audio/hit_p",  "volume": 1.0, "interval": "0.5p"},
  {"id": "hit_bare", "des": "", "type": 2, "path": "audio/hit_b",  "volume": 1.0, "interval": "0.5"},
  {"id": "hit_x",    "des": "", "type": 2, "path": "audio/hit_x",  "volume": 1.0, "interval": "0.5x"},
  {"id": "voice1",   "des": "", "type": 3, "path": "audio/voice1", "volume": 1.0, "interval": ""},
  {"id": "voice2",   "des": "", "type": 3, "path": "audio/voice2", "volume": 1.0, "interval": ""},
  {"id": "node",     "des": "", "type": 0, "path": "audio/click",  "volume": 1.0, "interval": ""},
  {"id": "odd",      "des": "", "type": 7, "path": "audio/click",  "volume": 1.0, "interval": ""},
  {"id": "late",     "des": "", "type": 2, "path": "audio/late",   "volume": 1.0, "interval": ""},
  {"id": "late_bgm", "des": "", "type": 1, "path": "audio/late_b", "volume": 1.0, "interval": ""},
  {"id": "missing",  "des": "", "type": 2, "path": "audio/none",   "volume": 1.0, "interval": ""}
])";

// Clip lengths in seconds; "late" and "late_b" are left to load on first play.
const std::map<std::string, double> kClips = {
    {"audio/bgm", 2},   {"audio/bgm2", 2},   {"audio/click", 1},  {"audio/hit_s", 10}, {"audio/hit_p", 2},
    {"audio/hit_b", 1}, {"audio/hit_x", 1},  {"audio/voice1", 1}, {"audio/voice2", 2}, {"audio/late", 1},
    {"audio/late_b", 1}};

class AudioTest : public MediaTest {
 protected:
  // Table and clips are written before StartAudio starts the framework. The two late clips are
  // written too, since they must be there to load when first played.
  void SetUp() override {
    MediaTest::SetUp();
    WriteTable("tbaudio", kAudioRows);
    for (const auto& [path, seconds] : kClips) WriteClip(path, seconds);
  }

  /// Starts the framework; the module reads the stored switches on first use.
  AudioCommon& StartAudio() {
    StartWithTables();
    return StartAudioAgain();
  }
  /// A new module (after the last one shut down), its clips put into the rows.
  AudioCommon& StartAudioAgain() {
    // The reference is good until the module is shut down through ModuleEntry; after that a test
    // has to take the one returned by a new call.
    AudioCommon& audio = *ModuleEntry::GetModuleInternal<AudioCommon>();
    for (const auto& [id, row] : audio.dAudioData())
      if (row->path != "audio/late" && row->path != "audio/late_b" && kClips.count(row->path)) {
        // The bytes are kept in a named string because the decoder is handed a pointer into them.
        const std::string bytes = ReadFile(row->path + ".wav");
        // The row path is passed as the clip's name, which is what Playing and Starts compare
        // against.
        row->Clip = kiosa::audio::decodeClip({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, row->path).clip;
      }
    return audio;
  }
  // Binary mode keeps the clip bytes free of newline translation. A file that cannot be opened
  // gives an empty string.
  std::string ReadFile(const std::string& file) const {
    std::ifstream in(content.dir() / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Dereferences the module's agent, so it must not be used after Shutdown, when Agent() is null.
  AudioCommonAgent& Agent() { return *ModuleEntry::GetModuleInternal<AudioCommon>()->Agent(); }
  std::vector<kiosa::AudioSource*> Sources() {
    std::vector<kiosa::AudioSource*> out;
    Agent().gameObject().getComponents(out);
    return out;
  }
  /// Sources now playing that clip.
  int Playing(const std::string& clipPath) {
    // Each true condition adds 1. The clip is tested before its name is read because a source may
    // have none.
    int n = 0;
    for (kiosa::AudioSource* s : Sources()) n += s->isPlaying() && s->clip() && s->clip()->name() == clipPath;
    return n;
  }
  /// Plays the mixer started for that clip.
  int Starts(const std::string& clipPath) {
    // Counts over the device's whole event list, which is not cleared here, so a test with several
    // rounds takes the count beforehand and subtracts it.
    int n = 0;
    for (const kiosa::AudioEvent& e : player.system<kiosa::AudioSystem>().nullDevice()->events())
      n += e.kind == kiosa::AudioEventKind::Play && e.clip == clipPath;
    return n;
  }
  // Looks at the direct children of the framework's object, not deeper.
  bool HasFrameworkObject(const std::string& name) {
    kiosa::SceneObject& manager = zun::instance()->gameObject();
    for (int i = 0; i < manager.childCount(); ++i)
      if (manager.child(i)->name() == name) return true;
    return false;
  }
  // Converts to frames of 0.02 s. Adding 0.5 rounds to the nearest frame, so a quotient just below
  // a whole number does not lose one: 0.7 s gives 35 frames, and 0 s gives none.
  void Seconds(double s) { Frames(static_cast<int>(s / 0.02 + 0.5)); }
  // Uses find, because indexing would create the entry it is asking about. "(none)" tells an
  // absent key from a stored empty text.
  static std::string Stored(const char* key) {
    auto it = StoredPreferences().find(key);
    return it == StoredPreferences().end() ? "(none)" : it->second;
  }
};

// ---- the switches against play requests ----------------------------------------------------------

struct SwitchCase {
  const char* sound;  // stored "IsSoundOpen_Local", or nullptr for nothing stored
  const char* music;
  const char* id;
  bool plays;
};

// The music switch governs background music, and the sound switch governs effects and voice alike:
// with sound "false" and music "true", click and voice1 are refused while bgm plays.
TEST_F(AudioTest, SwitchesGovernPlayRequests) {
  const SwitchCase cases[] = {
      {nullptr, nullptr, "click", true},   {nullptr, nullptr, "bgm", true},  // nothing stored: both on
      {"false", "true", "click", false},   {"false", "true", "bgm", true},   {"false", "true", "voice1", false},
      {"true", "false", "click", true},    {"true", "false", "bgm", false},  {"true", "false", "voice1", true},
      {"false", "false", "click", false},  {"false", "false", "bgm", false},
  };
  // Starts the framework once; the rounds below replace just the audio module.
  StartAudio();
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " sound=" + (c.sound ? c.sound : "-") + " music=" + (c.music ? c.music : "-"));
    ModuleEntry::ShutdownModule<AudioCommon>();  // the next module reads the stored switches anew
    StoredPreferences().erase(AudioCommon::kSoundKey);
    StoredPreferences().erase(AudioCommon::kMusicKey);
    if (c.sound) StoredPreferences()[AudioCommon::kSoundKey] = c.sound;
    if (c.music) StoredPreferences()[AudioCommon::kMusicKey] = c.music;
    Frames();  // the previous agent's object goes
    AudioCommon& audio = StartAudioAgain();
    // The action holds a reference to this local, so it has to run before the round ends. The 2.1
    // s wait outlasts the longest clip used here, which is 2 s.
    int ran = 0;
    const std::string path = audio.dAudioData().at(c.id)->path;
    audio.Play(c.id, false, [&ran] { ++ran; });
    EXPECT_EQ(Playing(path), c.plays ? 1 : 0);
    Seconds(2.1);
    EXPECT_EQ(ran, c.plays ? 1 : 0) << "a refused play runs no action; a looping one runs it after its first pass";
  }
}

// Play is called without a loop argument, yet the background source must loop: at 4.5 s a single
// pass would have been over for 2.5 s.
TEST_F(AudioTest, BackgroundMusicLoopsWithTheSoundSwitchOff) {
  StoredPreferences()[AudioCommon::kSoundKey] = "false";
  AudioCommon& audio = StartAudio();
  audio.Play("bgm");
  Seconds(4.5);  // over two passes of the 2 s clip
  EXPECT_EQ(Playing("audio/bgm"), 1);
  EXPECT_TRUE(Agent().audioNodeBack->audioSource->loop());
}

// With both switches off the request ends before the table lookup, so even an unknown id leaves no
// "not found" line.
TEST_F(AudioTest, WithBothSwitchesOffNothingIsLookedUp) {
  StoredPreferences()[AudioCommon::kSoundKey] = "false";
  StoredPreferences()[AudioCommon::kMusicKey] = "false";
  AudioCommon& audio = StartAudio();
  audio.Play("no_such_sound");
  EXPECT_TRUE(Lines("not found audio").empty());
  EXPECT_FALSE(audio.IsSoundAndMusicOpen());
}

// ---- ids and types that do not play -------------------------------------------------------------

TEST_F(AudioTest, UnknownIdsAndUnplayableTypesAreReported) {
  struct Case {
    const char* id;
    kiosa::LogType type;
    const char* line;  // nullptr: nothing is logged
  } cases[] = {
      {"no_such_sound", kiosa::LogType::Warning, "[zun.warn] play audio fail  not found audio no_such_sound"},
      {"DefaultBtnClicked", kiosa::LogType::Warning, nullptr},  // absent from this table, silently
      {"node", kiosa::LogType::Error, "can not found audio type Node"},
      {"odd", kiosa::LogType::Error, "can not found audio type 7"},
  };
  AudioCommon& audio = StartAudio();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing per round keeps one case's messages out of the next count.
    lines.clear();
    int ran = 0;
    audio.Play(c.id, false, [&ran] { ++ran; });
    // Longer than the 1 s click clip that "node" and "odd" point to, so a play started by mistake
    // would have run its action by now.
    Seconds(1.2);
    if (c.line)
      EXPECT_EQ(CountLines(c.type, c.line), 1);
    else
      EXPECT_TRUE(Lines("audio").empty());
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(AudioNode::AllAudioNode().empty());
  }
}

// ---- the replay interval ------------------------------------------------------------------------

TEST(ReplayInterval, RuleTexts) {
  // Position and length are in seconds. An "s" rule compares position x 0.01 with the number: 4.9
  // gives 0.049, under 0.05, so the play is held back; 5.1 gives 0.051 and is let through. A "p"
  // rule compares the played fraction: 0.9 / 2 = 0.45 is under 0.5, 1.1 / 2 = 0.55 is not. The
  // comparison is strict, so "0s" does not hold back even at position 0. Texts that parse to NaN
  // hold back at the positions tried here.
  struct Case {
    const char* interval;
    double position;
    double length;
    bool intervening;
  } cases[] = {
      {"0.05s", 0.0, 10, true},  {"0.05s", 4.9, 10, true},  {"0.05s", 5.1, 10, false},  // x 0.01: 5 s
      {"0.5p", 0.9, 2, true},    {"0.5p", 1.1, 2, false},   {"1p", 1.9, 2, true},
      {"0s", 0.0, 1, false},     {"0.5", 0.9, 1, true},     {"0.5x", 0.9, 1, true},      // no unit: NaN
      {"s", 0.0, 1, true},       {"abcs", 0.0, 1, true},    {"0.5 s", 0.0, 1, true},      // no number: NaN
      {"-", 0.9, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interval) + " at " + std::to_string(c.position));
    EXPECT_EQ(IsIntervening(c.interval, c.position, c.length), c.intervening);
  }
  // The sign carries the unit: a "p" value comes back negative, an "s" value positive.
  EXPECT_DOUBLE_EQ(ParseReplayInterval("0.5p"), -0.5);
  EXPECT_DOUBLE_EQ(ParseReplayInterval("0.05s"), 0.05);
}

// The hit_s clip lasts 10 s and hit_p 2 s, so their later second plays start while the first still
// sounds. The hit_bare row has no usable unit and is held back until its 1 s clip has ended, which
// is why 0.9 s fails and 1.2 s passes.
TEST_F(AudioTest, ReplayIntervalHoldsBackASecondPlayOfTheSameClip) {
  struct Case {
    const char* id;
    const char* path;
    double after;  // seconds between the two plays
    bool secondPlays;
  } cases[] = {
      {"hit_s", "audio/hit_s", 0.0, false},     {"hit_s", "audio/hit_s", 4.9, false},
      {"hit_s", "audio/hit_s", 5.1, true},      {"hit_p", "audio/hit_p", 0.9, false},
      {"hit_p", "audio/hit_p", 1.1, true},      {"hit_bare", "audio/hit_b", 0.9, false},
      {"hit_bare", "audio/hit_b", 1.2, true},   {"hit_x", "audio/hit_x", 0.5, false},  // first play over
      {"click", "audio/click", 0.0, true},  // no interval: plays overlap
  };
  AudioCommon& audio = StartAudio();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " after " + std::to_string(c.after));
    // Ends the previous round's plays; a hit_s still tracked from that round would hold back the
    // first play of this one.
    audio.StopAll();
    // Several rounds share a clip, so the starts so far are taken off the count below.
    const int before = Starts(c.path);
    audio.Play(c.id);
    Seconds(c.after);
    audio.Play(c.id);
    EXPECT_EQ(Starts(c.path) - before, c.secondPlays ? 2 : 1);
  }
}

TEST_F(AudioTest, LoopingPlaysAndStopReleaseTheInterval) {
  AudioCommon& audio = StartAudio();
  audio.Play("hit_bare", true);
  audio.Play("hit_bare", true);  // looping: not held back and not tracked
  EXPECT_EQ(Playing("audio/hit_b"), 2);
  EXPECT_TRUE(Agent().dPlayingAudio.empty());

  audio.Play("hit_s");
  audio.Stop("hit_s");
  audio.Play("hit_s");  // Stop dropped the tracking: at once again
  // One source sounds although the mixer saw two starts, because the first was stopped.
  EXPECT_EQ(Playing("audio/hit_s"), 1);
  EXPECT_EQ(Starts("audio/hit_s"), 2);
}

// ---- Stop, StopAll and the close operations -------------------------------------------------------

TEST_F(AudioTest, StopEndsOnePlayCloseSoundChangesAndStoresTheSwitch) {
  struct Case {
    const char* operation;
    // Which of the three plays should still sound after the operation. Voice follows the sound
    // switch, not the music switch.
    bool bgm, click, voice;
    const char* storedSound;
    const char* storedMusic;
  } cases[] = {
      {"Stop(click)", true, false, true, "(none)", "(none)"},
      {"StopAll", false, false, false, "(none)", "(none)"},
      {"CloseSound", true, false, false, "false", "(none)"},
      {"CloseMusic", false, true, true, "(none)", "false"},
      {"CloseSoundAndMusic", false, false, false, "false", "false"},
  };
  AudioCommon& audio = StartAudio();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    StoredPreferences().clear();
    // Turns both switches back on after a round that closed them. The second clear then drops
    // whatever these calls stored, so "(none)" below shows that the operation itself wrote
    // nothing.
    audio.OpenSound();
    audio.OpenMusic();
    StoredPreferences().clear();
    audio.Play("bgm");
    audio.Play("click");
    audio.Play("voice1");
    // A std::string compares by content; comparing the two char pointers would not.
    const std::string op = c.operation;
    if (op == "Stop(click)") audio.Stop("click");
    if (op == "StopAll") audio.StopAll();
    if (op == "CloseSound") audio.CloseSound();
    if (op == "CloseMusic") audio.CloseMusic();
    if (op == "CloseSoundAndMusic") audio.CloseSoundAndMusic();
    EXPECT_EQ(Playing("audio/bgm"), c.bgm ? 1 : 0);
    EXPECT_EQ(Playing("audio/click"), c.click ? 1 : 0);
    EXPECT_EQ(Playing("audio/voice1"), c.voice ? 1 : 0);
    EXPECT_EQ(Stored(AudioCommon::kSoundKey), c.storedSound);
    EXPECT_EQ(Stored(AudioCommon::kMusicKey), c.storedMusic);
    // An absent entry counts as on, so both "(none)" and a value other than "false" expect an open
    // switch.
    EXPECT_EQ(audio.IsSoundOpen(), std::string(c.storedSound) != "false");
    EXPECT_EQ(audio.IsMusicOpen(), std::string(c.storedMusic) != "false");
    // Leaves nothing sounding for the next round, whose counts expect at most one source per clip.
    audio.StopAll();
  }
}

// OpenMusic itself starts the music again, with no new Play. The clip had reached 0.5 s, so a time
// near zero tells a restart from a resume.
TEST_F(AudioTest, OpenMusicRestartsTheBackgroundMusicFromItsBeginning) {
  AudioCommon& audio = StartAudio();
  audio.Play("bgm");
  Seconds(0.5);
  audio.CloseMusic();
  EXPECT_EQ(Playing("audio/bgm"), 0);
  audio.OpenMusic();
  EXPECT_EQ(Playing("audio/bgm"), 1);
  EXPECT_LT(Agent().audioNodeBack->audioSource->time(), 0.01);
}

TEST_F(AudioTest, StoredSwitchesOutliveTheModule) {
  AudioCommon& audio = StartAudio();
  audio.CloseSound();
  ModuleEntry::ShutdownModule<AudioCommon>();
  // Lets the old agent's object go before the next module is made.
  Frames();
  AudioCommon& again = StartAudioAgain();
  EXPECT_FALSE(again.IsSoundOpen());
  EXPECT_TRUE(again.IsMusicOpen());
}

// ---- completion ---------------------------------------------------------------------------------

TEST_F(AudioTest, CompletionRunsInRealTimeOnceAndGivesTheNodeBack) {
  AudioCommon& audio = StartAudio();
  // Scaled time stands still from here, so a completion tied to it would not come. The 1 s clip is
  // unfinished at 0.9 s and over at 1.1 s.
  player.setTimeScale(0);
  int ran = 0;
  audio.Play("click", false, [&ran] { ++ran; });
  Seconds(0.9);
  EXPECT_EQ(ran, 0);
  Seconds(0.2);
  EXPECT_EQ(ran, 1) << "the wait is in real time";
  EXPECT_TRUE(AudioNode::AllAudioNode().empty());
  Seconds(2);
  EXPECT_EQ(ran, 1);
}

// Resuming a play that is not paused must not start a second wait. Two waits would run the action
// twice and hand the same node back twice, which the coroutine count and the pool count would
// show.
TEST_F(AudioTest, ResumingARunningPlayAddsNoSecondCompletion) {
  AudioCommon& audio = StartAudio();
  int ran = 0;
  audio.Play("click", false, [&ran] { ++ran; });
  Seconds(0.2);
  audio.Resume("click");
  audio.ResumeAll();
  EXPECT_EQ(Agent().dPlayCoroutine.at("click").size(), 1u);
  Seconds(2);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ReferencePool::Info<AudioNode>().UnusedReferenceCount, 1) << "the node went back once";
}

TEST_F(AudioTest, PauseHoldsTheCompletionUntilResume) {
  AudioCommon& audio = StartAudio();
  int ran = 0;
  audio.Play("click", false, [&ran] { ++ran; });
  Seconds(0.2);
  audio.Pause("click");
  // Far longer than the clip, so a wait that ignored the pause would have ended here.
  Seconds(3);
  EXPECT_EQ(ran, 0);
  audio.Resume("click");
  Seconds(0.7);
  EXPECT_EQ(ran, 0);
  Seconds(0.2);  // 0.8 s were left
  EXPECT_EQ(ran, 1);
}

TEST_F(AudioTest, PauseAllSparesTheBackgroundMusic) {
  AudioCommon& audio = StartAudio();
  audio.Play("bgm");
  audio.Play("click");
  // Background music is left out of PauseAll, while the effect's source stops reporting that it
  // plays.
  audio.PauseAll();
  EXPECT_EQ(Playing("audio/bgm"), 1);
  EXPECT_EQ(Playing("audio/click"), 0);
  audio.ResumeAll();
  EXPECT_EQ(Playing("audio/click"), 1);
}

TEST_F(AudioTest, ALoopingPlayRunsItsActionAfterTheFirstPassAndKeepsItsNode) {
  AudioCommon& audio = StartAudio();
  int ran = 0;
  audio.Play("click", true, [&ran] { ++ran; });
  // Three passes of the 1 s clip are over, yet the action has run once. The node stays in use
  // because the source still loops.
  Seconds(3.1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Playing("audio/click"), 1);
  EXPECT_EQ(AudioNode::AllAudioNode().size(), 1u);
}

// Voices share one source, and so do background tracks: a new play replaces the clip there. The
// replaced play's wait is not cancelled. The second voice starts at 0.5 s and ends at 1.5 s,
// before the check at 1.6 s; the first one's action comes at 2 s, before the check at 2.1 s.
TEST_F(AudioTest, TheSharedSourcesTakeTheLatestPlay) {
  AudioCommon& audio = StartAudio();
  int first = 0;
  int second = 0;
  audio.Play("voice2", false, [&first] { ++first; });  // 2 s
  Seconds(0.5);
  audio.Play("voice1", false, [&second] { ++second; });  // 1 s, on the same source
  EXPECT_EQ(Playing("audio/voice2"), 0);
  EXPECT_EQ(Playing("audio/voice1"), 1);
  Seconds(1.1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  Seconds(0.5);
  EXPECT_EQ(first, 1) << "the first play's own wait ends at 2 s";

  audio.Play("bgm");
  audio.Play("bgm2");
  EXPECT_EQ(Playing("audio/bgm"), 0);
  EXPECT_EQ(Playing("audio/bgm2"), 1);
  EXPECT_EQ(Agent().audioNodeBack->audioSource->clip()->name(), "audio/bgm2");
}

// ---- clips that load on first play -------------------------------------------------------------

TEST_F(AudioTest, AClipLoadsOnFirstPlayAndAStopBeforeItArrivesKeepsItSilent) {
  AudioCommon& audio = StartAudio();
  int ran = 0;
  audio.Play("late", false, [&ran] { ++ran; });
  audio.Stop("late");
  audio.Play("click");  // takes the node "late" gave back
  // Time for the late clip to arrive while the 1 s click still plays. It must not start on the
  // node that click has taken over.
  Seconds(0.3);
  EXPECT_EQ(Starts("audio/late"), 0);
  EXPECT_EQ(Playing("audio/click"), 1);
  ASSERT_TRUE(audio.dAudioData().at("late")->Clip) << "the clip is kept in its row";

  audio.Play("late", false, [&ran] { ++ran; });  // cached now: plays at once
  EXPECT_EQ(Playing("audio/late"), 1);
  Seconds(1.1);
  // Just the second request's action has run; Stop dropped the first one.
  EXPECT_EQ(ran, 1);
}

// The switch is closed between the request and the clip's arrival, so it has to count at arrival
// as well. Starts is checked before OpenMusic, which can start background music by itself.
TEST_F(AudioTest, AClipArrivingWhileItsSwitchIsOffDoesNotSound) {
  AudioCommon& audio = StartAudio();
  audio.Play("late_bgm");
  audio.CloseMusic();
  Seconds(0.3);
  EXPECT_EQ(Starts("audio/late_b"), 0);
  audio.OpenMusic();
  audio.Play("late_bgm");
  EXPECT_EQ(Playing("audio/late_b"), 1);
}

// A failed load gives one log line, returns the node and drops the action, so a caller waiting for
// completion hears nothing.
TEST_F(AudioTest, AClipThatDoesNotLoadIsReportedAndItsNodeGoesBack) {
  AudioCommon& audio = StartAudio();
  int ran = 0;
  audio.Play("missing", false, [&ran] { ++ran; });
  Seconds(0.3);
  EXPECT_EQ(Lines("AudioCommon: the clip \"audio/none\" of audio \"missing\" did not load").size(), 1u);
  EXPECT_TRUE(AudioNode::AllAudioNode().empty());
  EXPECT_EQ(ran, 0);
}

TEST_F(AudioTest, ShutdownForgetsTheRowsAndTheSwitches) {
  AudioCommon& audio = StartAudio();
  audio.Play("bgm");
  audio.CloseSound();
  // CloseSound has just stored "false". With "true" written over it, IsSoundOpen can be true below
  // only if the module dropped its own value and read storage again.
  StoredPreferences()[AudioCommon::kSoundKey] = "true";  // changed behind the module's back
  // Called on the module directly and not through ModuleEntry, so the checks below can go on using
  // the same reference.
  audio.Shutdown();
  EXPECT_TRUE(audio.dAudioData().empty());
  EXPECT_EQ(audio.Agent(), nullptr);
  EXPECT_TRUE(audio.IsSoundOpen()) << "read from storage again";
  // The agent's object is looked for after a frame, as its removal need not be immediate.
  Frames();
  EXPECT_FALSE(HasFrameworkObject("AudioCommon"));
}

}  // namespace
}  // namespace Zun::Testing
