// `cashlane report [--events FILE] [--json]`: the analytics report of an events file (default:
// the one in the user's data folder), as tables or as JSON.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

struct ReportCommand {
  CLI::App* report = nullptr;
  bool json = false;

  bool chosen() const { return report && report->parsed(); }
};

// Adds the subcommand to the program's command line; the result must outlive parsing.
void AddReportCommand(CLI::App& app, ReportCommand& command);
// Prints the report of `eventsPath`; returns the exit code (1 when the file cannot be read).
int RunReportCommand(const ReportCommand& command, const std::string& eventsPath);
