#pragma once
// Loads a clip file from disk, logging why when it cannot.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

/// Reads and decodes a file; on failure writes the reason to the engine's error log and
/// returns nullptr. `name` is how the clip is known (its asset path).
std::shared_ptr<const AudioClip> loadClipFile(const std::filesystem::path& file,
                                              std::string_view name);

}  // namespace kiosa::audio
