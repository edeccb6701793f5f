// The analytics service's level events.
#include "services/ostrale_helper.h"

#include "platform/analytics/analytics_sdks.h"
#include "platform/core/time.h"

namespace {

// Sends level starts and ends straight to the analytics service, without state of its own. Both
// endings share this function, so they differ only in result and progress: 100 for a win, 0 for a
// loss. The time counts from the scene load, not from the reported start.
void ReportFinish(const std::string& levelName, bool won) {
  AnalyticsSdks::Service().ReportEvent("level_finish", {{"level", levelName},
                                                        {"result", won},
                                                        {"time", static_cast<float>(Time::SinceSceneLoad())},
                                                        {"progress", won ? 100 : 0}});
}

}  // namespace

void OstraleHelper::ReportLevelStart(const std::string& levelName) {
  AnalyticsSdks::Service().ReportEvent("level_start", {{"level", levelName}});
}

void OstraleHelper::ReportCompleteLevel(const std::string& levelName) { ReportFinish(levelName, true); }

void OstraleHelper::ReportFailLevel(const std::string& levelName) { ReportFinish(levelName, false); }
