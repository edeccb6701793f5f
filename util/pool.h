// Pool<T>: a last-in first-out store of reusable objects, made on demand by an optional factory.
// T is a handle type (a pointer, a shared pointer, a Ref) whose empty value T{} means "no
// object". The pool has no upper bound.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class T>
class Pool {
 public:
  using Factory = std::function<T()>;
  using Action = std::function<void(T&)>;

  // `initialBufferSize` is the stack's starting capacity. `ResetAction` runs on every object
  // that is stored, `OnetimeInitAction` on every object the factory makes.
  explicit Pool(size_t initialBufferSize, Factory customCreationFunc = {}, Action ResetAction = {},
                Action OnetimeInitAction = {})
      : _customCreationFunc(std::move(customCreationFunc)),
        _resetAction(std::move(ResetAction)),
        _onetimeInitAction(std::move(OnetimeInitAction)) {
    _objectStack.reserve(initialBufferSize);
  }

  // The object stored last, as it was stored (no init call); when none is stored, a new one from
  // the factory after its one-time init. Without a factory that is the empty value, which the
  // one-time init (if any) also receives.
  T Create() {
    if (!_objectStack.empty()) {
      T obj = std::move(_objectStack.back());
      _objectStack.pop_back();
      return obj;
    }
    T obj = _customCreationFunc ? _customCreationFunc() : T{};
    if (_onetimeInitAction) _onetimeInitAction(obj);
    return obj;
  }

  // Resets the object (if a reset action is given) and keeps it for the next Create.
  void Store(T obj) {
    if (_resetAction) _resetAction(obj);
    _objectStack.push_back(std::move(obj));
  }

  // The number of stored objects.
  size_t GetSize() const { return _objectStack.size(); }

 private:
  Factory _customCreationFunc;
  std::vector<T> _objectStack;
  Action _resetAction;
  Action _onetimeInitAction;
};
