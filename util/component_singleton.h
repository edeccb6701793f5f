// ComponentSingleton<T>: a base for a component of which the first one created is registered as
// the single instance of its type T (T derives from ComponentSingleton<T>). A second one stays
// alive but does not replace the first. A registered instance that is destroyed leaves the
// place empty, so `Instance()` never names a removed component.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"

template <class T>
class ComponentSingleton : public Component {
 public:
  // The registered instance, or null with an info line "<full name of T> ComponentSingleton is
  // null" when there is none.
  static T* Instance() {
    if (!instance_) Log::Info(DemangledName(typeid(T)) + " ComponentSingleton is null");
    return instance_;
  }

 protected:
  ComponentSingleton() = default;
  // A derived class that overrides these calls them first.
  void OnCreated() override {
    if (!instance_) instance_ = static_cast<T*>(this);
  }
  void OnDestroyed() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};
