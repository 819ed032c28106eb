/*
 * Describes the joystick types to the runtime registry under their Zun names: first the
 * enumerations, then the two settings records, then the three components. Data members are bound
 * as fields through member pointers, and values computed by the joystick are bound as properties
 * through their const getters.
 */
#include "ui/joystick/register_joystick_types.h"

#include "engine/rt/class_builder.h"
#include "ui/joystick/joystick.h"
#include "ui/joystick/joystick_ex.h"
#include "ui/joystick/joystick_input_handler.h"

namespace Zun {

void registerJoystickTypes(kiosa::rt::Registry& r) {
  // The guard makes a repeated call return before it adds anything a second time.
  if (!r.firstRegistration("Zun::registerJoystickTypes")) return;
  r.addEnum<FollowType>("Zun.FollowType");
  r.addEnum<AxisOption>("Zun.AxisOption");
  r.addEnum<Joystick::State>("Zun.Joystick.State");
  // Lists every member of the record, so a setting added to JoystickConfig needs its own line here
  // to be registered.
  r.add<JoystickConfig>("Zun.JoystickConfig")
      .constructible()
      .field("bEnableCustomHitTestShapeImage", &JoystickConfig::bEnableCustomHitTestShapeImage)
      .field("followType", &JoystickConfig::followType)
      .field("axisOption", &JoystickConfig::axisOption)
      .field("lCustomAxisOptionAngles", &JoystickConfig::lCustomAxisOptionAngles)
      .field("bSyncHandleDir", &JoystickConfig::bSyncHandleDir)
      .field("bDragEndBackToOriginPos", &JoystickConfig::bDragEndBackToOriginPos)
      .field("actingAlpha", &JoystickConfig::actingAlpha)
      .field("idleAlpha", &JoystickConfig::idleAlpha)
      .field("timeToIdle", &JoystickConfig::timeToIdle)
      .field("bHandleToEdge", &JoystickConfig::bHandleToEdge)
      .field("fValidMagnitudeRange", &JoystickConfig::fValidMagnitudeRange)
      .field("bHideCursor", &JoystickConfig::bHideCursor)
      .field("fCursorOffset", &JoystickConfig::fCursorOffset);
  r.add<EaseConfig>("Zun.EaseConfig")
      .constructible()
      .field("easeStart", &EaseConfig::easeStart)
      .field("easeEnd", &EaseConfig::easeEnd)
      .field("easeSpeed", &EaseConfig::easeSpeed);
  // The callbacks are not registered and have to be set from code.
  r.add<Joystick>("Zun.Joystick")
      .base<kiosa::Behaviour>()
      .component()
      .field("outlineRect", &Joystick::outlineRect)
      .field("handleRect", &Joystick::handleRect)
      .field("cursorRect", &Joystick::cursorRect)
      .field("inputAreaRect", &Joystick::inputAreaRect)
      .field("config", &Joystick::config)
      .property("bIsDraging", &Joystick::bIsDraging)
      .property("fAngleFromUp", &Joystick::fAngleFromUp)
      .property("outputVec", &Joystick::outputVec)
      .property("state", &Joystick::state);
  // An authored joystick handle takes precedence, because awake() looks for a Joystick on the same
  // object only when the handle is empty. The record queue is left out, being runtime state.
  r.add<JoystickEx>("Zun.JoystickEx")
      .base<kiosa::Behaviour>()
      .component()
      .field("delay", &JoystickEx::delay)
      .field("speedEaseConfig", &JoystickEx::speedEaseConfig)
      .field("dirEaseConfig", &JoystickEx::dirEaseConfig)
      .field("joystick", &JoystickEx::joystick)
      .property("curSpeed", &JoystickEx::curSpeed)
      .property("curDir", &JoystickEx::curDir)
      .property("outputVec", &JoystickEx::outputVec);
  // Whatever value this field holds, the joystick's Init replaces it when it binds the handler on
  // its input area.
  r.add<JoystickInputHandler>("Zun.JoystickInputHandler")
      .base<kiosa::Behaviour>()
      .component()
      .field("joystick", &JoystickInputHandler::joystick);
}

}  // namespace Zun
