/*
 * Reads the JSON that scripts the fake host and passes it on. readHostConfig() loads the file,
 * parseHostConfig() checks the text and fills a HostConfig, and applyHostConfig() gives the host
 * the sections that were present. An empty problem string means that all is well so far, so
 * callers must start with an empty one. The first problem found ends the parse and is the one
 * reported.
 */
#include "app/diagnostics/host_config.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/rt/json_text.h"

namespace {

using kiosa::rt::Json;

/// Reads the members of one JSON object into fields; the first problem stops it.
class MemberReader {
 public:
  // The object and the problem text are held by reference, so both must outlive the reader. The
  // path is only a prefix for messages and is empty at the top level.
  MemberReader(const Json& object, std::string path, std::string& problem)
      : object_(object), path_(std::move(path)), problem_(problem) {}

  // The shared problem text is the reader's only error state; once it is set, later reads leave
  // their fields alone.
  bool ok() const { return problem_.empty(); }

  void flag(const char* name, bool& out) {
    if (const Json* v = member(name, "true or false", &Json::is_boolean)) out = v->get<bool>();
  }
  template <class T>
  void number(const char* name, T& out, double lowest) {
    // Null means absent, wrongly typed or stopped by an earlier problem; in each case the field
    // keeps the value it had.
    const Json* v = member(name, "a number", &Json::is_number);
    if (!v) return;
    const double d = v->get<double>();
    // The bound is inclusive: with a lowest of 1, 0 is refused and 1 passes. The check is made on
    // the double, before the cast, which drops the fraction when T is an integer type, so 2.7
    // becomes 2.
    if (d < lowest) fail(name, "a number of at least " + kiosa::rt::doubleText(lowest));
    else out = static_cast<T>(d);
  }
  void text(const char* name, std::string& out) {
    if (const Json* v = member(name, "a string", &Json::is_string)) out = v->get<std::string>();
  }
  template <class E, size_t N>
  void outcome(const char* name, E& out, const std::pair<const char*, E> (&names)[N]) {
    const Json* v = member(name, "a string", &Json::is_string);
    if (!v) return;
    // Collects the words passed over, so that a value matching none of them gets the full list,
    // such as "one of success, failure, silent".
    std::string all;
    for (const auto& [word, value] : names) {
      if (*v == word) {
        out = value;
        return;
      }
      all += all.empty() ? word : std::string(", ") + word;
    }
    fail(name, "one of " + all);
  }
  /// Every member must be one of `known`.
  void onlyKnown(std::initializer_list<const char*> known) {
    for (const auto& item : object_.items()) {
      bool found = false;
      for (const char* k : known) found = found || item.key() == k;
      // Refusing unknown names keeps a misspelt member from being silently ignored. Only the first
      // one found is kept as the problem.
      if (!found && ok()) problem_ = "unknown member " + where(item.key());
    }
  }

 private:
  // The gate for all typed reads. An absent member returns null without a problem, which is what
  // makes every member optional; a member of the wrong type returns null and sets one.
  const Json* member(const char* name, const char* expected, bool (Json::*is)() const noexcept) {
    if (!ok()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    if (!((*it).*is)()) {
      fail(name, expected);
      return nullptr;
    }
    return &*it;
  }
  void fail(const char* name, const std::string& expected) {
    problem_ = where(name) + " must be " + expected;
  }
  // Joins the path and the name, so outcome inside the ad section is reported as "ad.outcome".
  std::string where(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

  const Json& object_;
  std::string path_;
  std::string& problem_;
};

// The table's order is also the order in which an error message lists the words.
constexpr std::pair<const char*, kiosa::AdScript::Outcome> kAdOutcomes[] = {
    {"success", kiosa::AdScript::Outcome::Success},
    {"failure", kiosa::AdScript::Outcome::Failure},
    {"silent", kiosa::AdScript::Outcome::Silent}};

constexpr std::pair<const char*, kiosa::PurchaseScript::Outcome> kPurchaseOutcomes[] = {
    {"purchased", kiosa::PurchaseScript::Outcome::Purchased},
    {"error", kiosa::PurchaseScript::Outcome::Error},
    {"pending", kiosa::PurchaseScript::Outcome::Pending},
    {"unparseable", kiosa::PurchaseScript::Outcome::Unparseable},
    {"silent", kiosa::PurchaseScript::Outcome::Silent}};

// The reads need no checks between them, because each does nothing after a problem. A new member
// has to be added to the onlyKnown list as well as read below, or it would be refused.
bool readAd(const Json& j, kiosa::AdScript& ad, std::string& problem) {
  MemberReader r(j, "ad", problem);
  r.onlyKnown({"outcome", "announcePlayState", "durationSeconds", "duplicateCallback", "callbackBeforeResume"});
  r.outcome("outcome", ad.outcome, kAdOutcomes);
  r.flag("announcePlayState", ad.announcePlayState);
  r.number("durationSeconds", ad.durationSeconds, 0);
  r.flag("duplicateCallback", ad.duplicateCallback);
  r.flag("callbackBeforeResume", ad.callbackBeforeResume);
  return r.ok();
}

bool readPurchase(const Json& j, kiosa::PurchaseScript& p, std::string& problem) {
  MemberReader r(j, "purchase", problem);
  r.onlyKnown({"outcome", "errorCode", "count", "reuseLastToken", "productOverride", "delaySeconds"});
  r.outcome("outcome", p.outcome, kPurchaseOutcomes);
  r.text("errorCode", p.errorCode);
  // A count below 1 is refused, whereas the delay may be 0.
  r.number("count", p.count, 1);
  r.flag("reuseLastToken", p.reuseLastToken);
  r.text("productOverride", p.productOverride);
  r.number("delaySeconds", p.delaySeconds, 0);
  return r.ok();
}

// The keys here are free names rather than a fixed set, so this section does without a
// MemberReader.
bool readReplies(const Json& j, std::vector<HostReply>& replies, std::string& problem) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const size_t slash = key.find('/');
    // Both sides of the first slash must hold text: "A/b" becomes "A" and "b", "/b" and "A/" are
    // refused, and "A/b/c" gives "A" and "b/c".
    if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) {
      problem = "replies." + key + ": the name must be Helper/Func";
      return false;
    }
    const Json& value = item.value();
    // A string is stored without its quotes, so a reply can be any text; other values are stored
    // as JSON text.
    replies.push_back({key.substr(0, slash), key.substr(slash + 1),
                       value.is_string() ? value.get<std::string>() : kiosa::rt::writeJson(value)});
  }
  return true;
}

}  // namespace

bool parseHostConfig(std::string_view text, HostConfig& out, std::string& problem) {
  Json j;
  // A parse error is caught here and turned into a problem text, so malformed input reaches the
  // caller as false.
  try {
    j = kiosa::rt::parseJson(text);
  } catch (const std::exception& e) {
    problem = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    problem = "the top level must be an object";
    return false;
  }
  MemberReader top(j, "", problem);
  top.onlyKnown({"replies", "ad", "purchase", "storeList"});
  if (!top.ok()) return false;
  // Filled locally and moved to out only at the end, so a failure leaves the caller's config as it
  // was.
  HostConfig config;
  struct Section {
    const char* name;
    bool (Json::*is)() const noexcept;
    const char* expected;
  };
  // All section types are checked before any section is read, so the readers below can rely on
  // getting an object.
  for (const Section& s : {Section{"replies", &Json::is_object, "an object"}, Section{"ad", &Json::is_object, "an object"},
                           Section{"purchase", &Json::is_object, "an object"},
                           Section{"storeList", &Json::is_array, "an array"}}) {
    auto it = j.find(s.name);
    if (it != j.end() && !((*it).*s.is)()) {
      problem = std::string(s.name) + " must be " + s.expected;
      return false;
    }
  }
  if (j.contains("replies") && !readReplies(j["replies"], config.replies, problem)) return false;
  // emplace() makes the script exist before its members are read. An empty "ad" object therefore
  // still yields a script with its initial values, while leaving "ad" out yields none.
  if (j.contains("ad") && !readAd(j["ad"], config.ad.emplace(), problem)) return false;
  if (j.contains("purchase") && !readPurchase(j["purchase"], config.purchase.emplace(), problem)) return false;
  // Kept as JSON text; the elements are not checked here beyond the list being an array.
  if (j.contains("storeList")) config.storeList = kiosa::rt::writeJson(j["storeList"]);
  out = std::move(config);
  return true;
}

bool readHostConfig(const std::string& file, HostConfig& out, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseHostConfig(text.str(), out, problem);
}

// Sections that were not given are skipped, so the host keeps what it already has for them.
void applyHostConfig(kiosa::FakeHost& host, const HostConfig& config) {
  for (const HostReply& reply : config.replies) host.setReply(reply.helper, reply.func, reply.text);
  if (config.ad) host.setAdScript(*config.ad);
  if (config.purchase) host.setPurchaseScript(*config.purchase);
  if (config.storeList) host.setStoreList(*config.storeList);
}
