// The social service: initialised once, then told that the app is active.
#pragma once

#include <functional>

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Initialises the service; `onInitialized` is called once when that has completed.
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
};
