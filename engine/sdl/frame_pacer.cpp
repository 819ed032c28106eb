#include "engine/sdl/frame_pacer.h"

namespace kiosa {

FramePacer::FramePacer(int targetFrameRate) : interval_(1.0 / (targetFrameRate > 0 ? targetFrameRate : 60)) {}

double FramePacer::waitBeforeNext(double now) {
  if (due_ < 0) due_ = now;
  due_ += interval_;
  if (due_ <= now) {  // behind: start over from now rather than racing to catch up
    due_ = now;
    return 0;
  }
  return due_ - now;
}

}  // namespace kiosa
