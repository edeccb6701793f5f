// The analytics services registry: silent services until one is installed.
#include "platform/analytics/analytics_sdks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that AnalyticsSdks passes calls to an installed service and drops them while there is
// none. CountingService puts event names and buffer sends into one list, so the order across both
// kinds of call is compared too. Install is given null for the other two places, and the
// progression call made then shows that such a place stays silent.
class CountingService final : public AnalyticsService {
 public:
  std::vector<std::string> names;
  void ReportEvent(std::string_view name, const AnalyticsParams&) override { names.emplace_back(name); }
  void SendBufferedEvents() override { names.emplace_back("flush"); }
};

TEST(AnalyticsSdks, CallsGoToTheInstalledServiceOnly) {
  CountingService service;
  AnalyticsSdks::Service().ReportEvent("dropped", {});
  AnalyticsSdks::Install(nullptr, &service, nullptr);
  AnalyticsSdks::Service().ReportEvent("kept", {{"a", 1}});
  AnalyticsSdks::Service().SendBufferedEvents();
  AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");  // silent
  // The service is a local object, so it is taken out before it goes away and the registry is left
  // with no pointer to it.
  AnalyticsSdks::Uninstall();
  AnalyticsSdks::Service().ReportEvent("dropped too", {});
  EXPECT_EQ(service.names, (std::vector<std::string>{"kept", "flush"}));
}

TEST(AnalyticsSdks, SilentSocialStillCompletesItsInitialisation) {
  int called = 0;
  AnalyticsSdks::Social().Init([&called] { ++called; });
  EXPECT_EQ(called, 1);
}

TEST(ProgressionStatusName, NamesEachStatus) {
  EXPECT_STREQ(ProgressionStatusName(ProgressionStatus::Start), "start");
  EXPECT_STREQ(ProgressionStatusName(ProgressionStatus::Complete), "complete");
  EXPECT_STREQ(ProgressionStatusName(ProgressionStatus::Fail), "fail");
}

}  // namespace
