#pragma once
// How host texts reach the framework: every host-callable method taking one text of a
// component's registered class (its bases included) becomes a host receiver of the component's
// scene object, so that "deliver text T to method M of the object named N" calls it through the
// type registry. The manager's "PlatformCallBack" and "PlatformEventMessage" are reached this way.

namespace kiosa {
class Component;
}

namespace Zun {

/// Main thread; the receivers die with the component's scene object.
void BindHostReceivers(kiosa::Component& component);

}  // namespace Zun
