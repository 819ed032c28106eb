// Host scripts (--host-script): any file text is read into lines or refused line by line.

#include "engine/platform/host_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kiosa::HostScript script = kiosa::parseHostScript(fuzz::text(data, size), "fuzz");
  for (const kiosa::HostScriptLine& line : script.lines)
    if (line.method.empty()) __builtin_trap();  // a kept line always names its entry
  return 0;
}
