// RunDigest: hashing the path, the save and the events file.
#include "app/run_digest.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "gameplay/player.h"
#include "platform/analytics/analytics_sdks.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"
#include "save/save_load_system.h"

namespace {

// Folds a run into chained 64-bit hashes, so that two runs can be compared by short texts. The
// path hash grows frame by frame and is kept between calls, while the save document and the events
// file are read afresh when a result is asked for. AfterFrame must run before the Checkpoint of
// the same frame, or that position is missing from it.
constexpr uint64_t kPrime = 1099511628211ull;

// Each byte is XORed in before the multiplication, so order counts; empty input returns the hash
// unchanged.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}
uint64_t Mix(uint64_t hash, std::string_view text) { return Mix(hash, text.data(), text.size()); }
template <class T>
uint64_t MixValue(uint64_t hash, T value) {
  return Mix(hash, &value, sizeof value);
}

std::string SaveText(const KeyValueStore& store) { return store.GetTextOr(SaveLoadSystem::DataKey, ""); }

}  // namespace

std::string RunDigest::Hex(uint64_t value) {
  // Room for 16 digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

uint64_t RunDigest::FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

void RunDigest::AfterFrame(uint64_t frame) {
  const Player* player = runner_.Get();
  // A runner that is gone or switched off is searched for again; if none is found, the path stays
  // as it was.
  if (!player || !player->isActiveAndEnabled()) {
    Engine* engine = Engine::CurrentOrNull();
    runner_ = engine ? engine->FindComponent<Player>() : nullptr;
    player = runner_.Get();
  }
  if (!player) return;
  const Vec3 p = player->transform().position();
  // The exact bits: a replay of the same game on the same build lands on the very same floats.
  uint32_t bits[3];
  std::memcpy(&bits[0], &p.x, 4);
  std::memcpy(&bits[1], &p.y, 4);
  std::memcpy(&bits[2], &p.z, 4);
  // With the frame number mixed in, the same position reached one frame later gives another path.
  path_ = MixValue(path_, frame);
  path_ = Mix(path_, bits, sizeof bits);
}

std::string RunDigest::Checkpoint(uint64_t frame, const KeyValueStore& store) const {
  uint64_t h = MixValue(kOffset, frame);
  h = Mix(h, SaveText(store));
  h = MixValue(h, path_);
  return Hex(h);
}

RunDigest::Final RunDigest::Finish(const KeyValueStore& store, const std::string& eventsPath, uint64_t eventsFrom) const {
  // Sent first, because lines still in the buffer would be missing from the file read below.
  AnalyticsSdks::Service().SendBufferedEvents();
  std::string events;
  if (std::ifstream in(eventsPath, std::ios::binary); in) {
    // Skips what the file held before this run; a file that cannot be opened counts as empty text.
    in.seekg(static_cast<std::streamoff>(eventsFrom));
    events.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const uint64_t save = Mix(kOffset, SaveText(store));
  const uint64_t eventsHash = Mix(kOffset, events);
  uint64_t all = MixValue(kOffset, save);
  all = MixValue(all, eventsHash);
  all = MixValue(all, path_);
  return Final{Hex(all), Hex(save), Hex(eventsHash), Hex(path_)};
}
