// The report subcommand: reads the events file and prints its report.
#include "app/report_command.h"

#include <cstdio>

#include "app/events_report.h"
#include "platform/files/input_file.h"
#include "platform/log/printable_text.h"

void AddReportCommand(CLI::App& app, ReportCommand& command) {
  command.report = app.add_subcommand(
      "report", "per level starts, completions and failures, and ad views by placement, from the events file");
  command.report->fallthrough();  // --events is the program's own option
  command.report->add_flag("--json", command.json, "print one JSON object instead of tables");
}

int RunReportCommand(const ReportCommand& command, const std::string& eventsPath) {
  // The report only reads: the file needs no write permission, and only a regular file is read.
  const InputFile file = ReadInputFile(eventsPath, kMaxEventsFileBytes);
  if (!file.ok()) {
    std::fprintf(stderr, "cashlane: cannot read the events file %s: %s\n", PrintableText(eventsPath).c_str(),
                 file.problem.c_str());
    return 1;
  }
  const EventsReport report = ReadEventsReport(file.text);
  const std::string text = command.json ? FormatReportJson(report, eventsPath) : FormatReportTable(report, eventsPath);
  std::fputs(text.c_str(), stdout);
  return 0;
}
