/*
 * Builds tables of a class's instance methods and fields from the type registry and keeps them in
 * four maps behind one accessor. The chain getters collect the class and its ancestors, then merge
 * their own tables from the topmost class down, filling the own-table maps on the way. A table is
 * settled by the first call that builds it: later calls get it back whatever stop class, flag or
 * inherited fields they pass, until Reset or a new registration of the class. DOClassMethod uses
 * none of these tables and asks the registry directly.
 */
#include "ui/reflection/t_class.h"

#include <unordered_map>
#include <vector>

#include "engine/rt/registry.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

using kiosa::rt::ClassInfo;
using kiosa::rt::MemberInfo;
using kiosa::rt::MethodInfo;
using kiosa::rt::Value;
using kiosa::rt::Visibility;

/// A cached table and the class it was built from: an entry of a class that was registered anew
/// under the same name is rebuilt.
template <class Table>
struct Cached {
  const ClassInfo* cls = nullptr;
  Table table;
};

template <class Table>
using Cache = std::unordered_map<std::string, Cached<Table>>;

struct State {
  Cache<TClass::MethodTable> classFuncs, classFuncsDepth;
  Cache<TClass::FieldTable> classFields, classFieldsDepth;
};

// Created on first use. The maps are used without a lock, so calls must not overlap across
// threads.
State& state() {
  static State s;
  return s;
}

template <class Table>
const Table* lookup(const Cache<Table>& cache, const ClassInfo& type) {
  auto it = cache.find(type.fullName());
  return it != cache.end() && it->second.cls == &type ? &it->second.table : nullptr;
}

template <class Table>
const Table& store(Cache<Table>& cache, const ClassInfo& type, Table table) {
  // References to unordered_map elements survive a rehash, so a returned table stays valid while
  // other classes are added.
  Cached<Table>& entry = cache[type.fullName()];
  entry.cls = &type;
  entry.table = std::move(table);
  return entry.table;
}

/// The class and its ancestors, the class first, stopping before `typeEnd` when it is one of
/// them; otherwise up to the root.
std::vector<const ClassInfo*> chainBelow(const ClassInfo& type, const ClassInfo* typeEnd) {
  // For C derived from B derived from A, a stop at A gives {C, B}, a stop at C itself gives an
  // empty chain, and a stop outside the chain, or null, gives {C, B, A}.
  bool endIsAncestor = false;
  for (const ClassInfo* c = &type; c && typeEnd; c = c->base())
    if (c == typeEnd) endIsAncestor = true;
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &type; c && !(endIsAncestor && c == typeEnd); c = c->base()) chain.push_back(c);
  return chain;
}

std::string memberLabel(const ClassInfo& type, const std::string& member) { return type.fullName() + ":" + member; }

}  // namespace

const std::map<std::string, bool>& TClass::GetSDKSealedInfo() {
  static const std::map<std::string, bool> sealed = {
      {"awake", true}, {"onEnable", true}, {"start", true}, {"onDisable", true}, {"onDestroy", true}};
  return sealed;
}

const TClass::MethodTable& TClass::OwnMethods(const Type& type, bool bSDKSealed) {
  if (const MethodTable* cached = lookup(state().classFuncs, type)) return *cached;
  MethodTable own;
  for (const MethodInfo& m : type.methods()) {
    if (m.isStatic()) continue;
    if (bSDKSealed && GetSDKSealedInfo().count(m.name())) {
      zun::log()->Error("{0} is sealed,can not override or new,please use KavAwake replace",
                        memberLabel(type, m.name()));
      continue;
    }
    own.Set(m.name(), &m);
  }
  return store(state().classFuncs, type, std::move(own));
}

const TClass::FieldTable& TClass::OwnFields(const Type& type, const FieldTable* inherited) {
  if (const FieldTable* cached = lookup(state().classFields, type)) return *cached;
  FieldTable own;
  for (const MemberInfo& f : type.fields()) {
    if (f.isStatic()) continue;
    if (own.Contains(f.name()) || (inherited && inherited->Contains(f.name()))) {
      zun::log()->Error("{0} 不能有多个。若一定要，请使用get函数或者重写函数等方法代替。", memberLabel(type, f.name()));
      continue;
    }
    own.Set(f.name(), &f);
  }
  return store(state().classFields, type, std::move(own));
}

TClass::MethodTable TClass::GetMethodInfoDict(const Type& type, MethodTable dMethods, bool bSDKSealed) {
  OwnMethods(type, bSDKSealed).MergeInto(dMethods);
  return dMethods;
}

const TClass::MethodTable& TClass::GetMethodInfoDepth(const Type& type, const Type* typeEnd, bool bSDKSealed) {
  if (const MethodTable* cached = lookup(state().classFuncsDepth, type)) return *cached;
  const std::vector<const ClassInfo*> chain = chainBelow(type, typeEnd);
  MethodTable table;
  // Ancestors are built with the flag off, so sealed names are refused only in the class asked
  // for. Going from the end of the chain lets a subclass's method be merged over its ancestor's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    OwnMethods(**it, bSDKSealed && *it == &type).MergeInto(table);
  return store(state().classFuncsDepth, type, std::move(table));
}

const MethodInfo* TClass::GetMethodInfo(const Type& type, std::string_view sFunName, bool bDepth, const Type* typeEnd) {
  const MethodTable& table = bDepth ? GetMethodInfoDepth(type, typeEnd) : OwnMethods(type, false);
  return table.Find(sFunName);
}

TClass::FieldTable TClass::GetFieldInfoDict(const Type& type, FieldTable dFields) {
  OwnFields(type, &dFields).MergeInto(dFields);
  return dFields;
}

const TClass::FieldTable& TClass::GetFieldInfoDepth(const Type& type, const Type* typeEnd) {
  if (const FieldTable* cached = lookup(state().classFieldsDepth, type)) return *cached;
  const std::vector<const ClassInfo*> chain = chainBelow(type, typeEnd);
  FieldTable table;
  // The table so far serves as the inherited fields. If A declares x and its subclass B declares x
  // and y, A's x goes in first, B's own table keeps just y, and the result is A's x and B's y.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) OwnFields(**it, &table).MergeInto(table);
  return store(state().classFieldsDepth, type, std::move(table));
}

Value TClass::DOClassMethod(std::string_view sClassName, std::string_view sMethod, std::span<const Value> lParams) {
  const std::string className(sClassName);
  const ClassInfo* cls = kiosa::rt::registry().find(sClassName);
  if (!cls) {
    zun::log()->Error("类名为：" + className + "不存在");
    return {};
  }
  const MethodInfo* chosen = nullptr;
  // Takes the first public overload, then trades it once for the first one whose parameter count
  // fits. With overloads of 0, 2 and 2 parameters and two arguments, the first of the
  // two-parameter ones is called. Parameter types are not compared, and without a fitting count
  // the first public overload is still invoked.
  for (const MethodInfo* m : cls->findMethods(sMethod)) {
    if (m->visibility() != Visibility::Public) continue;
    if (!chosen || (m->parameterTypes().size() == lParams.size() && chosen->parameterTypes().size() != lParams.size()))
      chosen = m;
  }
  if (!chosen) {
    zun::log()->Error("类名为：" + className + "的Init函数不存在");
    return {};
  }
  if (chosen->isStatic()) return chosen->invoke({}, lParams);
  if (!cls->isConstructible()) {
    zun::log()->Error("DOClassMethod: class '" + className + "' has no parameterless factory, so '" +
                      std::string(sMethod) + "' has no object to run on");
    return {};
  }
  kiosa::rt::OwnedObject target = cls->create();
  return chosen->invoke(target.ref(), lParams);
}

void TClass::Clear() {
  zun::log()->Info("TClass Clear");
  Reset();
}

void TClass::Reset() {
  // Table references handed out earlier are invalid after this and must be fetched again.
  State& s = state();
  s.classFuncs.clear();
  s.classFields.clear();
  s.classFieldsDepth.clear();
  s.classFuncsDepth.clear();
}

}  // namespace Zun
