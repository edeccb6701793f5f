// The save across a closing browser page (app/save_across_close.h): the page's side. The desktop
// program has no page: there these calls do nothing.
#pragma once

#include "platform/store/key_value_store.h"

// Before the game reads its save: takes back the document a closed page kept, when the store
// still holds the one it replaced.
void TakeSaveKeptAtClose(KeyValueStore& store);
