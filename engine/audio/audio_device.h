#pragma once
// An output for the mixer. The recording null device pulls when the frame loop advances it;
// a real device pulls from its own thread.

#include <string_view>

namespace kiosa {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts pulling from `mixer`, which must outlive the device or its close(). False on failure.
  virtual bool open(Mixer& mixer) = 0;
  virtual void close() = 0;
  /// Real time has moved on by `seconds`; devices without their own clock pull that much.
  virtual void advance(double seconds) { (void)seconds; }
  virtual std::string_view name() const = 0;
};

}  // namespace kiosa
