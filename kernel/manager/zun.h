#pragma once
// The framework's one static entry point: the manager, the framework-wide flags, start-up, and
// one accessor per service module. Each accessor asks the module registry for the module of its
// interface ("IName" gives the class "Zun.Name"), which creates it on first use.
//
// Accessors of modules that live in other libraries are declared here and defined beside their
// modules (the content, UI, services and debug-panel layers).

#include <functional>
#include <memory>
#include <string>

#include "kernel/pool/i_reference.h"

namespace Zun {

class ZunManager;
class IGameLog;
class IEventCommon;
class IPackageCommon;
class ITimeCommon;
class ILocalStorageCommon;
class MessageCommon;
class IFsmCommon;
class IConfigCommon;
class ILoadCommon;
class IPrefabCommon;
class IAudioCommon;
class ILanguageCommon;
class IImageCommon;
class ISceneCommon;
class IWindowCommon;
class IAdsCommon;
class IPayCommon;
class IPayEffectCommon;
class IMobClickCpp;
class IDebugModule;
class IModuleDialTurnCore;
class IModuleOfflineCore;
class IInsModule;
class Loom;

class zun {
 public:
  /// The manager; without one, writes the engine Warning "SDK -- 还未初始化" and gives nullptr.
  static ZunManager* instance();
  /// Start-up has ended (and exit has not begun).
  /// The manager exists (asks quietly, unlike instance()).
  static bool bHasInstance();
  static bool bInitComplete();
  static void SetbInitComplete(bool complete);
  /// The manager exists and exit has begun.
  static bool bExiting();
  /// After start-up: the manager's bEditor. Before: the Warning "Zun 初始化未完成 bEditor = true"
  /// and true.
  static bool bEditor();

  /// Creates the manager on its persistent scene object "C_ZunManager" when there is none, then
  /// starts the framework; `funcComplete` runs when start-up has ended.
  static void Init(std::function<void()> funcComplete);

  /// Registers a singleton under its short class name; a second object of a class is ignored.
  static void AddModule(std::shared_ptr<IReference> moduleCode);
  /// Clears every registered singleton in registration order, then empties the table.
  static void ClearAllModule();
  /// Forgets the manager and every flag and singleton: the state before the first Init.
  static void Reset();

  static IGameLog* log();
  static IEventCommon* events();
  static MessageCommon* message();
  /// The main-thread dispatcher on the manager's object; nullptr without a manager.
  static Loom* loom();
  static IPackageCommon* package();
  static ITimeCommon* time();
  static ILocalStorageCommon* localStorage();
  static IFsmCommon* fsm();
  static IConfigCommon* config();
  static ILoadCommon* load();
  static IPrefabCommon* prefab();
  static IAudioCommon* audio();
  static ILanguageCommon* language();
  static IImageCommon* image();
  static ISceneCommon* scene();
  static IWindowCommon* window();
  static IAdsCommon* ad();
  static IPayCommon* pay();
  static IPayEffectCommon* payEffect();
  static IMobClickCpp* mobClick();
  static IDebugModule* debug();

  struct module {
    static IModuleDialTurnCore* dialTurn();
    static IModuleOfflineCore* offline();
    static IInsModule* ins();
  };
};

}  // namespace Zun
