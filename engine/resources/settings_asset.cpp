/*
 * Turns the JSON text of a settings file into an asset holding a filled, shared object. Parsing,
 * the class lookup and the member name check come first, and the object is created after them. A
 * failed check throws at once, so no half-read asset reaches the caller.
 */
#include "engine/resources/settings_asset.h"

#include <stdexcept>

#include "engine/rt/json_mapping.h"

namespace kiosa {
namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

void checkMemberNames(const rt::ClassInfo& cls, const Json& values) {
  for (const auto& [key, value] : values.items()) {
    const rt::MemberInfo* m = cls.findMember(key);
    if (!m) fail("unknown member '" + key + "' of class '" + cls.fullName() + "'");
    if (!m->isJsonMapped()) fail("member '" + key + "' of class '" + cls.fullName() + "' cannot be authored");
  }
}

}  // namespace

std::unique_ptr<SettingsAsset> readSettingsAsset(std::string name, std::string_view text, const rt::Registry& registry) {
  std::string error;
  std::optional<Json> doc = parseJsonDocument(text, error);
  if (!doc) fail(error);
  if (!doc->is_object()) fail("a settings asset is an object with \"class\" and \"values\"");
  for (const auto& [key, value] : doc->items())
    if (key != "class" && key != "values") fail("unknown key '" + key + "'");
  if (!doc->contains("class") || !(*doc)["class"].is_string()) fail("\"class\" must name a registered class");
  const std::string className = (*doc)["class"].get<std::string>();
  const rt::ClassInfo* cls = registry.find(className);
  if (!cls) fail("unknown class '" + className + "'");
  if (!cls->isConstructible()) fail("class '" + className + "' has no parameterless factory");
  // A file without values reads an empty object, which leaves the members as the factory set them.
  Json values = doc->contains("values") ? (*doc)["values"] : Json::object();
  if (!values.is_object()) fail("\"values\" must be an object");
  checkMemberNames(*cls, values);
  rt::OwnedObject object = cls->create();
  try {
    rt::objectFromJson(registry, values, object.ref());
  } catch (const rt::JsonError& e) {
    // An error with a path names the member, as in "member 'a': reason"; one without a path passes
    // on its reason alone.
    fail(e.path().empty() ? e.reason() : "member '" + e.path() + "': " + e.reason());
  }
  // Ownership moves from the local object into a shared one, so fill it before this line.
  rt::Value boxed(std::move(object).share());
  return std::make_unique<SettingsAsset>(std::move(name), className, std::move(values), std::move(boxed));
}

}  // namespace kiosa
