// The save across a closing page in the browser: the page's script calls cashlane_page_hidden when
// the page goes out of sight or away, and cashlane_files_synced when every committed write is in
// IndexedDB. What a closing page keeps goes into localStorage, which is written before the page is
// gone (an IndexedDB copy started then may never finish).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/page_save.h"
#include "app/save_across_close.h"
#include "platform/log/log.h"
#include "save/save_load_system.h"

namespace {

SaveAcrossClose g_save;
bool g_kept = false;  // localStorage may hold a kept document

// The kept text's length in UTF-8 bytes, or -1 when none is kept or the browser's storage is
// not in use (then nothing is kept either).
EM_JS(int, kept_save_length, (), {
  try {
    if (!Module.cashlaneFiles || Module.cashlaneFiles.storage !== 'persistent') return -1;
    var text = localStorage.getItem('cashlane.saveAtClose');
    return text === null ? -1 : lengthBytesUTF8(text);
  } catch (e) {
    return -1;
  }
});

EM_JS(void, kept_save_read, (char* out, int size), {
  try {
    stringToUTF8(localStorage.getItem('cashlane.saveAtClose') || '', out, size);
  } catch (e) {
    stringToUTF8('', out, size);
  }
});

// "" removes the kept text.
EM_JS(void, kept_save_write, (const char* text), {
  try {
    if (!Module.cashlaneFiles || Module.cashlaneFiles.storage !== 'persistent') return;
    var value = UTF8ToString(text);
    if (value) localStorage.setItem('cashlane.saveAtClose', value);
    else localStorage.removeItem('cashlane.saveAtClose');
  } catch (e) {
    console.error('storage: the last save change may not be kept (' + e + ')');
  }
});

std::string KeptText() {
  const int length = kept_save_length();
  if (length < 0) return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  kept_save_read(text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void TakeSaveKeptAtClose(KeyValueStore& store) {
  const std::string kept = KeptText();
  g_kept = !kept.empty();
  switch (g_save.Start(store, kept)) {
    case SaveAcrossClose::Outcome::Taken:
      Log::Info("save: the progress that the page kept when it closed is taken back");
      break;
    case SaveAcrossClose::Outcome::Outdated:
    case SaveAcrossClose::Outcome::Unusable:
      Log::Info("save: the document that the page kept when it closed is older than the store's, or unreadable; "
                "the store's stands");
      [[fallthrough]];
    case SaveAcrossClose::Outcome::AlreadyStored:
      kept_save_write("");
      g_kept = false;
      break;
    case SaveAcrossClose::Outcome::NothingKept:
      break;
  }
}

extern "C" {

// The page is going away or out of sight: a save change still waiting for the end of its quiet
// period is written now, and what IndexedDB does not hold yet is kept.
EMSCRIPTEN_KEEPALIVE void cashlane_page_hidden() {
  SaveLoadSystem* save = SaveLoadSystem::Instance;
  if (save && save->needSave) save->SaveData();
  const std::string keep = g_save.ToKeep();
  if (keep.empty() && !g_kept) return;
  kept_save_write(keep.c_str());
  g_kept = !keep.empty();
}

EMSCRIPTEN_KEEPALIVE void cashlane_files_synced() {
  g_save.Synced();
  if (!g_kept) return;
  kept_save_write("");
  g_kept = false;
}

}  // extern "C"
