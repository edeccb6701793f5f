// The save component: loading at creation, throttled writes, and the keys that keep a player's
// progress safe from an unreadable text.
#include "save/save_load_system.h"

#include <ctime>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

SaveLoadSystem* SaveLoadSystem::Instance = nullptr;

void stored_value_detail::RequestSave() {
  if (SaveLoadSystem::Instance) SaveLoadSystem::Instance->Save();
}

namespace {

// The wall-clock time in UTC, for the names of set-aside keys: 20250131T174502Z.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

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
  if (report.empty()) return std::make_unique<SaveLoadData>();  // nothing stored: a first launch

  std::string previousReport;
  auto data = ReadKey(PreviousKey, previousReport);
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
  const std::string text = store->GetTextOr(key, "");
  if (text.empty()) return nullptr;
  auto data = std::make_unique<SaveLoadData>();
  std::string problem;
  if (!ReadSaveText(text, *data, problem)) {
    report = "the save under \"" + std::string(key) + "\" cannot be read (" + problem + ")" + SetAside(key, text);
    return nullptr;
  }
  lastText_ = text;
  return data;
}

std::string SaveLoadSystem::SetAside(std::string_view key, const std::string& text) {
  // The same unreadable text found again at a later launch is kept once, not once per launch.
  const std::string prefix = std::string(key) + std::string(UnreadableInfix);
  for (const std::string& existing : store->Keys()) {
    if (existing.compare(0, prefix.size(), prefix) == 0 && store->GetTextOr(existing, "") == text) {
      return ", its text is kept under \"" + existing + "\"";
    }
  }
  const std::string base = prefix + UtcStamp();
  std::string name = base;
  for (int n = 2; store->HasKey(name); ++n) name = base + "-" + std::to_string(n);
  if (!store->SetText(name, text)) return ", and setting it aside under \"" + name + "\" failed";
  return ", its text is kept under \"" + name + "\"";
}

bool SaveLoadSystem::WriteDocument() {
  if (!store || !data_) return false;
  std::string text = SaveText(*data_);
  std::vector<std::pair<std::string, std::string>> entries;
  entries.emplace_back(std::string(DataKey), text);
  if (!lastText_.empty()) entries.emplace_back(std::string(PreviousKey), lastText_);
  if (!store->SetTexts(entries)) return false;  // the store has logged why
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
