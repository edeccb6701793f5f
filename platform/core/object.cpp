// The process-wide liveness table behind LiveId and Ref.
#include "platform/core/object.h"

#include <vector>

namespace {

// Hands out and retires identities for engine objects: constructing an Object takes a slot,
// destroying it gives the slot back. The generation moves on at both steps, so a slot first used
// as generation 1 sits at 2 while free and returns as 3.
struct LivenessTable {
  std::vector<uint32_t> generations{0};  // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
  uint64_t removed = 0;

  LiveId Acquire() {
    uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<uint32_t>(generations.size());
      generations.push_back(0);
    }
    uint32_t& gen = generations[slot];
    if (++gen == 0) gen = 1;  // skip 0 on wrap-around
    ++live;
    return LiveId{slot, gen};
  }

  void Release(LiveId id) {
    uint32_t& gen = generations[id.slot];
    if (++gen == 0) gen = 1;
    freeSlots.push_back(id.slot);
    --live;
    ++removed;
  }
};

LivenessTable& MakeTable() {
  static LivenessTable table;
  // Publishes the vector itself, not its data pointer, so inline readers stay correct when the
  // storage moves as it grows.
  live_detail::generations = &table.generations;
  return table;
}

LivenessTable& Table() {
  static LivenessTable& table = MakeTable();
  return table;
}

}  // namespace

Object::Object() : id_(Table().Acquire()) {}

Object::~Object() { Table().Release(id_); }

size_t Object::LiveCount() { return Table().live; }

uint64_t Object::RemovedCount() { return Table().removed; }
