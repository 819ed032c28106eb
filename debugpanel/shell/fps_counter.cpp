/*
 * Counts frames and their real time, and publishes the ratio when the countdown runs out, which
 * the first Update() after a reset does at once.
 */
#include "debugpanel/shell/fps_counter.h"

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {

FpsCounter::FpsCounter(float updateInterval) {
  if (updateInterval > 0) {
    m_UpdateInterval = updateInterval;
    Reset();
  } else if (IGameLog* log = zun::log()) {
    log->Error(std::string("Update interval is invalid."));
  }
}

void FpsCounter::Reset() {
  m_CurrentFps = 0;
  m_Frames = 0;
  m_Accumulator = 0;
  m_TimeLeft = 0;
}

void FpsCounter::Update(float, float realElapseSeconds) {
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft > 0) return;
  m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
  m_Frames = 0;
  m_Accumulator = 0;
  // Adding instead of assigning carries the overshoot over: at -0.02 with a 0.5 interval, the next
  // window is 0.48 long.
  m_TimeLeft += m_UpdateInterval;
}

}  // namespace Zun
