/*
 * Keeps a two-step registry, class name to static field to host object, and lets a binding call
 * the object it found there. The binding shares ownership of that object and does not consult the
 * registry again after bind(), so the host must install its class and field first.
 */
#include "engine/platform/host_activity.h"

#include "engine/core/log.h"

namespace kiosa {

void HostClass::setStaticField(std::string field, std::shared_ptr<HostObject> value) {
  fields_[std::move(field)] = std::move(value);
}

std::shared_ptr<HostObject> HostClass::staticField(std::string_view field) const {
  auto it = fields_.find(field);
  return it == fields_.end() ? nullptr : it->second;
}

// The class lives behind a unique_ptr, so the reference stays valid while other classes are added,
// until removeClass() destroys it.
HostClass& HostEnvironment::defineClass(std::string_view name) {
  auto it = classes_.find(name);
  if (it == classes_.end())
    it = classes_.emplace(std::string(name), std::make_unique<HostClass>(std::string(name))).first;
  return *it->second;
}

HostClass* HostEnvironment::findClass(std::string_view name) {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

// Pointers and references to the class dangle afterwards, but existing bindings keep working
// because they hold the object itself.
void HostEnvironment::removeClass(std::string_view name) {
  auto it = classes_.find(name);
  if (it != classes_.end()) classes_.erase(it);
}

std::optional<HostActivityBinding> HostActivityBinding::bind(HostEnvironment& environment,
                                                             std::string_view className, std::string_view field) {
  HostClass* cls = environment.findClass(className);
  if (!cls) {
    Log::error("host class not found: " + std::string(className));
    return std::nullopt;
  }
  std::shared_ptr<HostObject> object = cls->staticField(field);
  if (!object) {
    Log::error("host class " + std::string(className) + " has no object in its static field " + std::string(field));
    return std::nullopt;
  }
  return HostActivityBinding(std::string(className), std::move(object));
}

void HostActivityBinding::reportFailure(std::string_view method, const char* what) const {
  Log::error("host call " + className_ + "." + std::string(method) + " failed: " + what);
}

// Any std::exception from the object becomes a logged Error and an empty text, which the caller
// cannot tell from a genuinely empty reply.
std::string HostActivityBinding::callText(std::string_view method, const HostArgs& args) const {
  try {
    return object_->callText(method, args);
  } catch (const std::exception& e) {
    reportFailure(method, e.what());
    return {};
  }
}

bool HostActivityBinding::callBool(std::string_view method, const HostArgs& args) const {
  try {
    return object_->callBool(method, args);
  } catch (const std::exception& e) {
    reportFailure(method, e.what());
    return false;
  }
}

void HostActivityBinding::callVoid(std::string_view method, const HostArgs& args) const {
  try {
    object_->callVoid(method, args);
  } catch (const std::exception& e) {
    reportFailure(method, e.what());
  }
}

}  // namespace kiosa
