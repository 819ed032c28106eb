// synth_sounds ASSETS_DIR: writes the synthesised sounds under ASSETS_DIR (audio/ui/click.wav,
// audio/game/merge.wav, buy_sucess.wav, win.wav, fail.wav, openBox.wav, shot.wav, hit.wav, loadingBullet.wav,
// audio/ui/turn_play.wav). Run by hand; the files are committed.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/wav_writer.h"
#include "tools/synth_sounds/click.h"
#include "tools/synth_sounds/game_sounds.h"
#include "tools/synth_sounds/wheel_sounds.h"

namespace {

// A directory error is not reported by itself: if the folder is unusable the open fails, the
// stream stays failed through the write, and the one check after close() catches it.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so it has to come before the check; a full disk may
  // show up only here.
  out.close();
  if (!out) {
    std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("synth_sounds: wrote %s (%zu bytes)\n", path.string().c_str(), bytes.size());
  return true;
}

}  // namespace

// Exit code 2 is a usage error, 1 means at least one file was not written, 0 that all were.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth_sounds ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  // A row pairs a path below ASSETS_DIR with its samples. The whole table is synthesised before
  // the first file is written.
  const struct {
    const char* file;
    std::vector<float> samples;
  } sounds[] = {
      {"audio/ui/click.wav", synth::buttonClick()},
      {"audio/game/merge.wav", synth::mergeChime()},
      {"audio/game/buy_sucess.wav", synth::purchaseArpeggio()},
      {"audio/ui/turn_play.wav", synth::wheelTicks()},
      {"audio/game/win.wav", synth::winFanfare()},
      {"audio/game/fail.wav", synth::failFall()},
      {"audio/game/openBox.wav", synth::boxOpen()},
      {"audio/game/shot.wav", synth::gunShot()},
      {"audio/game/hit.wav", synth::bulletHit()},
      {"audio/game/loadingBullet.wav", synth::reloadClack()},
  };
  int failed = 0;
  // A failed file is counted and the loop goes on, so one bad path does not hold back the others.
  for (const auto& sound : sounds)
    if (!writeFile(assets / sound.file, kiosa::audio::encodeWav16(sound.samples, 1, synth::kClickRate))) ++failed;
  return failed ? 1 : 0;
}
