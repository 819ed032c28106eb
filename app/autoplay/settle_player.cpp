/*
 * Taps the button of a settlement window and counts frames to space the taps out.
 */
#include "app/autoplay/settle_player.h"

#include <optional>

#include "app/autoplay/scene_reader.h"

namespace autoplay {

bool SettlePlayer::isSettlement(std::string_view window) {
  return window == "LayerSettleWin" || window == "LayerSettleLose";
}

void SettlePlayer::frame(std::string_view top) {
  if (!isSettlement(top)) {
    // A full counter lets the next settlement be tapped in its first frame, if the button is
    // reachable.
    sinceTap_ = kRetapFrames;
    gesture_.busy();  // a tap under way lets go
    return;
  }
  ++sinceTap_;
  if (gesture_.busy() || sinceTap_ < kRetapFrames) return;
  if (const std::optional<kiosa::Vec2> at = tapPoint(windowNode(top, "btn_get"))) {
    gesture_.tap(*at);
    sinceTap_ = 0;
  }
}

}  // namespace autoplay
