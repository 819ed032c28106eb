/*
 * Answers questions about the running application, creates the framework's scene objects and
 * compares dotted versions. Object creation hangs new objects under the manager's object, except
 * the manager itself, which is kept across scenes. VersionCompare splits both texts with
 * VersionParts and decides on the first differing part.
 */
#include "kernel/reflection/t_func.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"

namespace Zun {
namespace {

std::vector<long long> VersionParts(std::string_view text) {
  std::vector<long long> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
    long long value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a number: "4b", an empty part or an overflowing value counts as 0, so
    // "1.4b.3" gives 1, 0, 3 and "2." gives 2, 0.
    if (error != std::errc() || end != part.data() + part.size()) value = 0;
    parts.push_back(value);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

bool TFunc::IsEditor() {
  kiosa::Player* player = kiosa::Player::currentOrNull();
  return player ? player->application().isEditor : true;
}

bool TFunc::IsEditorAndVersion() {
  if (IsEditor()) return true;
  kiosa::Player* player = kiosa::Player::currentOrNull();
  return player && player->application().version == kTestBuildVersion;
}

kiosa::SceneObject* TFunc::ManagerObject() {
  ZunManager* manager = zun::instance();
  // Without a manager the parent is null, so an object created before the manager is not placed
  // under it.
  return manager ? &manager->gameObject() : nullptr;
}

void TFunc::KeepAcrossScenes(kiosa::SceneObject& object) { kiosa::Player::current().world().keepAcrossScenes(object); }

kiosa::Component& TFunc::DontDestroyCreate(const kiosa::rt::ClassInfo& type, std::string sName) {
  const std::string shortName(type.shortName());
  if (sName.empty()) sName = "C_" + shortName;
  return type.addTo(*CreateFrameworkObject(std::move(sName), shortName == "ZunManager"));
}

int TFunc::VersionCompare(std::string_view curVer, std::string_view nextVer) {
  if (curVer == nextVer) return 0;
  // Decided before splitting, because an empty text would split into a single 0 and equal "0".
  if (curVer.empty()) return -1;
  if (nextVer.empty()) return 1;
  std::vector<long long> a = VersionParts(curVer);
  std::vector<long long> b = VersionParts(nextVer);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Padding with 0 makes "1.2" equal to "1.2.0". Comparing numbers puts "1.10" above "1.9",
    // which a text comparison would reverse.
    long long x = i < a.size() ? a[i] : 0;
    long long y = i < b.size() ? b[i] : 0;
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

bool TFunc::IsGreaterEqualVersion(std::string_view, int) { return false; }

bool TFunc::DisplayDialog(std::string_view title, std::string_view message, std::string_view, std::string_view) {
  kiosa::Log::log(std::string(title) + ": " + std::string(message));
  return false;
}

}  // namespace Zun
