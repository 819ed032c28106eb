// PNG images: any bytes decode to an image within the limits or are refused with the reason.

#include <stdexcept>

#include "engine/resources/png_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    kiosa::decodePng(fuzz::text(data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
