// Checks of command-line values that name files or numbers, and the one check of the files a run
// writes: nothing given there can block the program (a FIFO), land somewhere unexpected (an empty
// path, a folder), wrap around (a negative seed) or write over a file the game keeps (the store,
// the recording being replayed, another output). A refused value is one line and exit code 2,
// before any file is opened or made.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// The store: a path that is not empty, does not end in "/", and if something is there, is a
// regular file.
const CLI::Validator& StoreFileCheck();
// Any other file or folder option: a path that is not empty (what is at it is checked where it is
// read or, for an output, by CheckRunFiles).
const CLI::Validator& FilePathCheck();
const CLI::Validator& FolderPathCheck();
// A random seed: a whole decimal number from 0 to 18446744073709551615.
const CLI::Validator& SeedCheck();
// A window size "WIDTHxHEIGHT" in screen points, each from 100 to 8192.
const CLI::Validator& WindowSizeCheck();
// The two numbers of a size that passed WindowSizeCheck.
void ReadWindowSize(const std::string& text, int& width, int& height);

// A file a run names, with what names it: "--record", "the store", "the store's log".
struct RunFile {
  std::string role;
  std::string path;
  bool folderMayBeMade = false;  // an output in the game's own data folder, made when missing
};

// The files of a run before it opens any: every output, if something is at its path, is a regular
// file it may write, or /dev/null; a missing one has a folder it may write in. And no output is
// the same file as another output or as a file the run reads or keeps (`kept`: the store and its
// side files, the recording replayed, the settings files). Files are compared, not names: by
// device and inode, and for a file not made yet by its folder's device and inode and its name, so
// "s.db", "./s.db" and a link to it are one file. /dev/null may be any number of outputs.
// Returns "" when all is well, else one line naming the output and the reason.
std::string CheckRunFiles(const std::vector<RunFile>& outputs, const std::vector<RunFile>& kept);

// The store's own files: the store itself and the files SQLite keeps next to it.
std::vector<RunFile> StoreFiles(const std::string& storePath);
