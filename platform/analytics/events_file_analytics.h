// Stand-ins of the progression analytics, analytics and social services that write every call to
// the events file:
//   {"t":..,"sdk":"progression","status":"start"|"complete"|"fail","progression":["Game","Level_1"]}
//   {"t":..,"sdk":"progression","call":"init"}
//   {"t":..,"sdk":"service","event":"level_finish","params":{...}}   parameters in insertion order
//   {"t":..,"sdk":"service","flush":true}
//   {"t":..,"sdk":"social","call":"init"|"activate"}
// The social service completes its initialisation at once, inside Init.
#pragma once

#include <memory>
#include <string>

#include "platform/analytics/analytics_sdks.h"
#include "platform/analytics/events_file.h"

class EventsFileProgression final : public ProgressionAnalytics {
 public:
  explicit EventsFileProgression(EventsFile& file) : file_(file) {}
  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                           std::string_view progression02) override;

 private:
  EventsFile& file_;
};

class EventsFileService final : public AnalyticsService {
 public:
  explicit EventsFileService(EventsFile& file) : file_(file) {}
  void ReportEvent(std::string_view name, const AnalyticsParams& params) override;
  void SendBufferedEvents() override;

 private:
  EventsFile& file_;
};

class EventsFileSocial final : public SocialSdk {
 public:
  explicit EventsFileSocial(EventsFile& file) : file_(file) {}
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;

 private:
  EventsFile& file_;
  bool initialized_ = false;
};

// The three stand-ins on one events file, installed for as long as this object lives.
class EventsFileAnalytics {
 public:
  // Null with `error` set (one line) when the file cannot be opened; see EventsFile::Open.
  static std::unique_ptr<EventsFileAnalytics> Open(const std::string& path, std::string& error);
  ~EventsFileAnalytics();
  EventsFileAnalytics(const EventsFileAnalytics&) = delete;
  EventsFileAnalytics& operator=(const EventsFileAnalytics&) = delete;

  EventsFile& file() { return *file_; }

 private:
  explicit EventsFileAnalytics(std::unique_ptr<EventsFile> file);

  std::unique_ptr<EventsFile> file_;
  EventsFileProgression progression_;
  EventsFileService service_;
  EventsFileSocial social_;
};
