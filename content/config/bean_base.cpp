/*
 * Gives access to a row's members by name through a JSON copy that is built once and then kept.
 * The lookups all go through GetOrDefault, and the pointers and references they return lead into
 * that copy, so they must not outlive the row.
 */
#include "content/config/bean_base.h"

#include "content/config/key_not_found.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"

namespace Zun::cfg {

const kiosa::rt::Json& BeanBase::dicValue() const {
  if (!_dicValue) {
    const kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::Json values = kiosa::rt::objectToJson(r, r.ref(this));
    // An empty text becomes null but keeps its key, so ContainsKey still answers true for it.
    for (auto& [name, value] : values.items())
      if (value.is_string() && value.get_ref<const std::string&>().empty()) value = nullptr;
    _dicValue = std::move(values);
  }
  return *_dicValue;
}

bool BeanBase::ContainsKey(std::string_view key) const { return GetOrDefault(key) != nullptr; }

const kiosa::rt::Json* BeanBase::GetOrDefault(std::string_view key) const {
  const kiosa::rt::Json& values = dicValue();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

const kiosa::rt::Json& BeanBase::Get(std::string_view key) const {
  const kiosa::rt::Json* value = GetOrDefault(key);
  if (!value) throw KeyNotFoundException(key);
  return *value;
}

}  // namespace Zun::cfg
