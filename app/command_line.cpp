#include "app/command_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool parseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  return x != std::string_view::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) &&
         w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

const char* usageText() {
  return "usage: mergeshoot [options]\n"
         "  --headless          run without a window (the default when there is no display)\n"
         "  --frames N          run N frames, then exit\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --size WxH          framebuffer size (default 720x1280)\n"
         "  --assets DIR        content root (default: assets/ beside the executable)\n"
         "  --device            talk to the in-process fake host instead of running in editor mode\n"
         "  --host-script FILE  scripted host replies for --device\n"
         "  --seed N            seed of the random source\n"
         "  --help              this text\n";
}

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc && cl.error.empty(); ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) {
        cl.error = std::string("missing value after ") + std::string(arg);
        return {};
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") cl.help = true;
    else if (arg == "--headless") cl.headless = true;
    else if (arg == "--device") cl.device = true;
    else if (arg == "--frames") {
      std::string_view v = value();
      if (cl.error.empty() && (!parseNumber(v, cl.frames) || cl.frames < 0)) cl.error = "bad frame count: " + std::string(v);
    } else if (arg == "--screenshot") cl.screenshot = value();
    else if (arg == "--size") {
      std::string_view v = value();
      if (cl.error.empty() && !parseSize(v, cl.width, cl.height)) cl.error = "bad size: " + std::string(v);
    } else if (arg == "--assets") cl.assets = value();
    else if (arg == "--host-script") cl.hostScript = value();
    else if (arg == "--seed") {
      std::string_view v = value();
      uint64_t seed = 0;
      if (cl.error.empty() && !parseNumber(v, seed)) cl.error = "bad seed: " + std::string(v);
      cl.seed = seed;
    } else {
      cl.error = "unknown option: " + std::string(arg);
    }
  }
  return cl;
}
