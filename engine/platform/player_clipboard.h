#pragma once
// The player's clipboard: in memory unless a back end (the window's) is set.
//   player.system<PlayerClipboard>().clipboard().setText("copied");

#include "engine/platform/clipboard.h"

namespace kiosa {

class Player;

class PlayerClipboard {
 public:
  explicit PlayerClipboard(Player&) {}
  Clipboard& clipboard() { return backend_ ? *backend_ : memory_; }
  /// Null goes back to the in-memory clipboard; the back end must outlive its use here.
  void setBackend(Clipboard* backend) { backend_ = backend; }

 private:
  MemoryClipboard memory_;
  Clipboard* backend_ = nullptr;
};

}  // namespace kiosa
