// A key-value store for tests that keeps, for every write call, the frame it happened in and the
// save document text it wrote (if any). Reads and writes go to an in-memory store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/store/memory_store.h"

class RecordingStore final : public KeyValueStore {
 public:
  struct Write {
    uint64_t frame;
    std::vector<std::string> keys;  // written (or deleted) in this call, in order
    std::string data;               // the text given for "Data", "" when none
  };
  std::vector<Write> writes;
  MemoryStore inner;

  StoredEntry Read(std::string_view key) const override { return inner.Read(key); }
  std::optional<std::vector<std::string>> ListKeys() const override { return inner.ListKeys(); }
  bool SetText(std::string_view key, std::string_view text) override {
    Note({{std::string(key), std::string(text)}});
    return inner.SetText(key, text);
  }
  bool SetInt(std::string_view key, int64_t value) override {
    Note({{std::string(key), ""}});
    return inner.SetInt(key, value);
  }
  bool DeleteKey(std::string_view key) override {
    Note({{std::string(key), ""}});
    return inner.DeleteKey(key);
  }
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override {
    Note(entries);
    return inner.SetTexts(entries);
  }

  // Writes that carried a save document.
  std::vector<Write> DataWrites() const {
    std::vector<Write> out;
    for (const auto& w : writes) {
      for (const auto& k : w.keys) {
        if (k == "Data") {
          out.push_back(w);
          break;
        }
      }
    }
    return out;
  }

 private:
  void Note(const std::vector<std::pair<std::string, std::string>>& entries) {
    Write w{Time::FrameCount(), {}, {}};
    for (const auto& [key, text] : entries) {
      w.keys.push_back(key);
      if (key == "Data") w.data = text;
    }
    writes.push_back(std::move(w));
  }
};
