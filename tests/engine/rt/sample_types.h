/*
 * Supplies small classes and the code that describes them to a Registry. registerAll() adds the
 * engine's types and then the samples, because a class can name a base only once that base is
 * registered. Names, flags and members come from the builder chains in registerTypes(), so what a
 * test sees through the registry can be narrower than the C++ class. Default values such as
 * iPriority 5 and Count 3 are asserted by tests, so changing one means changing those too.
 */
#pragma once
// Classes registered by the rt tests: a module-like hierarchy with an interface, an unrelated
// class, an engine object, and records for JSON mapping.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rt/class_builder.h"

namespace sample {

/// Counts calls that reached a method body.
struct CallLog {
  int calls = 0;
  std::string last;
};

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string greet(const std::string& who) = 0;
};

class ModuleBase {
 public:
  // Lets a unique_ptr<ModuleBase> delete an AdsModule correctly, and makes the type polymorphic so
  // that its dynamic class can be found.
  virtual ~ModuleBase() = default;
  int iPriority = 5;
  // Not registered as a field: C++ code can read it, but lookups by name don't find it.
  CallLog log;
};

class AdsModule : public ModuleBase, public IGreeter {
 public:
  void onVideoCompleted(std::string result) { ++log.calls, log.last = result; }
  // The comma operator counts the call first and then yields the sum, so add(2, 3) returns 5 and
  // leaves calls one higher.
  int add(int a, int b) { return ++log.calls, a + b; }
  double widen(int64_t a, double b) { return ++log.calls, double(a) + b; }
  // Counted before throwing, so a call that failed inside the body can be told from one refused
  // before it.
  void fail() { ++log.calls, throw std::runtime_error("no video ready"); }
  std::string greet(const std::string& who) override { return ++log.calls, "hello " + who; }
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Shown() const { return shown_; }
  static int Count() { return 3; }

 private:
  std::string name_ = "ads";
  int shown_ = 2;
};

class Unrelated {
 public:
  virtual ~Unrelated() = default;
  int x = 0;
};

// Registered without a component() mark, unlike Clicker, so isComponent() is false although it is
// an engine object.
class Button : public kiosa::Object {
 public:
  int clicks = 0;
  void onClick_btn() { ++clicks; }
};

class Clicker : public kiosa::Behaviour {
 public:
  int clicks = 0;
  void onClick_start() { ++clicks; }
};

// The values have a gap: 1 names no enumerator.
enum class Rarity { Common = 0, Rare = 2 };

struct Item {
  std::string id;
  int count = 1;
  float weight = 0.5f;
};

struct ShopBase {
  int version = 1;
};

class Shop : public ShopBase {
 public:
  int iGold = 100;
  // 0.42f widened to double isn't the double 0.42, so comparisons must use the float value.
  float fDiscount = 0.42f;
  double dRate = 1.0;
  std::string sTitle = "shop";
  Rarity rarity = Rarity::Common;
  Item featured;
  std::vector<Item> items;
  std::map<std::string, int> stock;                 // sorted
  nlohmann::ordered_map<std::string, int> prices;   // insertion order
  std::vector<float> weights;

  int Level() const { return level_; }
  void SetLevel(int v) { level_ = v; }
  // Computed on each call: 100 with the defaults, 300 after SetLevel(3).
  int Total() const { return iGold * level_; }  // read-only: never written

 private:
  int level_ = 1;
};

// Registered under a name without a namespace; next points to the same type, so the class refers
// to itself.
struct Node {
  int value = 0;
  std::shared_ptr<Node> next;
};

/// Registers the sample classes; the engine's own types (kiosa::rt::registerTypes) come first.
inline void registerTypes(kiosa::rt::Registry& r) {
  using namespace kiosa::rt;
  // The interface and ModuleBase come before AdsModule, whose base and implements calls refer to
  // them.
  r.add<IGreeter>("Sample.IGreeter").interface().method("greet", &IGreeter::greet);
  // C++ could construct a ModuleBase, as it has no pure virtual function; abstract() is what makes
  // the registry refuse.
  r.add<ModuleBase>("Sample.ModuleBase").abstract().field("iPriority", &ModuleBase::iPriority);
  r.add<AdsModule>("Sample.AdsModule")
      .base<ModuleBase>()
      .implements<IGreeter>()
      .constructible()
      .property("Name", &AdsModule::Name, &AdsModule::SetName)
      .property("Shown", &AdsModule::Shown)
      .staticProperty("Count", &AdsModule::Count)
      .method("onVideoCompleted", &AdsModule::onVideoCompleted, HostCallable)
      .method("add", &AdsModule::add)
      .method("widen", &AdsModule::widen)
      .method("fail", &AdsModule::fail);
  r.add<Unrelated>("Sample.Unrelated").constructible().field("x", &Unrelated::x);
  r.add<Button>("Sample.Button").field("clicks", &Button::clicks).method(
      "onClick_btn", &Button::onClick_btn, ClickHandler);
  r.add<Clicker>("Sample.Clicker").base<kiosa::Behaviour>().component().field("clicks", &Clicker::clicks).method(
      "onClick_start", &Clicker::onClick_start, ClickHandler);
  r.add<Item>("Sample.Item").constructible().field("id", &Item::id).field("count", &Item::count).field(
      "weight", &Item::weight);
  r.add<ShopBase>("Sample.ShopBase").field("version", &ShopBase::version);
  // level_ is private, so it is reached through the Level accessors, while the public members are
  // registered as plain fields.
  r.add<Shop>("Sample.Shop")
      .base<ShopBase>()
      .constructible()
      .property("Level", &Shop::Level, &Shop::SetLevel)
      .property("Total", &Shop::Total)
      .field("iGold", &Shop::iGold)
      .field("fDiscount", &Shop::fDiscount)
      .field("dRate", &Shop::dRate)
      .field("sTitle", &Shop::sTitle)
      .field("rarity", &Shop::rarity)
      .field("featured", &Shop::featured)
      .field("items", &Shop::items)
      .field("stock", &Shop::stock)
      .field("prices", &Shop::prices)
      .field("weights", &Shop::weights);
  r.add<Node>("sample_node").constructible().field("value", &Node::value).field("next", &Node::next);
  // Added after Shop, whose rarity field already uses the type; its name still resolves when it is
  // asked for later.
  r.addEnum<Rarity>("Sample.Rarity");
}

/// The engine's types, then the samples: the order an application follows.
inline void registerAll(kiosa::rt::Registry& r) {
  kiosa::rt::registerTypes(r);
  sample::registerTypes(r);
}

}  // namespace sample
