// The preferences file: any file contents open as a store (what does not parse is set aside), and
// the store then writes a whole new file that reads back.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_preferences.h"
#include "fuzz/fuzz_support.h"

namespace {

std::filesystem::path& folder() {
  static std::filesystem::path dir;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  std::string pattern = (std::filesystem::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) __builtin_trap();
  folder() = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = folder() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  {
    kiosa::FilePreferences prefs(file);
    if (prefs.writable()) {
      prefs.set("fuzz", "value");
      if (!prefs.flush()) __builtin_trap();
      kiosa::FilePreferences again(file);
      if (again.getOr("fuzz", "") != "value") __builtin_trap();  // the written file reads back
    }
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return 0;
}
