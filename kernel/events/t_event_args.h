#pragma once
// The general event arguments: an id and up to five payloads, read back with typed readers that
// also accept the raw JSON values the host sends (converted through their text). Pooled: an
// argument object comes from the reference pool and goes back to it when its dispatch ends.

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/rt/value.h"
#include "kernel/events/base_event_args.h"
#include "kernel/text/t_string.h"

namespace Zun {

using Payload = kiosa::rt::Value;

class TEventArgs : public BaseEventArgs {
 public:
  static std::unique_ptr<TEventArgs> Create(Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
                                            Payload param4 = {}, Payload param5 = {});
  static std::unique_ptr<TEventArgs> CreateAndID(std::string id, Payload param1 = {}, Payload param2 = {},
                                                 Payload param3 = {}, Payload param4 = {}, Payload param5 = {});

  /// Stores all five payloads in order.
  virtual void setParam(Payload param1, Payload param2, Payload param3, Payload param4, Payload param5);
  void Clear() override;
  const std::string& Id() const override { return customId; }

  const Payload& GetOneData() const { return data_[0]; }
  const Payload& GetTwoData() const { return data_[1]; }
  const Payload& GetThreeData() const { return data_[2]; }
  const Payload& GetFourData() const { return data_[3]; }
  const Payload& GetFiveData() const { return data_[4]; }

  template <class T>
  T OneData() const { return Data<T>(0); }
  template <class T>
  T TwoData() const { return Data<T>(1); }
  template <class T>
  T ThreeData() const { return Data<T>(2); }
  template <class T>
  T FourData() const { return Data<T>(3); }
  template <class T>
  T FiveData() const { return Data<T>(4); }

  std::string customId;

 protected:
  /// Logs "EventArgs Count Not Has <n>" (n counted from 1).
  static void WarnMissing(int index);

 private:
  template <class T>
  T Data(int index) const;

  std::array<Payload, 5> data_;
};

/// Typed read of one payload: missing gives the Warning and T's empty value; a JSON value is
/// converted through its text (a JSON string is the string itself); anything else is unboxed
/// strictly (kiosa::rt::ValueTypeError on a mismatch).
template <class T>
T TEventArgs::Data(int index) const {
  const Payload& p = data_[static_cast<std::size_t>(index)];
  if (p.empty()) {
    WarnMissing(index);
    return T{};
  }
  if constexpr (std::is_same_v<T, Payload>) {
    return p;
  } else {
    if (p.kind() == Payload::Kind::Json) return TString::ToType<T>(JsonValueText(p.as<kiosa::rt::Json>()));
    return T(p.as<T>());
  }
}

}  // namespace Zun
