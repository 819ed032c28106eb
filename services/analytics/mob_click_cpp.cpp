#include "services/analytics/mob_click_cpp.h"

#include <map>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/package/i_package_common.h"
#include "kernel/storage/i_local_storage_common.h"

namespace Zun {
namespace {
using CountMap = std::map<std::string, int>;
}  // namespace

MobClickCpp::MobClickCpp()
    : _sAppName(zun::package()->GetCurrentName()), _eventType(std::make_unique<Events::EnumMobClickType>()) {
  bInitEnd = true;
}

void MobClickCpp::Shutdown() {
  ModuleAbstract::Shutdown();
  if (_eventType) _eventType->VideoAD.reset();
}

void MobClickCpp::Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool bPrefix) {
  const std::string label = sLabel.empty() ? "-" : sLabel;
  std::string id = sEventID;
  if (!bPrefix && id.rfind(_sAppName, 0) != 0) id = _sAppName + "_" + id;
  ILocalStorageCommon& storage = *zun::localStorage();
  if (bDebug) {
    CountMap sent = storage.GetObject<CountMap>("debugMap", kiosa::rt::Value(), false);
    const std::string pair = id + "_" + label;
    if (sent.count(pair)) return;
    sent[pair] = 1;
    storage.SetObject("debugMap", kiosa::rt::Value(kiosa::rt::Json(sent)), false);
  }
  zun::log()->Dev("统计事件 > sEventID:{0} value:{1}", id, label);
  zun::package()->Post("PackageCommon", "UploadToGA", {kiosa::rt::Value(id), kiosa::rt::Value(label)});
  if (zun::bEditor()) {
    CountMap counted = storage.GetObject<CountMap>("simulationMap", kiosa::rt::Value(), false);
    ++counted[id + "_" + label];
    storage.SetObject("simulationMap", kiosa::rt::Value(kiosa::rt::Json(counted)), false);
  }
}

void MobClickCpp::Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) {
  Event(sEventID, std::to_string(iLabel), bDebug, bPrefix);
}

}  // namespace Zun
