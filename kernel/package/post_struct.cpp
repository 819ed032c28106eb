/*
 * Builds one host request by converting each argument to JSON in order; no arguments leave an
 * empty array, not null.
 */
#include "kernel/package/post_struct.h"

#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"

namespace Zun {

PostStruct PostStruct::Make(std::string helper, std::string func, const std::vector<kiosa::rt::Value>& args) {
  PostStruct post{std::move(helper), std::move(func), kiosa::rt::Json::array()};
  for (const kiosa::rt::Value& a : args) post.arg.push_back(kiosa::rt::valueToJson(kiosa::rt::registry(), a));
  return post;
}

}  // namespace Zun
