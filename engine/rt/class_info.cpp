/*
 * Reads, writes and calls members of type-erased objects, and answers questions about class
 * ancestry. An instance access starts from an ObjectRef, whose class converts the pointer link by
 * link to the declaring class (ClassInfo::upcast); the callables stored at registration then do
 * the typed work on that address. Setters report a value that does not convert by returning false,
 * invokers by throwing a private type, and both become an InvocationError naming the member.
 * Registration must be finished first, because lookups hand out pointers into the classes' own
 * vectors.
 */
#include "engine/rt/class_info.h"

#include "engine/rt/registry.h"

namespace kiosa::rt {

namespace {

std::string targetText(const MemberInfo& m) { return m.declaringClass().fullName() + "." + m.name(); }

}  // namespace

// ---- OwnedObject -------------------------------------------------------------------------------

SharedObject OwnedObject::share() && {
  // The deleter has to travel with the pointer, since a void pointer alone does not tell how to
  // destroy the object. If allocating the control block fails, the shared_ptr constructor calls
  // this deleter, so the released object does not leak.
  Deleter d = ptr.get_deleter();
  return SharedObject{std::shared_ptr<void>(ptr.release(), d), cls};
}

// ---- MemberInfo --------------------------------------------------------------------------------

bool MemberInfo::isJsonMapped() const {
  // A field qualifies by its two JSON thunks without being asked for a setter; a property with
  // only a getter is left out.
  return visibility_ == Visibility::Public && !static_ && jsonWriter_ && jsonReader_ &&
         (kind_ == Kind::Field || setter_ != nullptr);
}

// Finds the address the thunks work on. A static member returns null before the target is looked
// at, so it accepts even an empty target. A null result therefore means "static"; failures throw.
void* MemberInfo::self(ObjectRef target, bool forWrite) const {
  if (static_) return nullptr;
  if (!target)
    throw InvocationError(InvocationError::Kind::NullTarget,
                          (forWrite ? "cannot set " : "cannot read ") + targetText(*this) + " without a target object");
  // The declaring class's part of a derived object may sit at another address, so thunks need the
  // converted pointer, not target.ptr. As a null ptr was refused above, null here means the
  // classes are unrelated.
  void* p = target.cls->upcast(target.ptr, *declaring_);
  if (!p)
    throw InvocationError(InvocationError::Kind::WrongTarget, "target of class " + target.cls->fullName() +
                                                                  " is not a " + declaring_->fullName() + " (member " +
                                                                  name_ + ")");
  return p;
}

Value MemberInfo::get(ObjectRef target) const {
  void* p = self(target, false);
  // The target is checked first, so a missing target is reported as NullTarget even when there is
  // no getter. In set() the order is reversed: ReadOnly wins over a bad target.
  if (!getter_)
    throw InvocationError(InvocationError::Kind::WrongType,
                          targetText(*this) + " has no boxed form: read its elements (listElement)");
  return getter_(*this, p);
}

Json MemberInfo::writeJson(const void* self, JsonContext& ctx) const {
  if (!jsonWriter_) throw JsonError(targetText(*this) + " has no JSON form");
  return jsonWriter_(*this, self, ctx);
}

void MemberInfo::readJson(void* self, const Json& j, JsonContext& ctx) const {
  if (!jsonReader_) throw JsonError(targetText(*this) + " cannot be read from JSON");
  jsonReader_(*this, self, j, ctx);
}

// Passing None as `wanted` accepts either kind of list, as size and resize do; the other callers
// name the kind whose thunks they use. The kind is checked before any thunk is called because the
// thunks default to null.
void* MemberInfo::listSelf(ObjectRef target, bool forWrite, ListKind wanted) const {
  if (list_.kind == ListKind::None || (wanted != ListKind::None && list_.kind != wanted))
    throw InvocationError(InvocationError::Kind::WrongType,
                          targetText(*this) + (list_.kind == ListKind::None ? " is not a list read by elements"
                                               : wanted == ListKind::Objects ? " is not a list of objects"
                                                                            : " is not a list of records"));
  return self(target, forWrite);
}

void MemberInfo::checkIndex(const void* self, size_t index) const {
  const size_t size = list_.size(*this, self);
  // With 3 elements, indexes 0 to 2 pass and 3 throws; an empty list refuses every index.
  if (index >= size)
    throw InvocationError(InvocationError::Kind::NotFound, "index " + std::to_string(index) + " is outside " +
                                                               targetText(*this) + " (" + std::to_string(size) +
                                                               " elements)");
}

size_t MemberInfo::listSize(ObjectRef target) const {
  return list_.size(*this, listSelf(target, false, ListKind::None));
}

void MemberInfo::resizeList(ObjectRef target, size_t size) const {
  list_.resize(*this, listSelf(target, true, ListKind::None), size);
}

Value MemberInfo::listElement(ObjectRef target, size_t index) const {
  void* p = listSelf(target, false, ListKind::Objects);
  checkIndex(p, index);
  return list_.get(*this, p, index);
}

void MemberInfo::setListElement(ObjectRef target, size_t index, const Value& v) const {
  void* p = listSelf(target, true, ListKind::Objects);
  checkIndex(p, index);
  if (!list_.set(*this, p, index, v))
    throw InvocationError(InvocationError::Kind::WrongType, targetText(*this) + "[" + std::to_string(index) +
                                                                "] expects " +
                                                                declaring_->registry().typeName(*type_->element) +
                                                                ", got " + v.describe());
}

ObjectRef MemberInfo::listRecord(ObjectRef target, size_t index) const {
  // The returned reference lets the caller change the record in place, hence forWrite, which
  // affects only the wording of the error.
  void* p = listSelf(target, true, ListKind::Records);
  checkIndex(p, index);
  const ClassInfo* cls = declaring_->registry().find(type_->element->cpp);
  if (!cls) throw InvocationError(InvocationError::Kind::WrongType, targetText(*this) + ": its records' class is not registered");
  // This points into the list and owns nothing. Resizing the list can move its elements, so the
  // reference must be fetched again afterwards.
  return {list_.at(*this, p, index), cls};
}

void MemberInfo::set(ObjectRef target, const Value& v) const {
  if (!setter_)
    throw InvocationError(InvocationError::Kind::ReadOnly, targetText(*this) + " is read-only");
  void* p = self(target, true);
  if (!setter_(*this, p, v))
    throw InvocationError(InvocationError::Kind::WrongType, targetText(*this) + " expects " +
                                                                declaring_->registry().typeName(*type_) + ", got " +
                                                                v.describe());
}

// ---- MethodInfo --------------------------------------------------------------------------------

std::string MethodInfo::signature() const {
  const Registry& reg = declaring_->registry();
  std::string s = static_ ? "static " : "";
  s += reg.typeName(*return_) + " " + name_ + "(";
  for (size_t i = 0; i < params_.size(); ++i) {
    if (i) s += ", ";
    s += reg.typeName(*params_[i]);
  }
  return s + ")";
}

namespace detail {
/// Thrown by an invoker when argument `index` does not convert; never leaves MethodInfo::invoke.
struct ArgumentMismatch {
  size_t index;
};
// Lets an invoker defined elsewhere signal the mismatch without needing the struct's definition.
void throwArgumentMismatch(size_t index) { throw ArgumentMismatch{index}; }
}  // namespace detail

Value MethodInfo::invoke(ObjectRef target, std::span<const Value> args) const {
  using K = InvocationError::Kind;
  // Only built for an error: a successful call allocates nothing here.
  const auto where = [this] {
    std::string w = declaring_->fullName() + "." + name_ + "(";
    for (size_t i = 0; i < params_.size(); ++i) w += (i ? ", " : "") + declaring_->registry().typeName(*params_[i]);
    return w + ")";
  };
  void* self = nullptr;
  if (!static_) {
    if (!target) throw InvocationError(K::NullTarget, where() + ": instance method called without a target");
    self = target.cls->upcast(target.ptr, *declaring_);
    if (!self)
      throw InvocationError(K::WrongTarget, where() + ": target of class " + target.cls->fullName() + " is not a " +
                                                declaring_->fullName());
  }
  // Equal counts also let the mismatch handler below use one index for both params_ and args.
  if (args.size() != params_.size())
    throw InvocationError(K::WrongCount, where() + ": expects " + std::to_string(params_.size()) + " argument" +
                                             (params_.size() == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
  // ArgumentMismatch is not a std::exception, so without its own handler a bad argument would
  // reach the last one and be reported as Threw, as if the method had run.
  try {
    return invoker_(self, args);
  } catch (const detail::ArgumentMismatch& m) {
    // The index counts from 0 and the message from 1: index 0 reads "argument 1".
    throw InvocationError(K::WrongType, where() + ": argument " + std::to_string(m.index + 1) + " expects " +
                                            declaring_->registry().typeName(*params_[m.index]) + ", got " +
                                            args[m.index].describe());
  } catch (const std::exception& e) {
    // An InvocationError escaping from a nested call is a std::exception too, so it also arrives
    // as Threw. The bare text is passed separately for innerMessage().
    throw InvocationError(K::Threw, where() + " threw: " + e.what(), e.what());
  } catch (...) {
    throw InvocationError(K::Threw, where() + " threw a non-standard exception", "non-standard exception");
  }
}

// ---- ClassInfo ---------------------------------------------------------------------------------

std::string_view ClassInfo::shortName() const {
  // For "a.b.C" this gives "C" and nameSpace() gives "a.b". Both return views into fullName_,
  // which must not outlive this ClassInfo.
  std::string_view n = fullName_;
  size_t dot = n.rfind('.');
  return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

std::string_view ClassInfo::nameSpace() const {
  std::string_view n = fullName_;
  size_t dot = n.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : n.substr(0, dot);
}

// Classes are compared by address, so the answer relies on one ClassInfo per class.
bool ClassInfo::derivesFrom(const ClassInfo& other) const {
  if (this == &other) return true;
  if (base_.cls && base_.cls->derivesFrom(other)) return true;
  for (const Parent& i : interfaceLinks_)
    if (i.cls->derivesFrom(other)) return true;
  return false;
}

// Follows the same path as derivesFrom, adjusting the pointer at each link. If C derives from B
// and B from A, C's call converts p to B, and B's call converts that to A. When an interface can
// be reached by several paths, the first one found decides the address.
void* ClassInfo::upcast(void* p, const ClassInfo& to) const {
  if (!p) return nullptr;
  if (this == &to) return p;
  if (base_.cls)
    if (void* r = base_.cls->upcast(base_.up(p), to)) return r;
  for (const Parent& i : interfaceLinks_)
    if (void* r = i.cls->upcast(i.up(p), to)) return r;
  return nullptr;
}

// A field hides a property of the same name declared on the same class.
const MemberInfo* ClassInfo::declaredMember(std::string_view name) const {
  for (const MemberInfo& m : fields_)
    if (m.name() == name) return &m;
  for (const MemberInfo& m : properties_)
    if (m.name() == name) return &m;
  return nullptr;
}

const MemberInfo* ClassInfo::findMember(std::string_view name) const {
  // Only the base chain is walked; unlike findMethods, this does not look at interfaces.
  // Visibility is not checked either, so callers must do that themselves.
  for (const ClassInfo* c = this; c; c = c->base_.cls)
    if (const MemberInfo* m = c->declaredMember(name)) return m;
  return nullptr;
}

std::vector<const MethodInfo*> ClassInfo::findMethods(std::string_view name) const {
  std::vector<const MethodInfo*> found;
  const auto collect = [&](const ClassInfo& c) {
    for (const MethodInfo& m : c.methods_)
      if (m.name() == name) found.push_back(&m);
  };
  // The search stops at the first class with a match, so all its overloads are returned together,
  // while those of the same name further up stay hidden.
  for (const ClassInfo* c = this; c && found.empty(); c = c->base_.cls) collect(*c);
  // Then the interfaces of the class and its bases, nearest first.
  for (const ClassInfo* c = this; c && found.empty(); c = c->base_.cls)
    for (const Parent& i : c->interfaceLinks_)
      if (found.empty()) found = i.cls->findMethods(name);
  return found;
}

OwnedObject ClassInfo::create() const {
  if (!factory_) throw RegistryError(fullName_ + " has no parameterless factory");
  return OwnedObject{factory_(), this};
}

kiosa::Component& ClassInfo::addTo(kiosa::SceneObject& object) const {
  // A component class without an adder is reported as abstract, and any other class as no
  // component.
  if (!adder_)
    throw RegistryError(fullName_ + (component_ ? " is an abstract component" : " is not a component class"));
  return *adder_(object);
}

}  // namespace kiosa::rt
