#pragma once
// The analytics module (zun::mobClick()): every event is an id and a text label. Ids get the
// application's name and "_" in front unless the caller marks them final (bPrefix); bDebug limits
// an event to once per installation (the register "debugMap", {key: true}). Events go to the
// host's "UploadToGA"; in editor mode they are also tallied for the debug panel ("simulationMap",
// {id: {label: count}}). Both maps keep the order in which entries first appeared and are written
// through to local storage at every change.

#include <memory>
#include <optional>
#include <string>

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"
#include "services/analytics/ordered_dictionary.h"

namespace Zun {

class MobClickCpp : public ModuleAbstract, public IMobClickCpp {
 public:
  using LabelCounts = OrderedDictionary<int>;
  using SimulationMap = OrderedDictionary<LabelCounts>;
  using DebugMap = OrderedDictionary<bool>;

  static constexpr const char* kSimulationMapKey = "simulationMap";
  static constexpr const char* kDebugMapKey = "debugMap";

  MobClickCpp();

  // ---- IMobClickCpp, in slot order ---------------------------------------------------------
  const Events::EnumMobClickType& EventType() const override { return *eventType; }
  /// The editor tally, read from local storage on first use.
  const SimulationMap& GetSimulationMap();
  void Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool bPrefix) override;
  void Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) override;
  /// Sends the value's bucket: (value / step) x step, 0 below one step, at most iMax; the label
  /// is sValuePrefix + "_" + bucket when a prefix is given.
  void EventGroup(const std::string& sEventID, int iValue, int iStep, int iMax, const std::string& sValuePrefix);
  void OnVideoAD(const std::string& sValue);
  /// Empties the tally and the once-only register, in memory and in storage.
  void ResetSimulation();
  void TenjinEvent(const std::string& eventName, int eventValue, bool bDebug, bool bPrefix);
  void TenjinEvent(const std::string& eventName, const std::string& eventValue, bool bDebug, bool bPrefix);
  void FirebaseEvent(const std::string& eventName, int eventValue, bool bDebug, bool bPrefix);
  void FirebaseEvent(const std::string& eventName, const std::string& eventValue, bool bDebug, bool bPrefix);

  /// Drops both maps (without storing them), the id table and the name.
  void Shutdown() override;

 private:
  struct Attribution {
    const char* func;
    const char* suffix;
    const char* logFormat;
  };

  /// The final id: prefixed unless final or already beginning with the name (which warns in
  /// editor mode).
  std::string FinalId(const std::string& sEventID, bool bPrefix) const;
  /// Once-only register: false when the key was seen; else records and stores it.
  bool FirstTime(const std::string& key);
  void Attribute(const Attribution& to, const std::string& eventName, const std::string& eventValue, bool bDebug,
                 bool bPrefix);
  void Tally(const std::string& id, const std::string& label);
  DebugMap& Register();
  SimulationMap& TallyMap();

  std::optional<SimulationMap> dSimulationMap;
  /// The stored text of each tallied id's member, in the tally's order.
  OrderedDictionary<std::string> tallyMembers;
  std::optional<DebugMap> dDebugMap;
  std::string sPluginName;
  std::unique_ptr<Events::EnumMobClickType> eventType;
};

}  // namespace Zun
