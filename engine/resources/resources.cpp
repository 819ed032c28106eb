/*
 * Loads assets by path and kind and owns them in a cache of entries, each under its pair of kind
 * and asset path. Single loads, async requests and the references inside documents go through
 * loadEntry, which finds the file, and readEntry, which answers from the cache or makes the assets
 * and stores them. Loader failures travel as exceptions up to readEntry, which turns them into
 * error text. Callers get handles, and an asset stays until it is unloaded. Async requests are
 * advanced by a per-frame hook; scenes are read by readScene and are not cached.
 */
#include "engine/resources/resources.h"

#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/layer_names.h"
#include "engine/resources/object_template.h"
#include "engine/resources/png_decode.h"
#include "engine/resources/settings_asset.h"
#include "engine/resources/sprite_sheet.h"
#include "engine/resources/transform_kinds.h"

namespace kiosa {
namespace {

std::string leafOf(const AssetFile& file) { return std::string(assetLeafName(file.assetPath)); }

std::unique_ptr<Asset> loadText(const AssetFile& file, std::string bytes) {
  return std::make_unique<TextAsset>(leafOf(file), std::move(bytes));
}

std::unique_ptr<Asset> loadClip(const AssetFile& file, std::string bytes) {
  std::string format = file.file.extension().string();
  // The extension comes with its dot: ".ogg" becomes "ogg".
  if (!format.empty()) format.erase(0, 1);
  return std::make_unique<AudioClipAsset>(leafOf(file), std::move(format), std::move(bytes));
}

std::unique_ptr<Asset> loadTexture(const AssetFile& file, std::string bytes) {
  return std::make_unique<TextureAsset>(leafOf(file), decodePng(bytes));
}

std::string describe(const AssetFile& file) {
  return "Asset '" + file.assetPath + "' (" + file.file.string() + ")";
}

std::string notFound(std::string_view path, AssetKind kind) {
  if (kind == AssetKind::Any) return "No asset at '" + std::string(path) + "'.";
  return std::string("No ") + kindName(kind) + " asset at '" + std::string(path) + "'.";
}

}  // namespace

Resources::Resources(Player& player)
    : player_(player), root_(defaultContentRoot()), registry_(&rt::registry()) {
  loaders_[static_cast<int>(AssetKind::Text)] = &loadText;
  loaders_[static_cast<int>(AssetKind::Settings)] = [this](const AssetFile& file, std::string bytes) {
    return readSettingsAsset(leafOf(file), bytes, *registry_);
  };
  loaders_[static_cast<int>(AssetKind::AudioClip)] = &loadClip;
  loaders_[static_cast<int>(AssetKind::Texture)] = &loadTexture;
  hook_ = player_.addHook(FramePhase::Input, [this] { advanceRequests(); }, -1000);
}

Resources::~Resources() {
  // The hook captures `this`, so it is removed first. Callers may still hold requests after this
  // object is gone, so the open ones are abandoned.
  player_.removeHook(hook_);
  for (const auto& r : requests_) r->abandon();
}

Resources& Resources::get() { return Player::current().system<Resources>(); }

// Entries already cached stay: a load of one by its own kind still returns the asset read from the
// old root.
void Resources::setRoot(std::filesystem::path dir) { root_ = ContentRoot(std::move(dir)); }

// ---- loading ----

Handle<Asset> Resources::load(std::string_view path, AssetKind kind) {
  if (std::string refusal = assetPathError(path, PathUse::Asset); !refusal.empty()) {
    Log::error(refusal);
    return {};
  }
  const Outcome o = loadEntry(path, kind);
  if (!o.error.empty()) Log::error(o.error);
  // Finding no file sets no error, so this returns an empty handle without a log line.
  if (!o.entry || o.entry->assets.empty()) return {};
  return Handle<Asset>(o.entry->assets.front().get());
}

Handle<Asset> Resources::load(std::string_view path, AssetKind kind, std::string& error) {
  if (error = assetPathError(path, PathUse::Asset); !error.empty()) return {};
  const Outcome o = loadEntry(path, kind);
  error = o.error;
  if (o.entry && !o.entry->assets.empty()) return Handle<Asset>(o.entry->assets.front().get());
  // Unlike in the logging overload, a missing asset gets a message here, and nothing is logged.
  if (error.empty()) error = notFound(path, kind);
  return {};
}

std::vector<Handle<Asset>> Resources::loadAll(std::string_view folder, AssetKind kind) {
  std::vector<Handle<Asset>> out;
  if (std::string refusal = assetPathError(folder, PathUse::Folder); !refusal.empty()) {
    Log::error(refusal);
    return out;
  }
  if (kind == AssetKind::Scene) {
    Log::error("Scenes under '" + std::string(folder) + "' load through the SceneManager.");
    return out;
  }
  // Two files may share an asset path and differ in extension; the first in order is used. The
  // kind is part of the key, so with Any a text and a texture at one path both come out.
  std::set<Key> seen;
  for (const AssetFile& file : root_.filesUnder(folder)) {
    if (!kindAnswers(kind, file.kind)) continue;
    const AssetKind wanted = kind == AssetKind::Any ? file.kind : kind;
    if (!seen.insert({wanted, file.assetPath}).second) continue;
    Outcome o = readEntry(file, wanted);
    if (!o.error.empty()) Log::error(o.error);
    if (o.entry)
      for (const auto& a : o.entry->assets) out.emplace_back(a.get());
  }
  return out;
}

std::shared_ptr<AssetRequest> Resources::loadAsync(std::string_view path, AssetKind kind) {
  // An unfinished request for the same path and kind is shared, so its callers wait on one load.
  for (const auto& r : requests_)
    if (!r->isDone() && r->kind() == kind && r->path() == path) return r;
  auto request = std::make_shared<AssetRequest>(std::string(path), kind, latencyOf(path));
  // A refused path still becomes a request, and completeRequest hands over the refusal once its
  // frames have passed, so callers see a single way of finishing.
  request->refusal_ = assetPathError(path, PathUse::Asset);
  if (!request->refusal_.empty()) Log::error(request->refusal_);
  requests_.push_back(request);
  return request;
}

void Resources::advanceRequests() {
  // Requests made by completion handlers are appended past `count` and start counting next frame.
  const size_t count = requests_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied because a completion handler may call loadAsync, and growing the vector would
    // invalidate a reference into it.
    std::shared_ptr<AssetRequest> request = requests_[i];
    if (request->tick()) completeRequest(*request);
  }
  std::erase_if(requests_, [](const auto& r) { return r->isDone(); });
}

// The file is read here, in full, within the frame in which the request falls due; latency only
// delays that moment. The answer comes from the cache when the asset was loaded in the meantime.
void Resources::completeRequest(AssetRequest& request) {
  if (!request.refusal_.empty()) return request.finish({}, request.refusal_);
  const Outcome o = loadEntry(request.path(), request.kind());
  if (!o.error.empty()) {
    Log::error(o.error);
    return request.finish({}, o.error);
  }
  if (!o.entry || o.entry->assets.empty()) return request.finish({}, notFound(request.path(), request.kind()));
  request.finish(Handle<Asset>(o.entry->assets.front().get()), {});
}

// Gives one of three outcomes: an entry, an error, or neither, which means that no file answers
// and lets each caller decide how to report it.
Resources::Outcome Resources::loadEntry(std::string_view path, AssetKind kind) {
  if (kind == AssetKind::Scene) return {nullptr, "Scene '" + std::string(path) + "' is loaded through the SceneManager."};
  // Entries are kept under concrete kinds, so Any has to look at the files first to learn which
  // kind to ask for.
  if (kind != AssetKind::Any)
    if (const Entry* e = cached(kind, path)) return {e, {}};
  for (const AssetFile& file : root_.filesOf(path))
    if (kindAnswers(kind, file.kind)) return readEntry(file, kind == AssetKind::Any ? file.kind : kind);
  return {};
}

// The cache comes before the simulated failure, so setFailure has no effect on an asset already
// loaded. A failure is not stored: the next load tries again.
Resources::Outcome Resources::readEntry(const AssetFile& file, AssetKind kind) {
  if (const Entry* e = cached(kind, file.assetPath)) return {e, {}};
  if (const std::string* failure = simulatedFailure(file.assetPath))
    return {nullptr, describe(file) + " could not be loaded: " + *failure};
  try {
    return {&store(kind, file.assetPath, makeAssets(file, kind)), {}};
  } catch (const std::exception& e) {
    return {nullptr, describe(file) + " could not be loaded: " + e.what()};
  }
}

const Resources::Entry* Resources::cached(AssetKind kind, std::string_view path) const {
  auto it = entries_.find(Key{kind, std::string(path)});
  return it == entries_.end() ? nullptr : &it->second;
}

const std::string* Resources::simulatedFailure(std::string_view path) const {
  auto it = failures_.find(path);
  return it == failures_.end() ? nullptr : &it->second;
}

std::vector<std::unique_ptr<Asset>> Resources::makeAssets(const AssetFile& file, AssetKind kind) {
  if (kind == AssetKind::Sprite) return makeSprites(file);
  if (kind == AssetKind::Template) {
    std::optional<std::string> text = readFileBytes(file.file);
    if (!text) throw std::runtime_error("the file cannot be read");
    // Counted once the bytes are in, before parsing, so a malformed file counts as read.
    ++reads_[file.assetPath];
    std::vector<std::unique_ptr<Asset>> out;
    out.push_back(std::make_unique<ObjectTemplate>(leafOf(file), readDocument(file, *text, DocumentShape::Template)));
    return out;
  }
  auto loader = loaders_.find(static_cast<int>(kind));
  if (loader == loaders_.end()) throw std::runtime_error(std::string("no loader for the ") + kindName(kind) + " kind");
  std::optional<std::string> bytes = readFileBytes(file.file);
  if (!bytes) throw std::runtime_error("the file cannot be read");
  ++reads_[file.assetPath];
  std::unique_ptr<Asset> asset = loader->second(file, std::move(*bytes));
  if (!asset) throw std::runtime_error("its loader made no asset");
  // A replaced loader may return another kind. Stored under the wrong key, the asset would not be
  // found by unload, which searches by the asset's own kind and path.
  if (asset->kind() != kind)
    throw std::runtime_error(std::string("the ") + kindName(kind) + " loader made a " + kindName(asset->kind()) + " asset");
  std::vector<std::unique_ptr<Asset>> out;
  out.push_back(std::move(asset));
  return out;
}

// The texture is stored as an entry of its own, so sprites and a direct texture load share it, and
// the image is not decoded again while it stays loaded. Failures throw, for readEntry to report.
const TextureAsset& Resources::textureOf(const AssetFile& file) {
  const Entry* e = cached(AssetKind::Texture, file.assetPath);
  if (!e) e = &store(AssetKind::Texture, file.assetPath, makeAssets(file, AssetKind::Texture));
  auto* texture = dynamic_cast<const TextureAsset*>(e->assets.front().get());
  if (!texture) throw std::runtime_error("its texture loader made no texture");
  return *texture;
}

std::vector<std::unique_ptr<Asset>> Resources::makeSprites(const AssetFile& file) {
  const TextureAsset& texture = textureOf(file);
  std::vector<SheetSprite> shapes;
  if (auto sheetFile = root_.sheetOf(file)) {
    std::optional<std::string> text = readFileBytes(*sheetFile);
    if (!text) throw std::runtime_error("its sheet description " + sheetFile->string() + " cannot be read");
    std::string error;
    std::optional<Json> sheet = parseJsonDocument(*text, error);
    if (!sheet) throw std::runtime_error("its sheet description " + sheetFile->string() + ": " + error);
    // readEntry names the image file only, so the sheet's path is added to the message here.
    try {
      shapes = readSpriteSheet(*sheet, texture.width(), texture.height(), assetLeafName(file.assetPath));
    } catch (const std::exception& e) {
      throw std::runtime_error("its sheet description " + sheetFile->string() + ": " + e.what());
    }
  } else {
    shapes.push_back(wholeImageSprite(texture.width(), texture.height(), assetLeafName(file.assetPath)));
  }
  std::vector<std::unique_ptr<Asset>> sprites;
  for (SheetSprite& s : shapes)
    sprites.push_back(std::make_unique<Sprite>(std::move(s.name), Handle<TextureAsset>(&texture), texture.image(), s.shape));
  return sprites;
}

const Resources::Entry& Resources::store(AssetKind kind, const std::string& path,
                                         std::vector<std::unique_ptr<Asset>> assets) {
  for (auto& a : assets) a->path_ = path;
  Entry& e = entries_[Key{kind, path}];
  e.assets = std::move(assets);
  return e;
}

// Looks in the cache and reads no file. Assets loaded with Any sit under their file's kind, so ask
// with that kind.
Handle<Asset> Resources::find(std::string_view path, AssetKind kind) const {
  const Entry* e = cached(kind, path);
  return e && !e->assets.empty() ? Handle<Asset>(e->assets.front().get()) : Handle<Asset>();
}

// ---- templates and scenes ----

std::unique_ptr<PrototypeForest> Resources::readDocument(const AssetFile& file, const std::string& text,
                                                         DocumentShape shape) {
  // A template is cached only after its document has been read, so a cycle would recurse without
  // end: with A naming B and B naming A, the list holds A and B when A comes round again, and this
  // throws.
  for (const std::string& reading : documentsReading_)
    if (reading == file.assetPath) throw std::runtime_error("it refers to itself through its asset references");
  documentsReading_.push_back(file.assetPath);
  // Takes the path off on every way out, exceptions included; left behind, it would make the next
  // read of this file look like a cycle.
  struct Pop {
    std::vector<std::string>& list;
    ~Pop() { list.pop_back(); }
  } pop{documentsReading_};

  std::string error;
  std::optional<Json> doc = parseJsonDocument(text, error);
  if (!doc) throw std::runtime_error(error);
  TemplateReadContext ctx{*registry_, transformKinds(), layerNames(),
                          [this](std::string_view path, AssetKind kind, std::string_view sub, std::string& e) {
                            return loadDependency(path, kind, sub, e);
                          }};
  std::vector<std::string> errors;
  std::unique_ptr<PrototypeForest> forest =
      readTemplateDocument(*doc, shape, ctx, std::string(kindName(shape == DocumentShape::Scene ? AssetKind::Scene
                                                                                             : AssetKind::Template)) +
                                                 " " + file.assetPath,
                           errors);
  if (!forest) {
    std::string all;
    for (const std::string& e : errors) all += (all.empty() ? "" : "\n  ") + e;
    throw std::runtime_error(all);
  }
  return forest;
}

// `sub` picks one asset of an entry by name, such as one sprite of a sheet; empty takes the first.
// Errors go back to the document reader and are not logged here.
Handle<Asset> Resources::loadDependency(std::string_view path, AssetKind kind, std::string_view sub, std::string& error) {
  if (error = assetPathError(path, PathUse::Asset); !error.empty()) return {};
  const Outcome o = loadEntry(path, kind);
  if (!o.error.empty()) {
    error = o.error;
    return {};
  }
  if (!o.entry || o.entry->assets.empty()) {
    error = notFound(path, kind);
    return {};
  }
  if (sub.empty()) return Handle<Asset>(o.entry->assets.front().get());
  for (const auto& a : o.entry->assets)
    if (a->name() == sub) return Handle<Asset>(a.get());
  error = "no asset named '" + std::string(sub) + "' in '" + std::string(path) + "'";
  return {};
}

// Each call reads the file again and gives the caller a forest of its own.
std::unique_ptr<PrototypeForest> Resources::readScene(std::string_view path, std::string& error) {
  if (error = assetPathError(path, PathUse::Asset); !error.empty()) return nullptr;
  for (const AssetFile& file : root_.filesOf(path)) {
    if (file.kind != AssetKind::Scene) continue;
    std::optional<std::string> text = readFileBytes(file.file);
    if (!text) {
      error = describe(file) + " could not be loaded: the file cannot be read";
      return nullptr;
    }
    ++reads_[file.assetPath];
    try {
      return readDocument(file, *text, DocumentShape::Scene);
    } catch (const std::exception& e) {
      error = describe(file) + " could not be loaded: " + e.what();
      return nullptr;
    }
  }
  error = notFound(path, AssetKind::Scene);
  return nullptr;
}

// ---- unloading ----

bool Resources::unload(const Handle<Asset>& handle) {
  // Only the given asset goes: with the first of four sheet sprites unloaded, the other three stay
  // and a later load returns the first of them.
  const Asset* asset = handle.get();
  if (!asset) return false;
  auto owns = [asset](const std::unique_ptr<Asset>& p) { return p.get() == asset; };
  if (auto it = entries_.find(Key{asset->kind(), asset->path()}); it != entries_.end()) {
    if (std::erase_if(it->second.assets, owns) > 0) {
      // An empty entry left in the cache would answer later loads with nothing; erasing it lets
      // the file be read again.
      if (it->second.assets.empty()) entries_.erase(it);
      return true;
    }
  }
  return std::erase_if(made_, owns) > 0;
}

void Resources::unloadAll() {
  // Requests in progress are kept and load afresh when they fall due.
  entries_.clear();
  made_.clear();
}

// Counts assets, not entries: a sheet of four sprites with its texture makes five.
size_t Resources::loadedCount() const {
  size_t n = made_.size();
  for (const auto& [key, e] : entries_) n += e.assets.size();
  return n;
}

Handle<Sprite> Resources::createSprite(const Handle<TextureAsset>& texture, Rect rect, Vec2 pivot, std::string name) {
  if (!texture) {
    Log::error("Resources::createSprite: the texture of sprite '" + name + "' has been unloaded.");
    return {};
  }
  Sprite::Shape shape;
  shape.rect = rect;
  shape.pivot = pivot;
  return adopt(std::make_unique<Sprite>(std::move(name), texture, texture->image(), shape));
}

// ---- hooks and knobs ----

void Resources::setLoader(AssetKind kind, AssetLoader loader) {
  // Sprites and templates are made by makeAssets itself and scenes by readScene, so a loader set
  // for them would not be called.
  if (kind != AssetKind::Text && kind != AssetKind::Settings && kind != AssetKind::Texture &&
      kind != AssetKind::AudioClip) {
    Log::error(std::string("Resources::setLoader: the ") + kindName(kind) + " kind has no replaceable loader.");
    return;
  }
  loaders_[static_cast<int>(kind)] = std::move(loader);
}

void Resources::setLatency(std::string path, int frames) { latency_[std::move(path)] = frames < 1 ? 1 : frames; }
void Resources::setDefaultLatency(int frames) { defaultLatency_ = frames < 1 ? 1 : frames; }

// Asked when a request is made, so later changes leave requests in progress alone.
int Resources::latencyOf(std::string_view path) const {
  auto it = latency_.find(path);
  return it == latency_.end() ? defaultLatency_ : it->second;
}

void Resources::setFailure(std::string path, std::string message) { failures_[std::move(path)] = std::move(message); }
void Resources::clearFailures() { failures_.clear(); }

// Cache hits don't count, and a sprite's read counts through its texture.
int Resources::timesRead(std::string_view path) const {
  auto it = reads_.find(path);
  return it == reads_.end() ? 0 : it->second;
}

}  // namespace kiosa
