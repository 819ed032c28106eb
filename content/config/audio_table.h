#pragma once
// A row of "tbaudio": one sound by audio id, with its play type and replay interval.

#include <memory>
#include <string>

#include "content/config/bean_base.h"

namespace kiosa {
class AudioClip;
}

namespace Zun::cfg {

/// How a sound plays (the row's `type`).
enum class AudioType : int32_t { Node = 0, BackMusic = 1, MutipleMusic = 2, NormalMusic = 3 };

class AudioTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -762871368;

  AudioTable() = default;
  AudioTable(std::string id, std::string des, int32_t type, std::string path, float volume, std::string interval);

  std::string id;
  std::string des;
  /// An AudioType value.
  int32_t type = 0;
  /// Resource path of the clip.
  std::string path;
  float volume = 0;
  /// Replay interval rule: a number followed by "s" or "p".
  std::string interval;

  /// The clip once the audio module has loaded it (not part of the file).
  std::shared_ptr<const kiosa::AudioClip> Clip;
  AudioType PlayType() const { return static_cast<AudioType>(type); }

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
};

}  // namespace Zun::cfg
