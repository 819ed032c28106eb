#pragma once
// Frames per second over real time, published once per interval (every frame with a bad
// interval, which is reported once).

namespace Zun {

class FpsCounter {
 public:
  explicit FpsCounter(float updateInterval);

  void Update(float elapseSeconds, float realElapseSeconds);
  void Reset();
  float CurrentFps() const { return m_CurrentFps; }

 private:
  float m_UpdateInterval = 0;
  float m_CurrentFps = 0;
  int m_Frames = 0;
  float m_Accumulator = 0;
  float m_TimeLeft = 0;
};

}  // namespace Zun
