// The analytics service: named events with ordered parameters, buffered until sent.
#pragma once

#include <string_view>

#include "platform/analytics/analytics_value.h"

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void ReportEvent(std::string_view name, const AnalyticsParams& params) = 0;
  // Sends the buffered events now.
  virtual void SendBufferedEvents() = 0;
};
