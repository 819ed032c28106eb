#pragma once
// The content store of a Player: loads packaged content from the content root by asset path and
// kind, keeps what it loaded, and hands out handles.
//
//   Resources& res = player.system<Resources>();            // or Resources::get()
//   res.setRoot("assets");                                  // default: assets/ next to the executable
//   Handle<TextAsset> t = res.load<TextAsset>("config/table/tbimg");
//   auto request = res.loadAsync("prefab/common/TipHint", AssetKind::Template);
//   request->onCompleted([](AssetRequest& r) { ... r.asset() ... });   // a later frame
//   std::vector<Handle<Asset>> all = res.loadAll("config/table", AssetKind::Text);
//   res.unload(t);
//
// A path and kind is read from its files once and then answered from the store until unloaded;
// loading the same path as another kind makes its own entry. A load without a kind takes the
// first file of that path in file-name order. Missing assets give an empty handle without a log
// line; refused paths and files that cannot be read or decoded write an Error naming the path (and
// file). Asynchronous requests advance at the start of each frame (the Input phase, before any
// other hook) and complete after their latency; requests added meanwhile start counting in the
// next frame. A failed request leaves nothing behind: asking again reads the files again.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/player.h"
#include "engine/resources/asset.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/asset_request.h"
#include "engine/resources/content_root.h"
#include "engine/resources/prototype_forest.h"
#include "engine/resources/template_reader.h"
#include "engine/rt/registry.h"

namespace kiosa {

/// Makes the asset of one file from its bytes; throws std::exception with the reason when it cannot.
using AssetLoader = std::function<std::unique_ptr<Asset>(const AssetFile& file, std::string bytes)>;

class Resources {
 public:
  explicit Resources(Player& player);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  /// The store of the current player.
  static Resources& get();

  void setRoot(std::filesystem::path dir);
  const ContentRoot& root() const { return root_; }
  /// The type registry templates, scenes and settings are read and copied with (default: the
  /// process-wide rt::registry()).
  void setRegistry(const rt::Registry& registry) { registry_ = &registry; }
  const rt::Registry& registry() const { return *registry_; }

  // ---- loading ----
  /// The asset at `path` of `kind`: from the store, or read now. Empty when missing or unreadable.
  Handle<Asset> load(std::string_view path, AssetKind kind = AssetKind::Any);
  /// As load(), giving the problem in `error` instead of the log: why the asset cannot be loaded,
  /// or that there is none; empty when it loads.
  Handle<Asset> load(std::string_view path, AssetKind kind, std::string& error);
  template <class T>
  Handle<T> load(std::string_view path) { return load(path, T::kKind).template as<T>(); }
  /// Every asset of `kind` at `folder` and below it (a sprite file gives all its sprites), sorted by
  /// asset path. An empty or missing folder gives an empty list; "" is the whole root.
  std::vector<Handle<Asset>> loadAll(std::string_view folder, AssetKind kind = AssetKind::Any);
  template <class T>
  std::vector<Handle<T>> loadAll(std::string_view folder);
  /// An asynchronous load; never null, never complete before the next frame.
  std::shared_ptr<AssetRequest> loadAsync(std::string_view path, AssetKind kind = AssetKind::Any);

  /// The loaded asset, without reading anything; empty when it is not in the store.
  Handle<Asset> find(std::string_view path, AssetKind kind) const;
  /// Unloads one asset: its handles turn empty. Instances made from a template are not touched.
  /// False when the store does not hold it.
  bool unload(const Handle<Asset>& asset);
  /// Unloads everything.
  void unloadAll();
  size_t loadedCount() const;

  /// Reads a scene file (AssetKind::Scene) into prototypes, without keeping it; nullptr with
  /// `error` set (naming the file and every problem) when it cannot. Used by the SceneManager.
  std::unique_ptr<PrototypeForest> readScene(std::string_view path, std::string& error);

  // ---- assets made at run time, owned by the store until unloaded ----
  Handle<Sprite> createSprite(const Handle<TextureAsset>& texture, Rect rect, Vec2 pivot, std::string name);
  template <class T>
  Handle<T> adopt(std::unique_ptr<T> asset) {
    Handle<T> h(asset.get());
    made_.push_back(std::move(asset));
    return h;
  }

  // ---- hooks ----
  /// Replaces how files of a kind become assets (Text, Settings, Texture and AudioClip; the audio
  /// engine may decode clips here). Other kinds are refused with an Error.
  void setLoader(AssetKind kind, AssetLoader loader);

  // ---- knobs for tests and diagnostics ----
  /// Frames an asynchronous request for `path` (any kind) takes; at least 1.
  void setLatency(std::string path, int frames);
  void setDefaultLatency(int frames);
  int latencyOf(std::string_view path) const;
  /// Makes every load of `path` fail with `message` until cleared, as a broken file would.
  void setFailure(std::string path, std::string message);
  void clearFailures();
  /// How many times files were read for `path`.
  int timesRead(std::string_view path) const;

 private:
  struct Key {
    AssetKind kind;
    std::string path;
    bool operator<(const Key& o) const { return kind != o.kind ? kind < o.kind : path < o.path; }
  };
  struct Entry {
    std::vector<std::unique_ptr<Asset>> assets;
  };
  struct Outcome {
    const Entry* entry = nullptr;  // null: missing (error empty) or failed (error set)
    std::string error;
  };

  void advanceRequests();
  void completeRequest(AssetRequest& request);
  Outcome loadEntry(std::string_view path, AssetKind kind);
  Outcome readEntry(const AssetFile& file, AssetKind kind);
  const Entry* cached(AssetKind kind, std::string_view path) const;
  const std::string* simulatedFailure(std::string_view path) const;
  std::vector<std::unique_ptr<Asset>> makeAssets(const AssetFile& file, AssetKind kind);
  std::vector<std::unique_ptr<Asset>> makeSprites(const AssetFile& file);
  const TextureAsset& textureOf(const AssetFile& file);
  const Entry& store(AssetKind kind, const std::string& path, std::vector<std::unique_ptr<Asset>> assets);
  std::unique_ptr<PrototypeForest> readDocument(const AssetFile& file, const std::string& text, DocumentShape shape);
  Handle<Asset> loadDependency(std::string_view path, AssetKind kind, std::string_view sub, std::string& error);

  Player& player_;
  HookToken hook_;
  ContentRoot root_;
  const rt::Registry* registry_;
  std::vector<std::string> documentsReading_;  // templates being read, to refuse cycles
  std::map<Key, Entry> entries_;
  std::vector<std::unique_ptr<Asset>> made_;
  std::vector<std::shared_ptr<AssetRequest>> requests_;
  std::unordered_map<int, AssetLoader> loaders_;
  std::map<std::string, int, std::less<>> latency_;
  int defaultLatency_ = 1;
  std::map<std::string, std::string, std::less<>> failures_;
  std::map<std::string, int, std::less<>> reads_;
};

template <class T>
std::vector<Handle<T>> Resources::loadAll(std::string_view folder) {
  std::vector<Handle<T>> out;
  for (const Handle<Asset>& a : loadAll(folder, T::kKind))
    if (Handle<T> t = a.template as<T>()) out.push_back(t);
  return out;
}

}  // namespace kiosa
