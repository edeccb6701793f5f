// The report subcommand: opens the events file and prints its report.
#include "app/report_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/events_report.h"

void AddReportCommand(CLI::App& app, ReportCommand& command) {
  command.report = app.add_subcommand(
      "report", "per level starts, completions and failures, and ad views by placement, from the events file");
  command.report->fallthrough();  // --events is the program's own option
  command.report->add_flag("--json", command.json, "print one JSON object instead of tables");
}

int RunReportCommand(const ReportCommand& command, const std::string& eventsPath) {
  std::error_code ec;
  // A given --events folder is refused by the option check; the default path is not checked there.
  if (std::filesystem::is_directory(eventsPath, ec)) {
    std::fprintf(stderr, "cashlane: cannot read the events file %s: it is a folder\n", eventsPath.c_str());
    return 1;
  }
  std::ifstream in(eventsPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cashlane: cannot read the events file %s: %s\n", eventsPath.c_str(), std::strerror(errno));
    return 1;
  }
  const EventsReport report = ReadEventsReport(in);
  const std::string text = command.json ? FormatReportJson(report, eventsPath) : FormatReportTable(report, eventsPath);
  std::fputs(text.c_str(), stdout);
  return 0;
}
