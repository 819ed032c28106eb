// WAV clips: any bytes decode to a clip or to an error naming the clip.

#include <span>

#include "engine/audio/wav_decoder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kiosa::ClipDecodeResult result = kiosa::audio::decodeWav(std::span<const uint8_t>(data, size), "fuzz");
  if (!result && result.error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
