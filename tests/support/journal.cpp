// The shared test journal.
#include "tests/support/journal.h"

Journal& Journal::Current() {
  static Journal journal;
  return journal;
}
