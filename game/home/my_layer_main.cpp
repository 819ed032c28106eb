/*
 * Runs the home window: the turning gun, the level caption, the backdrop, the achievement dot, the
 * tutorial hand and the start of a level. OnShow sets up the view and subscribes to events, and
 * OnHide takes those subscriptions off again. The start button goes through the trial counter to
 * _onClick_btn_start, which settles the level number and swaps this window for the level window.
 * The tutorial is driven by the guide number in config_local, and placeGuide redraws the hand from
 * it whenever that number changes or a hand move ends. Delayed callbacks hold a handle to the
 * window and test it before use.
 */
#include "game/home/my_layer_main.h"

#include <string>
#include <vector>

#include "content/config/tables.h"
#include "content/language/i_language_common.h"
#include "engine/anim/tween_manager.h"
#include "engine/core/player.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/level/map_manager.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "game/state/trial_data.h"
#include "game/windows/open_window.h"
#include "game/windows/scene_canvas_mode.h"
#include "kernel/base/exception.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace {

constexpr float kFirstStartDelay = 0.1f;
constexpr float kHandMoveSeconds = 1;
// End point of the hand's move in the kPlace step, as a local position like the ones localOf
// returns.
const kiosa::Vec3 kBoardTarget{-160, -160, 0};
constexpr int kSkinCount = 9;

// These are compared with the plain number in config_local, so renumbering them would change what
// an existing value means.
enum GuideStep { kBuy = 1, kMergeTwo = 2, kPlace = 3, kStart = 4, kDone = 5 };

// OnShow and OnHide each build their own handler, so both must bind the same window and member for
// the removal to find what was added.
Zun::TEventHandler Handler(MyLayerMain* window, void (MyLayerMain::*member)(Zun::TEventArgs&)) {
  return Zun::TEventHandler::Bind(window, member);
}
Zun::EventHandler<Zun::ShowWindowSuccessEventArgs> OpenedHandler(MyLayerMain* window) {
  return Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>::Bind(window, &MyLayerMain::onOpenUIFormSuccess);
}
Zun::EventHandler<Zun::HideWindowCompleteEventArgs> ClosedHandler(MyLayerMain* window) {
  return Zun::EventHandler<Zun::HideWindowCompleteEventArgs>::Bind(window, &MyLayerMain::onCloseUIFormComplete);
}

// Searches depth first, starting with the node itself, so the first match in child order wins when
// names repeat.
kiosa::SceneObject* FindBelow(kiosa::SceneObject& node, const std::string& name) {
  if (node.name() == name) return &node;
  for (const auto& child : node.children())
    if (kiosa::SceneObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

/// A scene object of that name anywhere in the loaded scenes.
kiosa::SceneObject* FindInScenes(const std::string& name) {
  kiosa::Player* player = kiosa::Player::currentOrNull();
  if (!player) return nullptr;
  for (const auto& scene : player->world().scenes())
    for (const auto& root : scene->roots())
      if (kiosa::SceneObject* found = FindBelow(*root, name)) return found;
  return nullptr;
}

/// The staging slots holding an active block of `level`, in slot order.
std::vector<kiosa::ui::RectTransform*> SlotsWithBlock(int level) {
  // A slot is listed once at most, and inactive blocks do not count. With active level 1 blocks in
  // image_create and image_create2, SlotsWithBlock(1) gives those two slots in that order.
  std::vector<kiosa::ui::RectTransform*> slots;
  node_merge* panel = node_merge::instance();
  if (!panel) return slots;
  for (kiosa::ui::RectTransform* slot : {panel->image_create.get(), panel->image_create1.get(), panel->image_create2.get()}) {
    if (!slot) continue;
    for (const auto& child : slot->gameObject().children()) {
      const prefab_block* block = child->getComponent<prefab_block>();
      if (block && child->activeSelf() && block->id == level) {
        slots.push_back(slot);
        break;
      }
    }
  }
  return slots;
}

}  // namespace

// Static, so the choice survives closing and reopening the window and is shared by all its
// instances.
int& MyLayerMain::preLevel() {
  static int level = 0;
  return level;
}

// Here -1 means that no backdrop has been chosen yet.
int& MyLayerMain::preIndex() {
  static int index = -1;
  return index;
}

void MyLayerMain::ResetBackdropChoice() {
  preLevel() = 0;
  preIndex() = -1;
}

void MyLayerMain::OnInit(const Zun::Payload& userData) {
  WindowLogic::OnInit(userData);
  if (Zun::Loom* loom = Zun::Loom::Get())
    loom->DelayTimeBackCall(
        [] {
          if (kiosa::SceneObject* loading = FindInScenes("loadCanvas")) loading->setActive(false);
        },
        kFirstStartDelay);
  if (Zun::IAdsCommon* ads = Zun::zun::ad()) {
    ads->ShowBanner(1);
    ads->ShowBanner(3);
  }
}

void MyLayerMain::OnShow(const Zun::Payload& userData) {
  WindowLogic::OnShow(userData);
  TrialData::instance().Reset(false);
  if (map_manager* manager = map_manager::instance()) manager->bGameing = false;

  config_local& local = config_local::instance();
  // On the very first entry the player goes straight into a level after the delay, without passing
  // the trial counter. The flag is cleared before the delay starts, so showing the window again in
  // the meantime does not schedule a second start.
  if (local.guide == 0 && local.bFirst_entry) {
    local.bFirst_entry = false;
    kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
    if (Zun::Loom* loom = Zun::Loom::Get())
      loom->DelayTimeBackCall(
          [self] {
            if (auto* window = dynamic_cast<MyLayerMain*>(self.get())) window->_onClick_btn_start();
          },
          kFirstStartDelay);
  }

  // Hidden until OnUpdate next asks whether a reward is waiting.
  if (kiosa::SceneObject* dot = img_red_achieve.get()) dot->setActive(false);
  Zun::IEventCommon* events = Zun::zun::events();
  events->On(message_key::achievement_gain_change, Handler(this, &MyLayerMain::onAchievementChange));

  SceneCanvasInFrontOfCamera();
  Zun::IWindowCommon* window = Zun::zun::window();
  window->AddOpenUIFormSuccess(OpenedHandler(this));
  window->AddCloseUIFormComplete(ClosedHandler(this));

  setShowcaseShown(true);
  if (kiosa::TweenAnimation* turn = node_gun.get()) {
    // The tween is created only once; later shows resume the existing one.
    if (!turn->hasTween()) turn->CreateTween();
    turn->Play();
  }
  events->On(message_key::cannon_skin_change, Handler(this, &MyLayerMain::onCannonSkinChange));
  showEquippedSkin();

  if (kiosa::ui::Text* caption = txt_level.get()) {
    // iMaxLevel is above 0 only when the player has passed the last table row. With 50 rows and
    // unlock_level 53 a start stores cur_level 50 and iMaxLevel 53, and the caption shows 53. With
    // unlock_level 4 it stores 4 and 0, and the caption shows 4.
    const int shown = local.iMaxLevel > 0 ? local.iMaxLevel : local.cur_level;
    caption->setText(Zun::zun::language()->Get("LEVEL") + " " + std::to_string(shown));
  }
  chooseBackdrop();
  setBackdropCubeShown(true);

  events->On(message_key::guide_change, Handler(this, &MyLayerMain::onGuideChange));
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (auto* window = dynamic_cast<MyLayerMain*>(self.get())) window->placeGuide();
      },
      0));
}

void MyLayerMain::OnHide(const Zun::Payload& userData) {
  WindowLogic::OnHide(userData);
  SceneCanvasOverlay();
  // The cube belongs to the map manager, not to this window, so hiding the window does not hide
  // it.
  setBackdropCubeShown(false);
  if (Zun::IWindowCommon* window = Zun::zun::window()) {
    window->RemoveOpenUIFormSuccess(OpenedHandler(this));
    window->RemoveCloseUIFormComplete(ClosedHandler(this));
  }
  Zun::IEventCommon* events = Zun::zun::events();
  // Each subscription made in OnShow needs its counterpart here. Otherwise a hidden window would
  // go on reacting, and the next show would subscribe it a second time.
  events->Off(message_key::achievement_gain_change, Handler(this, &MyLayerMain::onAchievementChange));
  events->Off(message_key::cannon_skin_change, Handler(this, &MyLayerMain::onCannonSkinChange));
  events->Off(message_key::guide_change, Handler(this, &MyLayerMain::onGuideChange));
}

void MyLayerMain::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  WindowLogic::OnUpdate(elapseSeconds, realElapseSeconds);
  // Limits the reward query to once per kRedDotInterval. The timer restarts from 0, so any time
  // beyond the interval is dropped.
  inverval_achievement += elapseSeconds;
  if (inverval_achievement < kRedDotInterval) return;
  inverval_achievement = 0;
  if (kiosa::SceneObject* dot = img_red_achieve.get()) dot->setActive(config_anhievement::instance().IsGainReward());
}

void MyLayerMain::onClick_btn_shop() { OpenGameWindow("LayerShop"); }

void MyLayerMain::onClick_btn_achieve() { OpenGameWindow("NotifyAchievement"); }

void MyLayerMain::onClick_btn_start() {
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  try {
    // The start is handed over as a continuation, and addPlayCount decides when it runs. A
    // Zun::Exception that reaches this point is logged and goes no further.
    TrialData::instance().addPlayCount([self] {
      if (auto* window = dynamic_cast<MyLayerMain*>(self.get())) window->_onClick_btn_start();
    });
  } catch (const Zun::Exception& e) {
    Zun::zun::log()->Error(e.what());
  }
}

void MyLayerMain::_onClick_btn_start() {
  config_local& local = config_local::instance();
  const int rows = static_cast<int>(game_tables().TbLevel().RowCount());
  // The correction applies to this local copy only; the stored unlock_level keeps its value.
  int unlock = local.unlock_level;
  if (unlock < 1) {
    Zun::zun::log()->Warning("MyLayerMain: unlock_level " + std::to_string(unlock) + " is below 1; level 1 starts");
    unlock = 1;
  }
  // Past the end of the table the last level is replayed while iMaxLevel keeps the real number for
  // display. Otherwise iMaxLevel goes back to 0, which makes the caption use cur_level.
  if (unlock > rows) {
    local.cur_level = rows;
    local.iMaxLevel = unlock;
  } else {
    local.cur_level = unlock;
    local.iMaxLevel = 0;
  }
  // Starting a level completes the last tutorial step. It is saved at once, and placeGuide then
  // hides the hand, since kDone has no case of its own.
  if (local.guide == kStart) {
    local.guide = kDone;
    local.Save();
    placeGuide();
  }
  // Without the level window's row the start ends in the window module's Error and the home
  // window stays.
  if (!HasWindowRow("LayerGame")) {
    OpenGameWindow("LayerGame", false);
    return;
  }
  CloseGameWindow("LayerMain");
  OpenGameWindow("LayerGame", false);
}

void MyLayerMain::onGuideChange(Zun::TEventArgs&) { placeGuide(); }

void MyLayerMain::onCannonSkinChange(Zun::TEventArgs&) { showEquippedSkin(); }

// Adds a whole interval so that the next OnUpdate passes its threshold and refreshes the dot at
// once.
void MyLayerMain::onAchievementChange(Zun::TEventArgs&) { inverval_achievement += kRedDotInterval; }

void MyLayerMain::onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs& e) {
  // An event without a form gives an empty path, which matches neither name and so hides the
  // showcase like any covering window.
  const std::string path = e.Form() ? e.Form()->Path() : std::string();
  if (path.find("LayerMain") == std::string::npos && path.find("TipHint") == std::string::npos) setShowcaseShown(false);
}

void MyLayerMain::onCloseUIFormComplete(Zun::HideWindowCompleteEventArgs&) {
  // The showcase stays hidden while one of these is still visible. If the shop closes under an
  // open TipHint, the gun comes back only when the tip closes too and this handler runs again.
  for (const char* covering : {"LayerShop", "LayerBlockFree", "TipHint"})
    if (IsWindowVisible(covering)) return;
  setShowcaseShown(true);
}

void MyLayerMain::setShowcaseShown(bool shown) {
  if (kiosa::TweenAnimation* turn = node_gun.get()) turn->gameObject().setActive(shown);
  if (kiosa::SceneObject* effect = node_gun_effect.get()) effect->setActive(shown);
}

void MyLayerMain::setBackdropCubeShown(bool shown) {
  map_manager* manager = map_manager::instance();
  if (kiosa::render::MeshRenderer* cube = manager ? manager->cube_mat.get() : nullptr) cube->gameObject().setActive(shown);
}

void MyLayerMain::showEquippedSkin() {
  kiosa::Transform* skins = node_gun_skin.get();
  if (!skins) return;
  const int equipped = config_local::instance().cur_cannon_skin;
  kiosa::SceneObject& node = skins->gameObject();
  // Skin numbers start at 1 and children at 0, so skin 3 activates child 2 and switches the others
  // off. A number outside the range leaves no skin visible. The childCount test allows for a node
  // with fewer than nine skins.
  for (int i = 1; i <= kSkinCount && i <= node.childCount(); ++i) node.child(i - 1)->setActive(i == equipped);
}

void MyLayerMain::chooseBackdrop() {
  const int level = config_local::instance().cur_level;
  // A new backdrop is chosen on a new odd level, or when there is none yet. From a fresh state
  // level 1 chooses, level 2 keeps it, level 3 chooses again, and reopening the window at level 3
  // keeps that one.
  if (!((level % 2 != 0 && level != preLevel()) || preIndex() == -1)) return;
  map_manager* manager = map_manager::instance();
  if (!manager) return;
  // Stored only after the manager is known to exist, so without one the choice stays open for the
  // next show.
  preLevel() = level;
  preIndex() = manager->GetIndexSkybox();
  // Must come before the cast below, where a negative index would turn into a huge one.
  if (preIndex() < 0) return;
  const size_t index = static_cast<size_t>(preIndex());
  // Each list is tested on its own, so a list that is too short skips only its own part of the
  // look.
  if (kiosa::render::MeshRenderer* cube = manager->cube_mat.get(); cube && index < manager->List_cube_color.size())
    cube->setColor(manager->List_cube_color[index]);
  kiosa::RenderSettings& look = kiosa::renderSettings();
  if (index < manager->List_skybox_color.size()) look.fogColor = manager->List_skybox_color[index];
  if (index < manager->List_skybox_mat.size()) look.skyboxMaterial = manager->List_skybox_mat[index];
}

// Adds the two local positions, which gives the right place only while the holder is neither
// rotated nor scaled. A holder at (0, -400, 0) and a child at (120, 30, 0) give (120, -370, 0). A
// missing holder counts as the origin, and a missing child gives the holder's own position.
kiosa::Vec3 MyLayerMain::localOf(const char* parent, kiosa::Transform* child) const {
  kiosa::SceneObject* holder = Find(parent, false);
  const kiosa::Vec3 base = holder ? holder->transform().localPosition() : kiosa::Vec3{};
  return child ? base + child->localPosition() : base;
}

void MyLayerMain::showGuideAt(kiosa::Vec3 localPosition) {
  kiosa::SceneObject* hand = node_guide.get();
  if (!hand) return;
  hand->setActive(true);
  hand->transform().setLocalPosition(localPosition);
}

void MyLayerMain::playHand(bool play) {
  kiosa::SceneObject* hand = node_guide.get();
  // The argument true includes inactive children, so the animation is found even while its node is
  // switched off.
  kiosa::TweenAnimation* animation = hand ? hand->getComponentInChildren<kiosa::TweenAnimation>(true) : nullptr;
  if (!animation) return;
  if (play) {
    if (!animation->hasTween()) animation->CreateTween();
    animation->Restart();
    return;
  }
  animation->Kill();
  // Killing the tween leaves the node wherever it was in mid-motion, so it is put back on the
  // hand's origin before the hand is moved as a whole.
  animation->transform().setLocalPosition({0, 0, 0});
}

void MyLayerMain::moveHand(kiosa::Vec3 to, int step) {
  kiosa::SceneObject* hand = node_guide.get();
  kiosa::Player* player = kiosa::Player::currentOrNull();
  if (!hand || !player) return;
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  kiosa::TweenManager::of(*player).move(hand->transform(), to, kHandMoveSeconds).onComplete([self, step] {
    auto* window = dynamic_cast<MyLayerMain*>(self.get());
    // Calling placeGuide again puts the hand back at the start and launches the next move, which
    // makes the motion loop. Once the step has changed the loop ends here, and the move of an old
    // step cannot disturb the new one.
    if (window && config_local::instance().guide == step) window->placeGuide();
  });
}

// Hides the hand first and shows it again only if the current step has something to point at. It
// can be called at any time, because it works everything out from the guide number and the blocks
// now in the slots.
void MyLayerMain::placeGuide() {
  kiosa::SceneObject* hand = node_guide.get();
  if (!hand) return;
  hand->setActive(false);
  kiosa::Player* player = kiosa::Player::currentOrNull();
  // A move still running would go on writing the hand's position, so it is stopped before the hand
  // is placed anew.
  auto stopMoves = [&] {
    if (player) kiosa::TweenManager::of(*player).killTweensOf(*hand);
  };
  auto button = [this](const char* name) {
    kiosa::SceneObject* node = Find(name, false);
    return node ? &node->transform() : nullptr;
  };
  switch (config_local::instance().guide) {
    case kBuy:
      showGuideAt(localOf("node_bottom", button("btn_create_block")));
      playHand(true);
      break;
    case kMergeTwo: {
      const std::vector<kiosa::ui::RectTransform*> slots = SlotsWithBlock(1);
      // A merge needs two level 1 blocks in different slots; with fewer the hand stays hidden.
      if (slots.size() < 2) break;
      stopMoves();
      showGuideAt(localOf("node_merge_content", slots[0]));
      moveHand(localOf("node_merge_content", slots[1]), kMergeTwo);
      // Stops the tapping motion left from the buy step, so that only the drag from slot to slot
      // is seen.
      playHand(false);
      break;
    }
    case kPlace: {
      // Looks for the level 2 block that merging two level 1 blocks gives, and drags from its slot
      // towards the board. Without one the hand stays hidden.
      const std::vector<kiosa::ui::RectTransform*> slots = SlotsWithBlock(2);
      if (!slots.empty()) {
        stopMoves();
        showGuideAt(localOf("node_merge_content", slots[0]));
        moveHand(kBoardTarget, kPlace);
      }
      playHand(false);
      break;
    }
    case kStart:
      // Ends the drag of the kPlace step, which would otherwise pull the hand away from the start
      // button.
      stopMoves();
      showGuideAt(localOf("node_bottom", button("btn_start")));
      playHand(true);
      break;
    default: break;
  }
}
