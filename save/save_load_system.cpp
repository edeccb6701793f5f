// The save component: loading at creation, throttled writes, and the keys that keep a player's
// progress safe from an unreadable text.
#include "save/save_load_system.h"

#include "platform/core/date_time.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

SaveLoadSystem* SaveLoadSystem::Instance = nullptr;

void stored_value_detail::RequestSave() {
  if (SaveLoadSystem::Instance) SaveLoadSystem::Instance->Save();
}

void SaveLoadSystem::OnCreated() {
  if (!Instance) Instance = this;
  // Reading fills the values directly, so nothing is written and no quiet period starts.
  data_ = Load();
  object().engine().KeepAcrossLoads(object());
}

void SaveLoadSystem::OnDestroyed() {
  // A request still waiting for the end of its quiet period would be lost with the component.
  if (needSave && data_) {
    needSave = false;
    WriteDocument();
  }
  if (Instance == this) Instance = nullptr;
}

std::unique_ptr<SaveLoadData> SaveLoadSystem::Load() {
  if (!store) {
    Log::Error("SaveLoadSystem has no key-value store: playing with a fresh save that is not kept", Describe());
    return std::make_unique<SaveLoadData>();
  }
  std::string report;
  if (auto data = ReadKey(DataKey, report)) return data;
  const bool dataAbsent = report.empty();

  std::string previousReport;
  auto data = ReadKey(PreviousKey, previousReport);
  if (dataAbsent && !data && previousReport.empty()) return std::make_unique<SaveLoadData>();  // a first launch
  if (dataAbsent) report = "there is no save under \"" + std::string(DataKey) + "\", only an earlier one";
  if (data) {
    report += "; started from the previous save";
  } else {
    if (!previousReport.empty()) report += "; " + previousReport;
    report += "; started from a fresh save";
    data = std::make_unique<SaveLoadData>();
  }
  Log::Warning("SaveLoadSystem: " + report, Describe());
  return data;
}

std::unique_ptr<SaveLoadData> SaveLoadSystem::ReadKey(std::string_view key, std::string& report) {
  const std::string what = "the save under \"" + std::string(key) + "\"";
  StoredEntry entry = store->Read(key);
  switch (entry.kind) {
    case StoredEntry::Kind::Absent:
      return nullptr;
    case StoredEntry::Kind::Unreadable:
      // A read error is not a first launch: what is stored may still be there for a later launch.
      report = what + " cannot be read from the store (" + entry.problem + ")";
      return nullptr;
    case StoredEntry::Kind::Integer:
      report = what + " is an integer, not a save text" + SetAside(key, std::to_string(entry.integer), UnreadableInfix);
      return nullptr;
    case StoredEntry::Kind::Other:
      report = what + " is " + entry.problem + ", not a save text" + SetAside(key, entry.text, UnreadableInfix);
      return nullptr;
    case StoredEntry::Kind::Text:
      break;
  }
  if (entry.text.empty()) {
    report = what + " is an empty text";
    return nullptr;
  }
  auto data = std::make_unique<SaveLoadData>();
  std::string problem;
  std::vector<std::string> defaulted;
  std::vector<std::string> gaps;
  if (!ReadSaveText(entry.text, *data, problem, &defaulted, &gaps)) {
    report = what + " cannot be read (" + problem + ")" + SetAside(key, entry.text, UnreadableInfix);
    return nullptr;
  }
  if (!defaulted.empty() || !gaps.empty()) {
    // The next write would lose what the reader could not use, or a value under a key it did not
    // know (a changed byte turns "Coins" into "Coin5"): the text is kept aside before it.
    std::vector<std::string> found = defaulted;
    found.insert(found.end(), gaps.begin(), gaps.end());
    std::string fields;
    for (size_t i = 0; i < found.size() && i < 5; ++i) fields += (i ? ", " : "") + found[i];
    if (found.size() > 5) fields += ", ... (" + std::to_string(found.size()) + " in all)";
    Log::Warning("SaveLoadSystem: " + what + " has keys or values this version cannot use (" + Log::OneLine(fields) +
                     "); they start at their defaults, and the text is kept aside at the first write",
                 Describe());
    keepKey_ = std::string(key);
    keepText_ = entry.text;
  }
  lastText_ = std::move(entry.text);
  return data;
}

std::string SaveLoadSystem::AsideName(std::string_view key, const std::string& text, std::string_view infix,
                                      bool& present) {
  // The same text found again at a later launch is kept once, not once per launch.
  const std::string prefix = std::string(key) + std::string(infix);
  present = false;
  const auto keys = store->ListKeys();
  for (const std::string& existing : keys ? *keys : std::vector<std::string>{}) {
    if (existing.compare(0, prefix.size(), prefix) != 0) continue;
    const StoredEntry kept = store->Read(existing);
    if (kept.kind == StoredEntry::Kind::Text && kept.text == text) {
      present = true;
      return existing;
    }
  }
  const std::string base = prefix + UtcStamp();
  std::string name = base;
  for (int n = 2; store->HasKey(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string SaveLoadSystem::SetAside(std::string_view key, const std::string& text, std::string_view infix) {
  bool present = false;
  const std::string name = AsideName(key, text, infix, present);
  if (!present && !store->SetText(name, text)) return ", and setting it aside under \"" + name + "\" failed";
  return ", its text is kept under \"" + name + "\"";
}

bool SaveLoadSystem::WriteDocument() {
  if (!store || !data_) return false;
  std::string text = SaveText(*data_);
  std::vector<std::pair<std::string, std::string>> entries;
  entries.emplace_back(std::string(DataKey), text);
  if (!lastText_.empty()) entries.emplace_back(std::string(PreviousKey), lastText_);
  std::string keptUnder;
  if (!keepText_.empty()) {
    bool present = false;
    keptUnder = AsideName(keepKey_, keepText_, DefaultedInfix, present);
    if (!present) entries.emplace_back(keptUnder, keepText_);
  }
  if (!store->SetTexts(entries)) return false;  // the store has logged why
  if (!keepText_.empty()) {
    Log::Info("SaveLoadSystem: the save text as it was found is kept under \"" + keptUnder + "\"", Describe());
    keepText_.clear();
    keepKey_.clear();
  }
  lastText_ = std::move(text);
  return true;
}

void SaveLoadSystem::Save() {
  if (delay > 0) {
    needSave = true;
    return;
  }
  SaveData();
}

void SaveLoadSystem::SaveData() {
  if (!data_) return;
  const bool written = WriteDocument();
  needSave = false;
  StartRoutine(SaveTimer());
  // A write the store refused is tried again when the quiet period ends (or when the component
  // goes), so a failing disk does not silently drop the change.
  if (!written && saveDelay > 0) needSave = true;
}

Routine SaveLoadSystem::SaveTimer() {
  delay = saveDelay;
  while (delay > 0) {
    co_await NextFrame();
    delay -= Time::Delta();
  }
  delay = 0;
  if (needSave) SaveData();
}
