#pragma once
// The sound and music module's interface (zun::audio()): plays by audio id of the table
// "tbaudio", and the player's two switches, sound and music, kept in local storage.
//
//   zun::audio()->Play("DefaultBtnClicked");
//   zun::audio()->Play("bgm_home");                      // a BackMusic row loops on its own
//   zun::audio()->Play("win", false, [] { ... });        // runs when the play has completed

#include <functional>
#include <string>

namespace Zun {

class IAudioCommon {
 public:
  virtual ~IAudioCommon() = default;

  /// Plays the row of that id. Refused silently while its switch is off; an unknown id logs the
  /// Warning "play audio fail  not found audio " and the id (not for "DefaultBtnClicked").
  /// `funcCallBack` runs once, when the play completes (after the first pass of a looping play).
  virtual void Play(const std::string& sAudioName, bool bLoop = false, std::function<void()> funcCallBack = {}) = 0;
  /// Stops every current play of the id; its next play is not held back by the replay interval.
  virtual void Stop(const std::string& sAudioName) = 0;
  /// Stops the background music and every other play; the switches stay as they are.
  virtual void StopAll() = 0;
  virtual void Pause(const std::string& sAudioName) = 0;
  /// Pauses every play except the background music.
  virtual void PauseAll() = 0;
  /// Resumes the paused plays of the id; a play that is still running is left as it is.
  virtual void Resume(const std::string& sAudioName) = 0;
  /// Resumes every paused play.
  virtual void ResumeAll() = 0;

  /// The music switch or the sound switch is on.
  virtual bool IsSoundAndMusicOpen() = 0;
  virtual void OpenSoundAndMusicOpen() = 0;
  virtual void CloseSoundAndMusic() = 0;
  virtual bool IsMusicOpen() = 0;
  virtual bool IsSoundOpen() = 0;
  /// Music off and stored; the background music stops.
  virtual void CloseMusic() = 0;
  /// Music on and stored; the background music starts again from its beginning.
  virtual void OpenMusic() = 0;
  /// Sound off and stored; every play except the background music ends.
  virtual void CloseSound() = 0;
  virtual void OpenSound() = 0;
};

}  // namespace Zun
