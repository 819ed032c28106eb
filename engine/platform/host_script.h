#pragma once
// Host scripts: a file of host texts replayed into the running game, so that any road of the
// host can be tried by hand (`--host-script FILE`). One text per line:
//
//   # a comment; blank lines are skipped
//   30 event    ["Ads_Play_State_Change",true]
//   90 event    ["Ads_Play_State_Change",false]
//   91 callback ["AdsCommon","onVideoCompleted",[true]]
//
// The number is the frame (Player frame count) in whose input phase the text is delivered;
// "callback" sends it to the receiver object's "PlatformCallBack", "event" to its
// "PlatformEventMessage" (those method names are accepted too). The rest of the line is the text,
// sent as written; a text that is not JSON gets a Warning and is sent all the same, so that the
// game's handling of bad host texts can be tried too. A text over the host text limit or holding
// a NUL byte (host_text.h) is refused as the game's entries refuse it, and so is a line whose
// frame, kind or text is missing or bad: each writes an Error naming the source and the line, and
// the line is skipped. Lines are
// delivered in frame order (file order within a frame); a frame already past is delivered in the
// next frame.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/player.h"

namespace kiosa {

struct HostScriptLine {
  int64_t frame = 0;
  std::string method;  // "PlatformCallBack" or "PlatformEventMessage"
  std::string text;
  int lineNumber = 0;
};

struct HostScript {
  std::string source;
  std::vector<HostScriptLine> lines;  // in delivery order
};

/// Reads a script; malformed lines are reported (an Error each) and left out.
HostScript parseHostScript(std::string_view text, std::string source);
/// Reads a script file; nothing (with an Error) when the file cannot be read.
std::optional<HostScript> loadHostScript(const std::filesystem::path& file);

/// Plays scripts into the Player's HostReceivers. A Player system.
class HostScriptPlayer {
 public:
  explicit HostScriptPlayer(Player& player);
  ~HostScriptPlayer();
  HostScriptPlayer(const HostScriptPlayer&) = delete;
  HostScriptPlayer& operator=(const HostScriptPlayer&) = delete;

  /// Adds the script's lines to what is being played, for the named receiver object.
  void play(const HostScript& script, const std::string& receiverObject = "C_ZunManager");
  size_t pending() const { return queue_.size() - next_; }

 private:
  struct Item {
    HostScriptLine line;
    std::string receiver;
  };
  void deliverDue();

  Player& player_;
  HookToken hook_ = 0;
  std::vector<Item> queue_;  // sorted by frame, stable
  size_t next_ = 0;
};

/// The entry point of `--host-script FILE`: loads the file and plays it into the running game.
/// False (with an Error) when the file cannot be read.
bool playHostScriptFile(Player& player, const std::filesystem::path& file,
                        const std::string& receiverObject = "C_ZunManager");

}  // namespace kiosa
