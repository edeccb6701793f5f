// Where the game keeps its files by default.
#include <cstdlib>
#include <string>

#include "app/options.h"

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/cashlane";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cashlane";
  return "./cashlane-data";
}
