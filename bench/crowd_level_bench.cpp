// Cost of one frame of a full level at 720x1280: a crowd of capsule bodies with 60 bullets (one
// physics step), a floor, a light and fog, under a HUD of 40 images and 10 labels. With music, a
// 60-second track plays too (streamed, or decoded whole for comparison), and the process's peak
// resident memory is reported: run that one alone (--benchmark_filter=WithMusic) for its figure.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ui.h"
#include "bench/crowd.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/core/player.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace kiosa;

constexpr int kWidth = 720, kHeight = 1280;

void buildHud(const Sprite* sprite) {
  SceneObject* root = SceneObject::create<ui::RectTransform>("Hud");
  root->addComponent<ui::Canvas>();
  for (int i = 0; i < 40; ++i) {
    const float x = float(12 + (i % 8) * 88), y = float(i < 24 ? kHeight - 70 - (i / 8) * 60 : 20 + (i / 8 - 3) * 60);
    auto* image = bench::uiNode(root, {x, y, 80, 52})->addComponent<ui::Image>();
    image->setSprite(sprite);
    image->setType(i % 4 == 0 ? ui::ImageType::Sliced : ui::ImageType::Simple);
    if (i % 4 == 1) {
      auto* label = bench::uiNode(&image->gameObject(), {6, 6, 70, 40})->addComponent<ui::Text>();
      label->setText(i == 1 ? std::string("Score 12345") : std::string("x").append(std::to_string(i * 7)));
      label->setFontSize(22);
    }
  }
}

void buildLook(render::FrameRenderer& renderer) {
  RenderSettings& settings = renderSettings();
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogStartDistance = 15;
  settings.fogEndDistance = 70;
  SceneObject::create("Sun")->addComponent<render::Light>()->transform().setLocalEulerAngles({50, 30, 0});
  SceneObject* floor = SceneObject::create("Floor");
  floor->transform().setLocalPosition({0, 0, 20});
  floor->transform().setLocalScale({3, 1, 6});
  floor->addComponent<render::MeshFilter>()->setMeshName("Plane");
  floor->addComponent<render::MeshRenderer>()->setColor({0.45f, 0.6f, 0.35f, 1});
  auto cameras = std::make_shared<render::FixedCameras>();
  const Vec3 eye{0, 14, -8};
  cameras->views().push_back(render::CameraView::perspective(eye, Quat::lookRotation(Vec3{0, 0, 16} - eye), 60,
                                                             float(kWidth) / kHeight, 0.3f, 120));
  renderer.setCameraSource(cameras);
}

/// The level scene, warmed up; one frame() is what the game does each frame.
class Level {
 public:
  explicit Level(int enemies) : icon_(bench::iconSprite()), crowd_(enemies, 60, true) {
    player_.screen().width = kWidth;
    player_.screen().height = kHeight;
    buildHud(icon_.get());
    buildLook(renderer_);
    player_.run(3, 1.0f / 60);  // layout, font atlases and buffers warmed before timing
  }
  void frame() {
    crowd_.walk();
    world_.step(0.02f);
    renderer_.render();
    benchmark::DoNotOptimize(renderer_.framebuffer().pixels().data());
  }
  const render::FrameRenderer& renderer() const { return renderer_; }

 private:
  Player player_;
  render::FrameRenderer& renderer_ = render::FrameRenderer::get();
  std::unique_ptr<Sprite> icon_;
  bench::Crowd crowd_;
  PhysicsWorld& world_ = physics();
};

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_CrowdLevel(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.frame();
  state.counters["meshes"] = double(level.renderer().lastFrame().meshes);
  state.counters["triangles"] = double(level.renderer().lastFrame().raster.trianglesSubmitted);
  state.counters["pixels"] = double(level.renderer().lastFrame().raster.pixelsWritten);
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
// Time is the wall clock; CPU is all threads' time together, the figure to compare on a busy machine.
BENCHMARK(BM_CrowdLevel)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

/// Arg 0: the track streamed, as the engine plays long clips; 1: decoded whole.
void BM_CrowdLevelWithMusic(benchmark::State& state) {
  std::ifstream in(ZUN_BENCH_DATA_DIR "/music_60s.ogg", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const audio::OggPlay play = state.range(0) == 0 ? audio::OggPlay::Streamed : audio::OggPlay::Decoded;
  const ClipDecodeResult music = audio::decodeOgg(bytes, "music_60s", play);
  if (!music) {
    state.SkipWithError(music.error.c_str());
    return;
  }
  Mixer mixer;
  NullAudioDevice device(false);
  device.open(mixer);
  const VoiceHandle voice = mixer.createVoice();
  mixer.setClip(voice, music.clip);
  mixer.setBus(voice, AudioBus::Music);
  mixer.setLoop(voice, true);
  mixer.play(voice);
  Level level(300);
  for (auto _ : state) {
    level.frame();
    device.render(735);  // a 60th of a second
  }
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
  state.counters["decoded_mb"] = double(music.clip->samples().size() * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CrowdLevelWithMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
