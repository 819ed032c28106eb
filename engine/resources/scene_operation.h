#pragma once
// An asynchronous scene load or unload of the SceneManager. A load advances to 0.9 over its
// latency and, once its activation is allowed, builds the scene, completes with progress 1 and
// names the new scene; while activation is not allowed it waits at 0.9. An unload has already
// taken the scene out of the world (its objects are destroyed at the end of that frame) and
// completes after its latency. Activation is allowed unless cleared.

#include <memory>
#include <string>

#include "engine/resources/async_operation.h"
#include "engine/resources/prototype_forest.h"
#include "engine/resources/scene_handle.h"

namespace kiosa {

class SceneOperation : public AsyncOperation<SceneOperation> {
 public:
  static constexpr const char* kCompletionCall = "SceneOperation completion";
  enum class Kind { Load, Unload };

  SceneOperation(Kind kind, std::string scenePath, int latencyFrames)
      : kind_(kind), path_(std::move(scenePath)), latency_(latencyFrames < 1 ? 1 : latencyFrames) {}

  Kind kind() const { return kind_; }
  /// The scene's asset path ("scenes/Game").
  const std::string& scenePath() const { return path_; }
  /// The loaded scene once a load succeeded; the unloaded scene's handle for an unload.
  const SceneHandle& scene() const { return scene_; }

  bool allowSceneActivation() const { return allowActivation_; }
  void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class SceneManager;
  static constexpr float kLoadedProgress = 0.9f;
  /// One frame passed; true when the operation may complete now.
  bool tick() {
    if (elapsed_ < latency_) ++elapsed_;
    const float share = static_cast<float>(elapsed_) / static_cast<float>(latency_);
    if (kind_ == Kind::Unload) {
      if (elapsed_ < latency_) setProgress(share);
      return elapsed_ >= latency_;
    }
    setProgress(share * kLoadedProgress);
    return elapsed_ >= latency_ && allowActivation_;
  }
  void finish(SceneHandle scene, std::string error) {
    scene_ = std::move(scene);
    complete(std::move(error));
  }
  using AsyncOperation::abandon;

  Kind kind_;
  std::string path_;
  int latency_;
  int elapsed_ = 0;
  bool allowActivation_ = true;
  SceneHandle scene_;
};

}  // namespace kiosa
