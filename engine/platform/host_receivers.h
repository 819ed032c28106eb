#pragma once
// The way host texts reach the game: "deliver text T to method M of the object named N".
// A component registers a receiver for a method name on its scene object; a delivery finds the
// live object of that name (its current name; not one being destroyed) and runs the receiver through the engine's
// exception boundary. A receiver dies with its object.
//
// deliver() runs at once and is for the main thread (the fake host and the host script call it
// from a frame hook). post() may be called from any thread: the text is delivered on the main
// thread in the next frame's input phase. A Player system: player.system<HostReceivers>().

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace kiosa {

class SceneObject;

class HostReceivers {
 public:
  using Receiver = std::function<void(const std::string& text)>;
  using Token = uint64_t;

  explicit HostReceivers(Player& player);
  ~HostReceivers();
  HostReceivers(const HostReceivers&) = delete;
  HostReceivers& operator=(const HostReceivers&) = delete;

  /// Registers `receiver` for `method` of `owner`; a later registration of the same pair
  /// replaces the earlier one.
  Token add(SceneObject& owner, std::string method, Receiver receiver);
  void remove(Token token);

  /// Runs the receiver of `method` on the object named `objectName`. False, with an Error naming
  /// the object and the method, when there is none. Main thread only.
  bool deliver(std::string_view objectName, std::string_view method, const std::string& text);
  /// Queues a delivery for the next frame's input phase; any thread.
  void post(std::string objectName, std::string method, std::string text);

  size_t receiverCount() const { return entries_.size(); }

 private:
  struct Entry {
    Token token;
    Handle<SceneObject> owner;
    std::string method;
    Receiver receiver;
  };
  struct Posted {
    std::string objectName;
    std::string method;
    std::string text;
  };
  void deliverPosted();
  void dropDeadOwners();

  Player& player_;
  HookToken hook_ = 0;
  std::vector<Entry> entries_;
  Token nextToken_ = 1;
  std::mutex inboxMutex_;
  std::vector<Posted> inbox_;
  std::vector<Posted> delivering_;
};

}  // namespace kiosa
