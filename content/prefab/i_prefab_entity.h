#pragma once
// What the template module drives on a shown instance beyond IEntity: the two framework-side
// hooks that bracket a show. The node layer's Entity implements it; the module finds it on an
// instance by this interface and creates the plain entity by its registered class name.

#include <string>

#include "content/events/i_entity.h"

namespace Zun {

class IPrefabEntity : public IEntity {
 public:
  /// The start of a show: the entity id, the template id and the caller's two data objects.
  virtual void OnInit(int entityId, const std::string& prefabId, bool isNewInstance, const Payload& userData,
                      const Payload& otherData) = 0;
  /// The end of a show: hide, park under the module's origin node, forget the data.
  virtual void OnClose(bool isShutdown, const Payload& userData) = 0;
};

}  // namespace Zun
