// Test fixture for the analytics facade: an engine, an in-memory store for the level counter and
// the events-file stand-ins on a fresh file, read back line by line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/events_file_analytics.h"
#include "services/analytics_helper.h"
#include "tests/platform/analytics/events_file_lines.h"
#include "tests/support/engine_fixture.h"

class AnalyticsFixture : public EngineFixture {
 protected:
  AnalyticsFixture() {
    path = FreshEventsPath();
    std::string error;
    analytics = EventsFileAnalytics::Open(path, error);
    EXPECT_NE(analytics, nullptr) << error;
    AnalyticsHelper::UseStore(&store);
    AnalyticsHelper::LevelWasStarted = false;
  }
  ~AnalyticsFixture() override {
    analytics.reset();
    AnalyticsHelper::UseStore(nullptr);
    AnalyticsHelper::LevelWasStarted = false;
  }

  // The lines written so far.
  std::vector<std::string> Written() {
    analytics->file().Flush();
    return ReadLines(path);
  }

  std::string path;
  std::unique_ptr<EventsFileAnalytics> analytics;
};
