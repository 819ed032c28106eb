#pragma once
// The host-activity binding: the game calls into the host application that runs it.
//
// The host offers classes found by name; a class holds static fields that refer to host objects;
// a host object has methods called with text arguments that return text, a boolean or nothing.
// HostEnvironment (one per Player) is where a host installs its classes; HostActivityBinding looks
// a class and one of its static fields up once and then calls the object's methods.
//
//   auto binding = HostActivityBinding::bind(player.system<HostEnvironment>(),
//                                            "com.example.Activity", "instance");
//   if (binding) std::string reply = binding->callText("CallFunction_String", {request});

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiosa {

class Player;

/// A host call that cannot be made: no such method, wrong argument count or return kind, or a
/// host object that is gone.
class HostCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using HostArgs = std::vector<std::string>;

/// An object of the host. Each call throws HostCallError when the object has no method of that
/// name taking that many texts and returning that kind.
class HostObject {
 public:
  virtual ~HostObject() = default;
  virtual std::string callText(std::string_view method, const HostArgs& args) = 0;
  virtual bool callBool(std::string_view method, const HostArgs& args) = 0;
  virtual void callVoid(std::string_view method, const HostArgs& args) = 0;
};

/// A class of the host: a name and its static fields.
class HostClass {
 public:
  explicit HostClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void setStaticField(std::string field, std::shared_ptr<HostObject> value);
  /// The object held in the field, or null when the field is missing or empty.
  std::shared_ptr<HostObject> staticField(std::string_view field) const;

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<HostObject>, std::less<>> fields_;
};

/// The host's classes, by name. A Player system: player.system<HostEnvironment>().
class HostEnvironment {
 public:
  explicit HostEnvironment(Player&) {}
  /// The class of that name, created empty when it is not defined yet.
  HostClass& defineClass(std::string_view name);
  HostClass* findClass(std::string_view name);
  void removeClass(std::string_view name);

 private:
  std::map<std::string, std::unique_ptr<HostClass>, std::less<>> classes_;
};

/// A host object reached through a class's static field. Calls that fail write an Error naming
/// the class and the method, and give "" or false.
class HostActivityBinding {
 public:
  /// Nothing (with an Error naming what is missing) when the class or the field is absent.
  static std::optional<HostActivityBinding> bind(HostEnvironment& environment, std::string_view className,
                                                 std::string_view field);

  std::string callText(std::string_view method, const HostArgs& args = {}) const;
  bool callBool(std::string_view method, const HostArgs& args = {}) const;
  void callVoid(std::string_view method, const HostArgs& args = {}) const;

  const std::string& className() const { return className_; }

 private:
  HostActivityBinding(std::string className, std::shared_ptr<HostObject> object)
      : className_(std::move(className)), object_(std::move(object)) {}
  void reportFailure(std::string_view method, const char* what) const;

  std::string className_;
  std::shared_ptr<HostObject> object_;
};

}  // namespace kiosa
