/*
 * Maps the names of --demo to factory functions through one constant table, which findDemo
 * searches and demoNames lists. The factories are declared here by hand instead of through
 * headers, so a declaration without a matching definition shows up only when the program is
 * linked.
 */
#include "app/demo/demo_registry.h"

#include <utility>

// One line per demo: its factory, defined in the demo's own file.
std::unique_ptr<Demo> makeExitDemo();
std::unique_ptr<Demo> makeSavesDemo();
std::unique_ptr<Demo> makeStartupDemo();
std::unique_ptr<Demo> makeElementsDemo();
std::unique_ptr<Demo> makeListDemo();
std::unique_ptr<Demo> makeWalletDemo();
std::unique_ptr<Demo> makeRewardedDemo();
std::unique_ptr<Demo> makeInterstitialDemo();
std::unique_ptr<Demo> makeBannerDemo();
std::unique_ptr<Demo> makeItemsDemo();
std::unique_ptr<Demo> makeWheelDemo();
std::unique_ptr<Demo> makeMoneyBarDemo();
std::unique_ptr<Demo> makeRemoveAdDemo();
std::unique_ptr<Demo> makeOfflineDemo();
std::unique_ptr<Demo> makeKeepGunDemo();

namespace {

// A new demo needs a declaration above and a row here. Names should differ, since the search stops
// at the first match.
constexpr std::pair<std::string_view, DemoFactory> kDemos[] = {
    {"exit", &makeExitDemo},
    {"saves", &makeSavesDemo},
    {"start-up", &makeStartupDemo},
    {"elements", &makeElementsDemo},
    {"list", &makeListDemo},
    {"wallet", &makeWalletDemo},
    {"rewarded", &makeRewardedDemo},
    {"interstitial", &makeInterstitialDemo},
    {"banner", &makeBannerDemo},
    {"items", &makeItemsDemo},
    {"wheel", &makeWheelDemo},
    {"moneybar", &makeMoneyBarDemo},
    {"removead", &makeRemoveAdDemo},
    {"offline", &makeOfflineDemo},
    {"keepgun", &makeKeepGunDemo},
};

}  // namespace

// Linear search with an exact, case-sensitive match: "Banner" does not find "banner". It returns
// the function without calling it, so the caller creates the demo.
DemoFactory findDemo(std::string_view name) {
  for (const auto& [demoName, factory] : kDemos)
    if (demoName == name) return factory;
  return nullptr;
}

// Names come in table order. The views point at string literals, so they stay valid for the whole
// run.
std::vector<std::string_view> demoNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kDemos) names.push_back(entry.first);
  return names;
}
