#pragma once
// The component of the first scene that starts the whole system: when it wakes it starts the
// framework; once start-up has ended it prepares the board, opens the home window and answers the
// debug panel's test buttons (builds with bNoShowSimulation only). Every frame of unpaused play it
// runs the interstitial and play-time clocks.

#include "engine/core/component.h"
#include "game/startup/play_clocks.h"
#include "kernel/events/t_event_args.h"
#include "ui/window/window_event_args.h"

class Loading : public kiosa::Behaviour {
 public:
  void initComplete();
  void onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs& eventArgs);

  void onDebugOne(Zun::TEventArgs& eventArgs);
  void onDebugOnTwo(Zun::TEventArgs& eventArgs);
  void onDebugThree(Zun::TEventArgs& eventArgs);
  void onDebugFour(Zun::TEventArgs& eventArgs);
  void onDebugFive(Zun::TEventArgs& eventArgs);
  void onDebugSix(Zun::TEventArgs& eventArgs);
  void onDebugSeven(Zun::TEventArgs& eventArgs);

  /// The clocks (tests read them).
  const play_clocks& clocks() const { return clocks_; }
  /// One frame of the clocks with the frame time dt (update() passes the scaled frame time).
  void countFrame(float dt);

 protected:
  void awake() override;
  void update() override;

 private:
  static void giveCheatBlock(int level);
  static void raiseLevel(int levels);

  play_clocks clocks_;
};
