/*
 * Draws a translucent labelled strip that stands in for a banner ad. Strip builds the objects on
 * first use and hands out the same root afterwards, so showing, hiding and placing may be called
 * in any order. One strip serves whichever banner slot is requested.
 */
#include "services/ads/simulation_banner.h"

#include <cmath>

#include "engine/core/player.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/sdk_config.h"
#include "services/ads/simulation_tool.h"

namespace Zun {
namespace {

using kiosa::ui::RectTransform;

constexpr kiosa::Color kStripColor{0, 0, 1, 0.3f};
constexpr kiosa::Color kTextColor{1, 0, 0, 0.5f};

float ScreenWidth() {
  kiosa::Player* player = kiosa::Player::currentOrNull();
  // Without a player the width is 0; SetBannerPosition later stretches the children across their
  // parent anyway.
  return player ? static_cast<float>(player->screen().width) : 0.0f;
}

}  // namespace

void Simulation_Banner::Shutdown() {
  if (nodeRoot) kiosa::destroy(nodeRoot.get());
  // Cleared so that a later call to Strip builds a new root instead of using the destroyed one.
  nodeRoot = {};
  ModuleAbstract::Shutdown();
}

kiosa::SceneObject& Simulation_Banner::Strip() {
  if (nodeRoot) return *nodeRoot;
  kiosa::SceneObject* root = kiosa::SceneObject::create<RectTransform>("Banner");
  Simulation_Tool::AddToTopPersistCanvas(*root, kSortingOrder).setLocalScale({1, 1, 1});
  const float width = ScreenWidth();
  const auto height = static_cast<float>(iBannerHeight);
  kiosa::ui::Image& image = Simulation_Tool::CreateImage(width, height, kStripColor, root);
  // Image and text ignore raycasts, so clicks reach what lies beneath the strip.
  image.setRaycastTarget(false);
  kiosa::ui::Text& text = Simulation_Tool::CreateText(width, height, "模拟横幅", static_cast<int>(std::floor(height * 0.6f)),
                                                      kTextColor, root);
  text.setRaycastTarget(false);
  text.setAlignment(kiosa::ui::TextAnchor::MiddleCenter);
  // Starts hidden, because hiding or placing the banner also builds the strip and must not make it
  // appear.
  root->setActive(false);
  nodeRoot = kiosa::Handle<kiosa::SceneObject>(root);
  return *root;
}

void Simulation_Banner::ShowBanner() {
  kiosa::SceneObject& strip = Strip();
  if (!Simulation_Tool::IsShowSimulation(true)) return;
  zun::log()->Dev("Simulation_AD_Banner ShowBanner");
  strip.setActive(true);
  // Applies the edge last stored by the ads module, which may have changed while the strip was
  // hidden.
  SetBannerPosition(SDKConfig::instance().bBannerLeftTop);
}

void Simulation_Banner::HideBanner() {
  kiosa::SceneObject& strip = Strip();
  zun::log()->Dev("Simulation_AD_Banner HideBanner");
  strip.setActive(false);
}

void Simulation_Banner::SetBannerPosition(bool top) {
  kiosa::SceneObject& strip = Strip();
  bTop = top;
  const auto height = static_cast<float>(iBannerHeight);
  for (const auto& child : strip.children()) {
    // The cast is unchecked, so children added to the strip must have a RectTransform.
    auto& rect = static_cast<RectTransform&>(child->transform());
    // Anchors span the full width on one edge, and the offsets below give the height. At a height
    // of 100 the strip runs from -100 to 0 at the top edge, or from 0 to 100 at the bottom.
    rect.setAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect.setPivot({0.5f, top ? 1.0f : 0.0f});
    rect.setOffsetMin({0, top ? -height : 0.0f});
    rect.setOffsetMax({0, top ? 0.0f : height});
  }
}

}  // namespace Zun
