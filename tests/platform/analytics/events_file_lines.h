// Test helper: a fresh events file path in the test's temporary folder, and its lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

inline std::string FreshEventsPath(const std::string& name = "events.jsonl") {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  const std::string path = ::testing::TempDir() + file;
  std::remove(path.c_str());
  return path;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
