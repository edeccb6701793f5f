// The save across a closing browser page. In the browser every committed write is in the store
// at once, but the store's copy into the browser's lasting storage runs afterwards, and a page
// that closes does not wait for it. So a closing page keeps the save document written since the
// last finished copy in a small synchronous place of the browser (see app/page_save_web.cpp),
// with the document that the lasting storage held then; at the next start, when the store still
// holds that older document, the kept one is written over it as the save's own write would have
// been. When the store holds anything else (a later copy finished after all, another tab wrote),
// the store's document stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

class SaveAcrossClose {
 public:
  enum class Outcome {
    NothingKept,    // no kept document
    Taken,          // the kept document is the store's now
    AlreadyStored,  // the store holds the kept document already
    Outdated,       // the store holds another document than the one the kept one replaces
    Unusable,       // the kept text is not ours, or the store's document cannot be read
  };

  // At the start, before the game reads its save; the store holds what the lasting storage holds.
  // `kept` is what a closing page left ("" for nothing).
  Outcome Start(KeyValueStore& store, std::string_view kept);
  // Every committed write is in the lasting storage now.
  void Synced();
  // What a closing page keeps: "" when the lasting storage holds the store's document.
  std::string ToKeep() const;

 private:
  KeyValueStore* store_ = nullptr;
  bool tracking_ = false;             // false while the store's document cannot be read
  std::optional<std::string> synced_;  // the document in the lasting storage (none: no save yet)
};
