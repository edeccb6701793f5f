// StoredValue: an observable cell of the save document holding a flag, a 32-bit number or a list
// of 32-bit numbers. Setting a different value asks the save component for a write, then tells
// the listeners.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/event.h"

namespace stored_value_detail {
// Asks the registered save component for a throttled write; nothing happens without one, or
// while it has no document attached (as while the document is being read).
void RequestSave();
}  // namespace stored_value_detail

template <class T>
class StoredValue {
 public:
  // Listeners take a flag or a number by value, the list by reference.
  using Arg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

  StoredValue() = default;
  explicit StoredValue(T initial) : value(std::move(initial)) {}
  StoredValue(const StoredValue&) = delete;
  StoredValue& operator=(const StoredValue&) = delete;

  // The held value. Changing a list in place here raises nothing and writes nothing; call
  // SLS::Save() afterwards.
  T value{};
  // Raised after every effective change, with the new value; never written to the document.
  Event<Arg> OnValueChanged;

  const T& Value() const { return value; }

  // The change operation: a value equal to the held one does nothing; otherwise the value is
  // stored, a write is requested, and then the listeners hear the new value (the write request
  // comes first). A list compares by identity: only handing back the held list itself is "equal".
  void SetValue(const T& v) {
    if (SameAsHeld(v)) return;
    value = v;
    stored_value_detail::RequestSave();
    OnValueChanged.Raise(value);
  }

 private:
  bool SameAsHeld(const T& v) const {
    if constexpr (std::is_scalar_v<T>) {
      return v == value;
    } else {
      return &v == &value;
    }
  }
};

using StoredBool = StoredValue<bool>;
using StoredInt = StoredValue<int32_t>;
using StoredIntList = StoredValue<std::vector<int32_t>>;
