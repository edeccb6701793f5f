// FileSync in the browser: hands the changed file to the page, which copies the persistent folder
// to IndexedDB (FS.syncfs) after the current copy, if one runs, is done.
#include "platform/store/file_sync.h"

#include <emscripten/emscripten.h>

EM_JS(void, cashlane_files_changed, (const char* path), {
  if (Module.cashlaneFiles) Module.cashlaneFiles.changed(UTF8ToString(path));
});

void FileSync::Committed(const std::string& path) { cashlane_files_changed(path.c_str()); }
