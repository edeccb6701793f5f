// Reading the entries of a store file's raw pages and of its log's frames, following SQLite's file
// format: the database header, index b-tree pages (our table has no rowid), records, overflow pages
// and the log's frame headers. Every offset is checked against the bytes there are.
#include "platform/store/sqlite_raw_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace sqlite_raw {
namespace {

constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr uint32_t kDefaultPageSize = 4096;  // what SQLite makes, and so every store of ours
constexpr size_t kWalHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr uint8_t kIndexInterior = 2;
constexpr uint8_t kIndexLeaf = 10;

using Bytes = std::string_view;

uint32_t Be16(Bytes b, size_t at) {
  return at + 2 <= b.size() ? (uint32_t{static_cast<uint8_t>(b[at])} << 8) | static_cast<uint8_t>(b[at + 1]) : 0;
}
uint32_t Be32(Bytes b, size_t at) {
  if (at + 4 > b.size()) return 0;
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// SQLite's variable-length integer at `at`: its length in bytes (1 to 9), 0 when it runs past the end.
size_t Varint(Bytes b, size_t at, uint64_t& value) {
  value = 0;
  for (size_t i = 0; i < 9; ++i) {
    if (at + i >= b.size()) return 0;
    const auto byte = static_cast<uint8_t>(b[at + i]);
    if (i == 8) {
      value = (value << 8) | byte;
      return 9;
    }
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return i + 1;
  }
  return 0;
}

bool ValidPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

struct Pages {
  uint32_t pageSize = kDefaultPageSize;
  uint32_t usable = kDefaultPageSize;
  std::map<uint32_t, Bytes> latest;               // page number: its newest bytes, log over file
  std::vector<std::pair<uint32_t, Bytes>> every;  // every page seen, in the order to read them
};

Pages Collect(Bytes file, Bytes log) {
  Pages pages;
  uint32_t reserved = 0;
  bool sized = false;
  if (file.size() >= 100 && std::memcmp(file.data(), kSqliteMagic, sizeof kSqliteMagic) == 0) {
    const uint32_t size = Be16(file, 16) == 1 ? 65536 : Be16(file, 16);
    if (ValidPageSize(size)) {
      pages.pageSize = size;
      reserved = static_cast<uint8_t>(file[20]);
      sized = true;
    }
  }
  const uint32_t walMagic = Be32(log, 0);
  const bool walOk = log.size() >= kWalHeader && (walMagic == 0x377f0682 || walMagic == 0x377f0683);
  if (walOk && !sized && ValidPageSize(Be32(log, 8))) pages.pageSize = Be32(log, 8);
  if (reserved >= pages.pageSize / 2) reserved = 0;
  pages.usable = pages.pageSize - reserved;

  // The log's frames whose salt is the header's belong to its current run; they are newer than the
  // file's pages, and later frames newer than earlier ones.
  std::vector<std::pair<uint32_t, Bytes>> frames;
  if (walOk) {
    const size_t frameSize = kFrameHeader + pages.pageSize;
    for (size_t at = kWalHeader; at + frameSize <= log.size(); at += frameSize) {
      const uint32_t number = Be32(log, at);
      const Bytes page = log.substr(at + kFrameHeader, pages.pageSize);
      frames.emplace_back(number, page);
      const bool current = Be32(log, at + 8) == Be32(log, 16) && Be32(log, at + 12) == Be32(log, 20);
      if (current && number != 0) pages.latest[number] = page;
    }
  }
  std::map<uint32_t, Bytes> fromFile;
  for (size_t at = 0, number = 1; at < file.size(); at += pages.pageSize, ++number) {
    const Bytes page = file.substr(at, pages.pageSize);  // the last one may be cut short
    fromFile.emplace(static_cast<uint32_t>(number), page);
    pages.latest.emplace(static_cast<uint32_t>(number), page);
  }
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) pages.every.push_back(*it);
  for (const auto& page : fromFile) pages.every.push_back(page);
  return pages;
}

// The payload of a cell that starts `local` bytes in, continued on its overflow pages.
bool Payload(const Pages& pages, Bytes local, uint32_t overflow, uint64_t size, std::string& out) {
  out.assign(local);
  std::set<uint32_t> visited;
  const size_t perPage = pages.usable - 4;
  while (out.size() < size) {
    if (overflow == 0 || !visited.insert(overflow).second) return false;
    const auto it = pages.latest.find(overflow);
    if (it == pages.latest.end() || it->second.size() < 4) return false;
    const Bytes page = it->second;
    const uint64_t left = size - out.size();
    const size_t take = std::min(static_cast<size_t>(std::min<uint64_t>(left, perPage)), page.size() - 4);
    if (take == 0) return false;
    out.append(page.substr(4, take));
    overflow = Be32(page, 0);
  }
  return true;
}

// Reads a record of two texts (the key and the value): false for anything else.
bool KeyAndText(Bytes record, std::string& key, std::string& text) {
  uint64_t headerSize = 0, keyType = 0, valueType = 0;
  size_t at = Varint(record, 0, headerSize);
  if (at == 0 || headerSize > record.size()) return false;
  size_t used = Varint(record, at, keyType);
  if (used == 0) return false;
  at += used;
  used = Varint(record, at, valueType);
  if (used == 0 || at + used != headerSize) return false;
  if (keyType < 13 || keyType % 2 == 0 || valueType < 13 || valueType % 2 == 0) return false;
  const uint64_t keyLength = (keyType - 13) / 2, valueLength = (valueType - 13) / 2;
  if (headerSize + keyLength + valueLength > record.size()) return false;
  key.assign(record.substr(headerSize, keyLength));
  text.assign(record.substr(headerSize + keyLength, valueLength));
  return true;
}

void ReadPage(const Pages& pages, uint32_t number, Bytes page, const std::vector<std::string>& keys,
              std::vector<std::string>& texts, std::set<std::string>& seen) {
  const size_t header = number == 1 ? 100 : 0;
  if (page.size() <= header + 8) return;
  const auto type = static_cast<uint8_t>(page[header]);
  if (type != kIndexInterior && type != kIndexLeaf) return;
  const uint32_t cells = Be16(page, header + 3);
  const size_t pointers = header + (type == kIndexInterior ? 12 : 8);
  // Where a payload spills onto overflow pages, for an index page.
  const int64_t usable = pages.usable;
  const int64_t maxLocal = (usable - 12) * 64 / 255 - 23;
  const int64_t minLocal = (usable - 12) * 32 / 255 - 23;
  for (uint32_t i = 0; i < cells; ++i) {
    const uint32_t offset = Be16(page, pointers + 2 * size_t{i});
    if (offset == 0 || offset >= page.size()) continue;
    size_t at = offset + (type == kIndexInterior ? 4 : 0);
    uint64_t size = 0;
    const size_t used = Varint(page, at, size);
    if (used == 0 || size == 0 || size > (64u << 20)) continue;
    at += used;
    int64_t local = static_cast<int64_t>(size);
    if (local > maxLocal) {
      const int64_t k = minLocal + (static_cast<int64_t>(size) - minLocal) % (usable - 4);
      local = k <= maxLocal ? k : minLocal;
    }
    if (local < 0 || at + static_cast<size_t>(local) > page.size()) continue;
    const Bytes inPage = page.substr(at, static_cast<size_t>(local));
    const uint32_t overflow = static_cast<uint64_t>(local) < size ? Be32(page, at + static_cast<size_t>(local)) : 0;
    std::string payload, key, text;
    if (!Payload(pages, inPage, overflow, size, payload) || !KeyAndText(payload, key, text)) continue;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    if (seen.insert(text).second) texts.push_back(std::move(text));
  }
}

}  // namespace

std::vector<std::string> TextsUnderKeys(std::string_view mainFile, std::string_view log,
                                        const std::vector<std::string>& keys) {
  const Pages pages = Collect(mainFile, log);
  if (pages.usable <= 480) return {};
  std::vector<std::string> texts;
  std::set<std::string> seen;
  for (const auto& [number, page] : pages.every) ReadPage(pages, number, page, keys, texts, seen);
  return texts;
}

}  // namespace sqlite_raw
