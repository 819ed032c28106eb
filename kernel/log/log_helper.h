#pragma once
// Writes one framework log message as exactly one engine log record, with the level's tag and,
// for Debug and Dev, the colour markup:
//   Debug    plain    "<color=#888888>[zun.debug] text</color>"
//   Info     plain    "[zun.info] text"
//   Warning  warning  "[zun.warn] text"
//   Error    error    "[zun.error] text"
//   Fatal    an exception object goes to the engine's exception record untagged; text as Error
//   Dev      plain    "<color=#0064FF>[zun.dev] text</color>", only while the Dev switch is on
// The message itself is never formatted.

#include <cstdint>
#include <exception>
#include <string_view>

namespace Zun {

enum class LevelType : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4, Dev = 5 };

class LogHelper {
 public:
  /// Raises a Zun::Exception carrying the text for a level outside the six.
  void Log(LevelType level, std::string_view message) const;
  /// Fatal of an exception object.
  void Log(LevelType level, const std::exception& exception) const;
};

}  // namespace Zun
