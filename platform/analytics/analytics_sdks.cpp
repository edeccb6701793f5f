// The installed analytics services, and the silent ones used when none is installed.
#include "platform/analytics/analytics_sdks.h"

namespace {

// Keeps one current service of each of three kinds and hands it out by reference. The pointers
// start at silent objects and Install swaps them, so callers always get a usable object and need
// no null check. The silent services drop what they are given, except that the social one still
// completes its initialisation.
class SilentProgression final : public ProgressionAnalytics {
 public:
  void Initialize() override {}
  void AddProgressionEvent(ProgressionStatus, std::string_view, std::string_view) override {}
};

class SilentService final : public AnalyticsService {
 public:
  void ReportEvent(std::string_view, const AnalyticsParams&) override {}
  void SendBufferedEvents() override {}
};

class SilentSocial final : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitialized) override {
    initialized_ = true;
    // Called inside Init, after the flag is set, so code waiting for the callback goes on even
    // with no service installed. An empty function would throw if called.
    if (onInitialized) onInitialized();
  }
  void ActivateApp() override {}

 private:
  bool initialized_ = false;
};

SilentProgression silentProgression;
SilentService silentService;
SilentSocial silentSocial;

ProgressionAnalytics* progression = &silentProgression;
AnalyticsService* service = &silentService;
SocialSdk* social = &silentSocial;

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumeration.
  return "start";
}

ProgressionAnalytics& AnalyticsSdks::Progression() { return *progression; }
AnalyticsService& AnalyticsSdks::Service() { return *service; }
SocialSdk& AnalyticsSdks::Social() { return *social; }

// Each argument is handled on its own: a null resets just that service to its silent one and does
// not keep the previous one. No ownership is taken.
void AnalyticsSdks::Install(ProgressionAnalytics* p, AnalyticsService* s, SocialSdk* so) {
  progression = p ? p : &silentProgression;
  service = s ? s : &silentService;
  social = so ? so : &silentSocial;
}
