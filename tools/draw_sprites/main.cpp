// draw_sprites ASSETS_DIR: draws the project's icons and the merge panel's pictures and writes
// them as PNGs under ASSETS_DIR/sprite/ (gold.png, diamond.png, services/..., block/block_1.png ...,
// game/..., items/..., achievement/..., sky/..., wheel/..., shop/...). Run by hand; the files are committed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/raster/png_io.h"
#include "tools/draw_sprites/currency_icons.h"
#include "tools/draw_sprites/game_sprites.h"
#include "tools/draw_sprites/home_sprites.h"
#include "tools/draw_sprites/item_icons.h"
#include "tools/draw_sprites/level_sprites.h"
#include "tools/draw_sprites/service_icons.h"
#include "tools/draw_sprites/shop_sprites.h"
#include "tools/draw_sprites/wheel_sprites.h"
#include <functional>
#include <vector>

namespace {

// Pairs an output path with a deferred drawing call. Building the list paints nothing; the picture
// is made only when main calls draw().
struct Sprite {
  std::string file;  // under sprite/
  std::function<sprites::SpriteCanvas()> draw;
};

// Collects the fixed pictures and the numbered series in one list, and main writes them in that
// order. Each path must stay unique, or two pictures would aim at the same file.
std::vector<Sprite> AllSprites() {
  using sprites::Colour;
  // Drawing functions without parameters go in by address; those that need arguments are wrapped
  // in a lambda that fixes them. windowPanel() is wrapped even here, because it can also be called
  // with three arguments and its bare address would not fit draw's signature.
  std::vector<Sprite> all = {
      {"gold.png", [] { return sprites::goldCoin(64); }},
      {"diamond.png", [] { return sprites::diamond(64); }},
      {"services/sound_on.png", [] { return sprites::soundIcon(64, true); }},
      {"services/sound_off.png", [] { return sprites::soundIcon(64, false); }},
      {"services/vibrate_on.png", [] { return sprites::vibrateIcon(64, true); }},
      {"services/vibrate_off.png", [] { return sprites::vibrateIcon(64, false); }},
      {"services/settings.png", [] { return sprites::settingsIcon(64); }},
      {"services/remove_ads.png", [] { return sprites::removeAdsIcon(64); }},
      {"game/board.png", &sprites::board},
      {"game/slot.png", &sprites::slot},
      {"game/lock.png", &sprites::lockedArea},
      {"game/window_panel.png", [] { return sprites::windowPanel(); }},
      {"game/btn_green.png", [] { return sprites::button(260, 104, Colour{0.30, 0.78, 0.30}); }},
      {"game/btn_orange.png", [] { return sprites::button(260, 104, Colour{0.98, 0.58, 0.16}); }},
      {"game/btn_blue.png", [] { return sprites::button(220, 88, Colour{0.22, 0.56, 0.95}); }},
      {"game/caption.png", [] { return sprites::button(170, 60, Colour{0.16, 0.20, 0.36}); }},
      {"items/key.png", [] { return sprites::key(64); }},
      {"items/gem.png", [] { return sprites::gem(64); }},
      {"items/closead.png", [] { return sprites::noAds(64); }},
      {"items/star.png", [] { return sprites::star(32); }},
      {"wheel/disc.png", [] { return sprites::wheelDisc(256); }},
      {"wheel/pointer.png", &sprites::wheelPointer},
  };
  // Item cell backgrounds by quality: grey for none, then green, blue, purple, orange.
  const Colour quality[] = {{0.55, 0.57, 0.62}, {0.36, 0.72, 0.36}, {0.28, 0.54, 0.92}, {0.62, 0.38, 0.88}, {0.96, 0.60, 0.18}};
  // The lambda copies its colour out of `quality`, as that array is gone by the time main calls
  // draw(). A capture by reference would dangle. The same holds for the loop counters captured by
  // value in the series below.
  for (int level = 0; level < 5; ++level)
    all.push_back({"items/quality_" + std::to_string(level) + ".png", [c = quality[level]] { return sprites::button(104, 104, c); }});
  // The groups are const vectors, so the insert after each one copies its entries into `all` and
  // keeps their order.
  const std::vector<Sprite> home = {
      {"game/btn_round.png", &sprites::roundButton},      {"game/icon_shop.png", &sprites::shopIcon},
      {"game/icon_achieve.png", &sprites::achievementButtonIcon}, {"game/red_dot.png", &sprites::redDot},
      {"game/hand.png", &sprites::hand},                  {"game/gun_glow.png", &sprites::gunGlow},
      {"game/row_panel.png", &sprites::rowPanel},         {"game/btn_close.png", &sprites::closeButton},
      {"game/panel_tall.png", [] { return sprites::windowPanel(660, 940, 910); }},
  };
  all.insert(all.end(), home.begin(), home.end());
  const std::vector<Sprite> level = {
      {"game/sight.png", &sprites::crosshair},          {"game/ammo_frame.png", &sprites::ammoBarFrame},
      {"game/ammo_fill.png", &sprites::ammoBarFill},    {"game/icon_bullet.png", &sprites::bulletIcon},
      {"game/icon_reset.png", &sprites::restartIcon},   {"game/icon_settings.png", &sprites::cogIcon},
      {"game/hint_plate.png", &sprites::hintPlate},     {"game/rays.png", &sprites::rays},
      {"game/ribbon_win.png", [] { return sprites::ribbon(Colour{0.98, 0.62, 0.12}); }},
      {"game/ribbon_lose.png", [] { return sprites::ribbon(Colour{0.55, 0.58, 0.66}); }},
  };
  all.insert(all.end(), level.begin(), level.end());
  // The id is used both in the file name and as the argument, so the two stay in step:
  // achievement_1.png is achievementIcon(1).
  for (int id = 1; id <= 5; ++id)
    all.push_back({"achievement/achievement_" + std::to_string(id) + ".png", [id] { return sprites::achievementIcon(id); }});
  // File names count from 1 but sky() counts from 0: index 0 gives sky_1.png and index 2 gives
  // sky_3.png.
  for (int index = 0; index < 3; ++index)
    all.push_back({"sky/sky_" + std::to_string(index + 1) + ".png", [index] { return sprites::sky(index); }});
  // This `level` hides the vector of the same name declared above, which has already been copied
  // into `all`.
  for (int level = 1; level <= 12; ++level)
    all.push_back({"block/block_" + std::to_string(level) + ".png", [level] { return sprites::block(level); }});
  // Each skin number from 1 to 9 yields two files, for example gun3.png from shopGun(3) and q3.png
  // from shopSkin(3).
  for (int skin = 1; skin <= 9; ++skin) {
    all.push_back({"shop/gun" + std::to_string(skin) + ".png", [skin] { return sprites::shopGun(skin); }});
    all.push_back({"shop/q" + std::to_string(skin) + ".png", [skin] { return sprites::shopSkin(skin); }});
  }
  const std::vector<Sprite> shop = {
      {"shop/shop_unlock.png", &sprites::shopLocked},      {"shop/cell.png", &sprites::shopCell},
      {"shop/cell_select.png", &sprites::shopCellSelect},  {"shop/stage.png", &sprites::shopStage},
      {"shop/bg.png", &sprites::shopBackdrop},             {"shop/icon_back.png", &sprites::backIcon},
      {"shop/toggle_bg.png", &sprites::toggleBack},        {"shop/toggle_knob.png", &sprites::toggleKnob},
      {"shop/icon_video.png", &sprites::videoIcon},
      {"shop/icon_power.png", &sprites::powerBonusIcon},
      {"shop/icon_bullet.png", &sprites::ammoBonusIcon},   {"shop/icon_speed.png", &sprites::speedBonusIcon},
      {"shop/offer_row.png", [] { return sprites::offerPanel(620, 150); }},
      {"shop/offer_gun.png", [] { return sprites::offerPanel(620, 300); }},
      {"shop/panel_trial.png", [] { return sprites::windowPanel(680, 900, 860); }},
      {"shop/btn_buy.png", [] { return sprites::button(300, 120, Colour{0.30, 0.78, 0.30}); }},
      {"shop/btn_video.png", [] { return sprites::button(300, 120, Colour{0.62, 0.32, 0.90}); }},
  };
  all.insert(all.end(), shop.begin(), shop.end());
  // Unlike the other numbered files drawn by index, the effect frames keep their zero-based number
  // in the name: effect_create_0.png to effect_create_3.png.
  for (int frame = 0; frame < 4; ++frame) {
    all.push_back({"game/effect_create_" + std::to_string(frame) + ".png", [frame] { return sprites::createEffect(frame); }});
    all.push_back({"game/effect_merge_" + std::to_string(frame) + ".png", [frame] { return sprites::mergeEffect(frame); }});
  }
  return all;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 if at least one picture could not be written, and 0
// otherwise. A failed picture does not stop the run.
int main(int argc, char** argv) {
  // argc counts the program's own name too, so 2 means exactly one argument.
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_sprites ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sprite";
  int failed = 0;
  // The list is a temporary that the range-for keeps alive until the loop ends, so the reference
  // stays valid.
  for (const Sprite& sprite : AllSprites()) {
    // One canvas exists at a time: it is drawn, written and released before the next entry starts.
    const sprites::SpriteCanvas canvas = sprite.draw();
    const std::filesystem::path file = folder / sprite.file;
    std::error_code ec;
    // Makes the subfolder, such as sprite/services, before the write; a folder that already exists
    // is no error. The overload with an error code does not throw, and ec is not read, so success
    // is judged by writePng alone.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string path = file.string();
    // pixels() hands over straight-alpha bytes, row by row from the top, width times height of
    // them.
    if (kiosa::raster::writePng(path, canvas.width(), canvas.height(), canvas.pixels())) {
      std::printf("draw_sprites: wrote %s\n", path.c_str());
    } else {
      ++failed;
    }
  }
  // The count is folded to 0 or 1, because many systems keep only the low eight bits of an exit
  // status and 256 failures would then read as success.
  return failed ? 1 : 0;
}
