/*
 * Routes host texts to scene objects by object name and method. post() only queues under a lock;
 * the input-phase hook later drains the queue through deliver(), which runs the matching receiver
 * at once.
 */
#include "engine/platform/host_receivers.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kiosa {

HostReceivers::HostReceivers(Player& player) : player_(player) {
  hook_ = player_.addHook(FramePhase::Input, [this] { deliverPosted(); });
}

// The hook captures this, so it must not outlive the object.
HostReceivers::~HostReceivers() { player_.removeHook(hook_); }

HostReceivers::Token HostReceivers::add(SceneObject& owner, std::string method, Receiver receiver) {
  dropDeadOwners();
  for (Entry& e : entries_) {
    // Adding again for the same object and method keeps the token, so remove() with the earlier
    // token also drops the new receiver.
    if (e.owner.get() == &owner && e.method == method) {
      e.receiver = std::move(receiver);
      return e.token;
    }
  }
  const Token token = nextToken_++;
  entries_.push_back(Entry{token, Handle<SceneObject>(&owner), std::move(method), std::move(receiver)});
  return token;
}

void HostReceivers::remove(Token token) {
  std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void HostReceivers::dropDeadOwners() {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner.get(); });
}

bool HostReceivers::deliver(std::string_view objectName, std::string_view method, const std::string& text) {
  for (const Entry& e : entries_) {
    const SceneObject* owner = e.owner.get();
    // Names are compared at delivery; if two live objects share one, the first registered gets the
    // text.
    if (!owner || owner->destroyRequested() || e.method != method || owner->name() != objectName) continue;
    // A copy: the receiver may add or remove receivers while it runs.
    Receiver receiver = e.receiver;
    guarded("HostMessage", [&] { receiver(text); });
    return true;
  }
  Log::error("host message for " + std::string(objectName) + "." + std::string(method) + " has no receiver");
  return false;
}

void HostReceivers::post(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(Posted{std::move(objectName), std::move(method), std::move(text)});
}

void HostReceivers::deliverPosted() {
  {
    std::lock_guard lock(inboxMutex_);
    if (inbox_.empty()) return;
    // Swapping lets the lock go before receivers run; a text posted by one of them waits for the
    // next drain.
    delivering_.swap(inbox_);
  }
  for (const Posted& p : delivering_) deliver(p.objectName, p.method, p.text);
  // Must be empty before the next swap, or delivered texts would return to inbox_.
  delivering_.clear();
}

}  // namespace kiosa
