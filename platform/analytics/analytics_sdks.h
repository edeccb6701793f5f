// AnalyticsSdks: the analytics, progression and social services the game reports to. The program
// installs its stand-ins at start; until then (and in tests that install none) every call goes to
// a silent service that drops it.
#pragma once

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/progression_analytics.h"
#include "platform/analytics/social_sdk.h"

class AnalyticsSdks {
 public:
  static ProgressionAnalytics& Progression();
  static AnalyticsService& Service();
  static SocialSdk& Social();

  // The services to report to; they must outlive their installation. Null puts back the silent one.
  static void Install(ProgressionAnalytics* progression, AnalyticsService* service, SocialSdk* social);
  static void Uninstall() { Install(nullptr, nullptr, nullptr); }
};
