// The analytics stand-ins writing the events file.
#include "platform/analytics/events_file_analytics.h"

// Turns calls to the three analytics services into lines of one shared events file.
// EventsFileAnalytics owns the file and the three writers, installs them when it is built and
// removes them when it is destroyed.
void EventsFileProgression::Initialize() { file_.Write("progression", JsonMembers().String("call", "init")); }

void EventsFileProgression::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                                std::string_view progression02) {
  file_.Write("progression", JsonMembers()
                                 .String("status", ProgressionStatusName(status))
                                 .StringArray("progression", {progression01, progression02}));
}

void EventsFileService::ReportEvent(std::string_view name, const AnalyticsParams& params) {
  JsonMembers values;
  for (const auto& [key, value] : params) values.Value(key, value);
  file_.Write("service", JsonMembers().String("event", name).Object("params", values));
}

void EventsFileService::SendBufferedEvents() {
  // Written before the flush, so that the marker reaches the file together with the events it
  // follows.
  file_.Write("service", JsonMembers().Bool("flush", true));
  file_.Flush();
}

void EventsFileSocial::Init(std::function<void()> onInitialized) {
  file_.Write("social", JsonMembers().String("call", "init"));
  // Set before the callback, which may ask IsInitialized.
  initialized_ = true;
  if (onInitialized) onInitialized();
}

void EventsFileSocial::ActivateApp() { file_.Write("social", JsonMembers().String("call", "activate")); }

std::unique_ptr<EventsFileAnalytics> EventsFileAnalytics::Open(const std::string& path, std::string& error) {
  auto file = EventsFile::Open(path, error);
  if (!file) return nullptr;
  return std::unique_ptr<EventsFileAnalytics>(new EventsFileAnalytics(std::move(file)));
}

EventsFileAnalytics::EventsFileAnalytics(std::unique_ptr<EventsFile> file)
    : file_(std::move(file)), progression_(*file_), service_(*file_), social_(*file_) {
  AnalyticsSdks::Install(&progression_, &service_, &social_);
}

EventsFileAnalytics::~EventsFileAnalytics() {
  // If a later Install has replaced the progression service, the current services are left alone.
  // Otherwise all three go back to the silent ones before the members they point to are destroyed.
  if (&AnalyticsSdks::Progression() == &progression_) AnalyticsSdks::Uninstall();
}
