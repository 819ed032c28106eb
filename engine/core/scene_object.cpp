/*
 * Keeps a tree in which a parent's list owns its children and a scene's list owns the roots. An
 * object enters through adopt, which links it before working out its flags, and setParent repeats
 * those steps for a move. Pending destruction and effective activity are stored on every node and
 * pushed down on a change, so reading them needs no walk upward. Activity messages can call back
 * into this code, so links and flags are set before they go out. Destruction marks and deactivates
 * at once, then queues with the Player.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/player.h"

namespace kiosa {

SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  transform_ = transform.get();
  transform->owner_ = this;
  // First in the list, the transform is the last component the destructor's backward loop deletes.
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order of attachment.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
  SceneObject* raw = object.get();
  if (parent) {
    raw->linkParent(parent);
    parent->children_.push_back(std::move(object));
  } else {
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
  }
  raw->markDestroyPending(parent && parent->destroyPending_);
  raw->propagateActivity(raw->activeSelf_ && raw->parentActive());
  return raw;
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void SceneObject::markDestroyPending(bool pending) {
  // An object queued itself stays pending even when it moves out from under a pending parent.
  pending = pending || destroyQueued_;
  if (destroyPending_ == pending) return;
  destroyPending_ = pending;
  for (const auto& child : children_) child->markDestroyPending(pending);
}

void SceneObject::setLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (const auto& c : components_) c->deliverLayer();
}

bool SceneObject::parentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ && scene_->isLoaded();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  propagateActivity(active && parentActive() && !destroyRequested());
}

void SceneObject::propagateActivity(bool active) {
  if (activeInHierarchy_ == active) return;
  activeInHierarchy_ = active;
  // Indexed with a fresh size each pass, because a message may attach components and reallocate
  // the vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyQueued_) continue;
    c->deliverActivation(active);
    if (activeInHierarchy_ != active) return;  // a message changed the activity again
  }
  if (children_.empty()) return;
  // The children as they were, in one stack shared by the nested calls: each call works on its
  // own span at the top and gives it back on the way out.
  static std::vector<Handle<SceneObject>> snapshots;
  const size_t begin = snapshots.size();
  for (const auto& child : children_) snapshots.emplace_back(child.get());
  const size_t end = snapshots.size();
  for (size_t i = begin; i < end && activeInHierarchy_ == active; ++i) {
    SceneObject* child = snapshots[i].get();
    // The handle is null for a child deleted meanwhile; one moved elsewhere had its activity
    // worked out by setParent.
    if (!child || child->parent_ != this) continue;
    child->propagateActivity(active && child->activeSelf_ && !child->destroyQueued_);
  }
  snapshots.resize(begin);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) raw->deliverActivation(true);
}

SceneObject* SceneObject::child(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

// Hands over ownership but leaves parent_ and scene_ as they were; the caller must hold the result
// and relink it.
std::unique_ptr<SceneObject> SceneObject::detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ && (parent || scene_)) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::error("Cannot make '" + name_ + "' a child of itself or of its own descendant.");
      return;
    }
  Vec3 position = transform_->position();
  Quat rotation = transform_->rotation();
  Vec3 scale = transform_->lossyScale();
  // Read before unlinking: a child finds its scene only through its root, and its own scene_ is
  // null.
  Scene* scene = this->scene();
  std::unique_ptr<SceneObject> self = detach();
  linkParent(parent);
  transform_->reparented();
  markDestroyPending(parent && parent->destroyPending_);
  if (parent) {
    scene_ = nullptr;
    parent->children_.push_back(std::move(self));
  } else {
    scene_ = scene ? scene : &Scene::active();
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_->setPosition(position);
    transform_->setRotation(rotation);
    Vec3 parentScale = parent ? parent->transform_->lossyScale() : Vec3::one();
    // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the 6 is
    // kept.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_->setLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                               safeDiv(scale.z, parentScale.z)});
  }
  // Comes last, so messages find the object in its new list with its final placement.
  propagateActivity(activeSelf_ && parentActive() && !destroyRequested());
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  // With four siblings, an index of 1 << 30 becomes 3, which is how setAsLastSibling works.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == to) return;
  std::unique_ptr<SceneObject> self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then B C
  // A D.
  list.insert(list.begin() + to, std::move(self));
}

void SceneObject::queueDestroy() {
  if (destroyQueued_) return;
  destroyQueued_ = true;
  // Marked before deactivation, so a message that calls setActive(true) can't bring the object
  // back.
  markDestroyPending(true);
  propagateActivity(false);
  Player::current().queueDestroy(*this);
}

std::unique_ptr<Component> SceneObject::removeComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it == components_.end()) return nullptr;
  // Taken out of the list before the caller can delete it, so its destructor no longer finds it
  // among the components.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

void destroy(SceneObject* object) {
  if (object) object->queueDestroy();
}

void destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  // The cast also catches subclasses; transform_ is used without a null check throughout.
  if (dynamic_cast<Transform*>(component)) {
    Log::error("Can't destroy Transform component of '" + component->name() + "'. Destroy the object instead.");
    return;
  }
  // Set before the message, so getComponent already skips it and a repeated destroy returns early.
  component->destroyQueued_ = true;
  component->deliverDestroyQueued();
  Player::current().queueDestroy(*component);
}

}  // namespace kiosa
