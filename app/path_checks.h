// Checks of command-line values that name files or numbers, run while the command line is parsed:
// nothing given there can block the program (a FIFO), land somewhere unexpected (an empty path,
// a folder) or wrap around (a negative seed). A refused value is one line and exit code 2, before
// any file is opened or made.
#pragma once

#include <CLI/CLI.hpp>

// The store: a path that is not empty, does not end in "/", and if something is there, is a
// regular file.
const CLI::Validator& StoreFileCheck();
// A file the program appends to (events, log): a path that is not empty, whose folder exists, and
// if something is there, is a regular file it may write or /dev/null.
const CLI::Validator& OutputFileCheck();
// A random seed: a whole decimal number from 0 to 18446744073709551615.
const CLI::Validator& SeedCheck();
