// Reading a file the game is given: a regular file is read whole up to its limit; anything else is
// refused with what is wrong, before it is opened, and never waited on.
#include "platform/files/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Makes a scratch folder for each test and checks the status, problem text and content that
// ReadInputFile returns for files, pipes, devices, folders and absent paths. The process id in the
// folder name keeps test processes running at the same time apart.
class InputFileTest : public testing::Test {
 protected:
  InputFileTest() : dir_(fs::path(testing::TempDir()) / ("input_file_" + std::to_string(::getpid()))) {
    // Tests in one process share this path, so anything left there is cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~InputFileTest() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  fs::path dir_;
};

TEST_F(InputFileTest, ARegularFileIsReadWholeUpToItsLimit) {
  // The length is given because the text holds a NUL: 7 characters of JSON, a newline, the NUL and
  // one byte that is not UTF-8 make 10.
  const std::string text("{\"a\":1}\n\0\xff", 10);
  const InputFile file = ReadInputFile(Write("a.json", text), 10);
  ASSERT_TRUE(file.ok()) << file.problem;
  EXPECT_EQ(file.text, text);

  // One below the file's size; the limit of 10 above was still accepted, so the limit is
  // inclusive.
  const InputFile big = ReadInputFile(Path("a.json"), 9);
  EXPECT_EQ(big.status, InputFile::Status::Refused);
  EXPECT_EQ(big.problem, "is 10 bytes, more than the 9 it may have");
  EXPECT_TRUE(big.text.empty());
}

TEST_F(InputFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  struct Case {
    std::string path;
    InputFile::Status status;
    const char* problem;
  };
  const Case cases[] = {
      {Path("pipe"), InputFile::Status::Refused, "is a named pipe, not a file"},
      {"/dev/urandom", InputFile::Status::Refused, "is a device, not a file"},
      {"/dev/null", InputFile::Status::Refused, "is a device, not a file"},
      {Path("folder"), InputFile::Status::Refused, "is a folder, not a file"},
      {Path("missing.json"), InputFile::Status::Missing, "does not exist"},
      {"", InputFile::Status::Refused, "is an empty path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const InputFile file = ReadInputFile(c.path, 1 << 20);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.problem, c.problem);
  }
}

}  // namespace
