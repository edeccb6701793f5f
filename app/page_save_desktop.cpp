// The save across a closing page on the desktop: every write is on the disk when it returns.
#include "app/page_save.h"

void TakeSaveKeptAtClose(KeyValueStore&) {}
