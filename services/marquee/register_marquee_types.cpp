/*
 * Describes the marquee components to the engine's type registry, giving each a name, a base and a
 * list of field names tied to member pointers. The names are plain strings that the compiler
 * cannot compare with the members, so renaming a member does not change its registered name.
 */
#include "services/marquee/register_marquee_types.h"

#include "engine/rt/class_builder.h"
#include "services/marquee/marquee_arc.h"
#include "services/marquee/marquee_control.h"
#include "services/marquee/marquee_line.h"

namespace Zun {

void registerMarqueeTypes(kiosa::rt::Registry& r) {
  using namespace Comp;
  // The line and arc entries name this type as their base and do not list its fields again.
  r.add<MarqueeBase>("Zun.Comp.MarqueeBase")
      .base<BaseNode>()
      .component()
      .field("nodeGridParent", &MarqueeBase::nodeGridParent)
      .field("nodeRun", &MarqueeBase::nodeRun)
      .field("bRunning", &MarqueeBase::bRunning);
  // Working state is registered beside the settings. bInitComplete has to be false before the
  // first play, because initGrid returns at once when it is true.
  r.add<MarqueeLine>("Zun.Comp.MarqueeLine")
      .base<MarqueeBase>()
      .component()
      .field("bHorizontal", &MarqueeLine::bHorizontal)
      .field("fMoveTime", &MarqueeLine::fMoveTime)
      .field("curveMove", &MarqueeLine::curveMove)
      .field("bInitComplete", &MarqueeLine::bInitComplete)
      .field("v3StarPos", &MarqueeLine::v3StarPos)
      .field("v3EndPos", &MarqueeLine::v3EndPos)
      .field("bLeftDir", &MarqueeLine::bLeftDir)
      .field("fMagnitude", &MarqueeLine::fMagnitude);
  // Set-up overwrites the start, end and total angles, lAngle and fRunTime, so values given to
  // them earlier do not last. iArcRadius is an input for an arc but is overwritten when bCircle is
  // set.
  r.add<MarqueeArc>("Zun.Comp.MarqueeArc")
      .base<MarqueeBase>()
      .component()
      .field("bCircle", &MarqueeArc::bCircle)
      .field("iArcRadius", &MarqueeArc::iArcRadius)
      .field("iRunSpeed", &MarqueeArc::iRunSpeed)
      .field("bPingPong", &MarqueeArc::bPingPong)
      .field("bInitComplete", &MarqueeArc::bInitComplete)
      .field("fStartAngle", &MarqueeArc::fStartAngle)
      .field("fEndAngle", &MarqueeArc::fEndAngle)
      .field("lAngle", &MarqueeArc::lAngle)
      .field("fAllAngle", &MarqueeArc::fAllAngle)
      .field("fRunTime", &MarqueeArc::fRunTime)
      .field("NodeImagePoint", &MarqueeArc::NodeImagePoint);
  // The click methods are registered by name as click handlers. onPlayOverComplete and
  // onRateChange are not in the list and are set from code; marqueeLine is listed, but zun_Awake
  // replaces its value.
  r.add<MarqueeControl>("Zun.Comp.MarqueeControl")
      .base<BaseNode>()
      .component()
      .field("sMobClickOrigin", &MarqueeControl::sMobClickOrigin)
      .field("sLblPrefixOrKey", &MarqueeControl::sLblPrefixOrKey)
      .field("lRates", &MarqueeControl::lRates)
      .field("fDelayTimel", &MarqueeControl::fDelayTimel)
      .field("lblMultiple", &MarqueeControl::lblMultiple)
      .field("marqueeLine", &MarqueeControl::marqueeLine)
      .field("bDelaying", &MarqueeControl::bDelaying)
      .field("iCurGridIndex", &MarqueeControl::iCurGridIndex)
      .field("bNeedLanguageParam", &MarqueeControl::bNeedLanguageParam)
      .field("bLanguage", &MarqueeControl::bLanguage)
      .method("onClick_BtnStartPlay", &MarqueeControl::onClick_BtnStartPlay, kiosa::rt::ClickHandler)
      .method("onClick_BtnStopPlay", &MarqueeControl::onClick_BtnStopPlay, kiosa::rt::ClickHandler);
}

}  // namespace Zun
