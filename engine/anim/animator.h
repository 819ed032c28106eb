#pragma once
// An animator that plays named states and raises their animation events. It keeps time and
// records what it played; it moves nothing itself (the states carry no curves), which is all a
// headless world needs. A state has a length in seconds, a loop flag, a speed and events at
// times into it. Time advances in the frame's update by the scaled frame time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace kiosa {

struct AnimationEvent {
  std::string name;
  float time = 0;  // seconds into the state
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = true;
  float speed = 1;
  std::vector<AnimationEvent> events;  // by time
};

class Animator final : public Behaviour {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  /// Adds the state, or replaces the one of the same name. A length that is not above zero is
  /// refused with an error in the log.
  bool addState(std::string name, float length, bool loop = true, float speed = 1);
  bool hasState(std::string_view name) const { return find(name) != nullptr; }
  const AnimatorState* state(std::string_view name) const { return find(name); }
  /// Adds an event to a state; its time is clamped to the state's length.
  bool addEvent(std::string_view state, AnimationEvent event);
  /// Every state, in the order they were added.
  const std::vector<AnimatorState>& states() const { return states_; }
  /// Replaces every state (each checked as addState and addEvent do); a state being played goes
  /// on when one of its name remains, else the animator waits for the next play.
  void setStates(std::vector<AnimatorState> states);
  /// Entered when the animator starts, unless a state was played before.
  const std::string& defaultState() const { return defaultState_; }
  void setDefaultState(std::string name) { defaultState_ = std::move(name); }

  /// Enters the state at `normalizedTime` (a share of its length). Events at the entry time are
  /// raised by the next update. An unknown state is reported in the log and changes nothing.
  bool play(std::string_view state, float normalizedTime = 0);
  /// "" before any state was entered.
  const std::string& currentState() const;
  bool isInState(std::string_view name) const { return current_ >= 0 && currentState() == name; }
  /// Seconds since the state was entered, counted from its start (loops add up).
  double stateTime() const { return elapsed_; }
  /// Elapsed share of the state's length: 1.5 is halfway through the second loop.
  float normalizedTime() const;
  /// A state that does not loop has reached its end.
  bool finished() const;
  float speed() const { return speed_; }
  /// Not negative; a negative value is refused with an error in the log.
  void setSpeed(float speed);
  /// Every state entered, in order.
  const std::vector<std::string>& history() const { return history_; }

  int addEventListener(EventHandler handler);
  void removeEventListener(int token);

 protected:
  void start() override;
  void update() override;

 private:
  struct Listener {
    int token;
    bool removed;
    EventHandler fn;
  };
  AnimatorState* find(std::string_view name);
  const AnimatorState* find(std::string_view name) const;
  /// Brings timeOnlyLoop_ and rate_ up to date with the state being played and the speed.
  void refreshPlayback();
  void advance(double seconds);
  void raise(const AnimationEvent& event);

  // What an update of a looping state without events reads and writes, within the first cache
  // line with the flags that fill the tail of Behaviour.
  bool timeOnlyLoop_ = false;  // playing a looping state without events: an update only adds time
  bool includeEntry_ = false;  // the next advance also raises events at the entry time
  double elapsed_ = 0;
  // speed_ times the state's speed, exact in double: a step's time times it rounds as the step's
  // time times speed_ and then the state's speed does.
  double rate_ = 0;
  std::vector<AnimatorState> states_;
  std::vector<Listener> listeners_;
  std::vector<std::string> history_;
  std::string defaultState_;
  int current_ = -1;
  float speed_ = 1;
  uint64_t plays_ = 0;  // changes on every play, to stop raising a replaced state's events
  int nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace kiosa
