// Skill profiles and the population file.
#include "app/skill_profile.h"

#include <algorithm>

#include "app/json_fields.h"
#include "app/pilot_random.h"

#ifndef CASHLANE_DIFFICULTY_DIR
#error "CASHLANE_DIFFICULTY_DIR must name content/difficulty of the source tree"
#endif

namespace {

// The profile's fields, as the file names them, with the values a file may give.
struct ProfileField {
  const char* name;
  double SkillProfile::*member;
  double lo, hi;
};
constexpr ProfileField kProfileFields[] = {
    {"reactionSeconds", &SkillProfile::reactionSeconds, 0, 2},
    {"lookAhead", &SkillProfile::lookAhead, 2, 40},
    {"sideSpeed", &SkillProfile::sideSpeed, 0.5, 15},
    {"steerGain", &SkillProfile::steerGain, 0.5, 30},
    {"aimTolerance", &SkillProfile::aimTolerance, 0, 2},
    {"aimWobble", &SkillProfile::aimWobble, 0, 2},
    {"speedNoise", &SkillProfile::speedNoise, 0, 1},
    {"overshootSeconds", &SkillProfile::overshootSeconds, 0, 2},
    {"driftPixels", &SkillProfile::driftPixels, 0, 20},
    {"lapsesPerMinute", &SkillProfile::lapsesPerMinute, 0, 60},
    {"lapseSeconds", &SkillProfile::lapseSeconds, 0, 5},
    {"greed", &SkillProfile::greed, 0, 0.95},
    {"clearance", &SkillProfile::clearance, 0, 1.5},
};

void ReadProfile(JsonFields& parent, const char* key, SkillProfile& profile, std::string& error) {
  const Json* object = parent.Object(key);
  if (!object) return;
  JsonFields fields(*object, parent.Inside(key), error);
  std::vector<std::string_view> names;
  for (const ProfileField& f : kProfileFields) {
    fields.Number(f.name, f.lo, f.hi, profile.*(f.member));
    names.push_back(f.name);
  }
  fields.OnlyThese(names);
}

Json ProfileJson(const SkillProfile& profile) {
  Json j = Json::object();
  for (const ProfileField& f : kProfileFields) j[f.name] = profile.*(f.member);
  return j;
}

}  // namespace

SkillProfile ProfileAt(const Population& population, double skill) {
  const double s = std::clamp(skill, 0.0, 1.0);
  SkillProfile p;
  for (const ProfileField& f : kProfileFields) {
    const double a = population.novice.*(f.member), b = population.expert.*(f.member);
    p.*(f.member) = a + (b - a) * s;
  }
  return p;
}

double PlayerSkill(const Population& population, uint64_t seed, uint64_t player) {
  PilotRandom random(SeedWith(SeedWith(seed, "player skill"), player));
  return std::clamp(population.skillMean + population.skillSpread * random.Gaussian(), 0.0, 1.0);
}

double AttemptSkill(const Population& population, double skill, int attempt) {
  return std::min(1.0, skill + population.learning * std::max(0, attempt - 1));
}

std::optional<Population> ReadPopulation(std::string_view text, const std::string& file, std::string& error) {
  error.clear();
  const std::optional<Json> j = ParseToolJson(text, file, error);
  if (!j) return std::nullopt;
  Population p;
  JsonFields top(*j, file + ": ", error);
  long long format = 0;
  top.Integer("format", 1, 1, format);
  top.Text("name", p.name);
  top.Text("note", p.note, false);
  if (const Json* skill = top.Object("skill")) {
    JsonFields s(*skill, top.Inside("skill"), error);
    s.Number("mean", 0, 1, p.skillMean);
    s.Number("spread", 0, 1, p.skillSpread);
    s.OnlyThese({"mean", "spread"});
  }
  ReadProfile(top, "novice", p.novice, error);
  ReadProfile(top, "expert", p.expert, error);
  top.Number("learning", 0, 1, p.learning);
  if (const Json* attempts = top.Object("attempts")) {
    JsonFields a(*attempts, top.Inside("attempts"), error);
    long long limit = 0;
    if (a.Integer("limit", 1, 100, limit)) p.attemptLimit = static_cast<int>(limit);
    a.Number("quitAfterFail", 0, 1, p.quitAfterFail);
    a.OnlyThese({"limit", "quitAfterFail"});
  }
  top.OnlyThese({"format", "name", "note", "skill", "novice", "expert", "learning", "attempts"});
  if (!error.empty()) return std::nullopt;
  return p;
}

std::optional<Population> ReadPopulationFile(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadToolFile(path, 1 << 20, error);
  if (!text) return std::nullopt;
  return ReadPopulation(*text, path, error);
}

std::string PopulationText(const Population& p) {
  Json j = Json::object();
  j["format"] = 1;
  j["name"] = p.name;
  if (!p.note.empty()) j["note"] = p.note;
  j["skill"] = {{"mean", p.skillMean}, {"spread", p.skillSpread}};
  j["novice"] = ProfileJson(p.novice);
  j["expert"] = ProfileJson(p.expert);
  j["learning"] = p.learning;
  j["attempts"] = {{"limit", p.attemptLimit}, {"quitAfterFail", p.quitAfterFail}};
  return j.dump(2) + "\n";
}

std::string DifficultyFolder() { return CASHLANE_DIFFICULTY_DIR; }

std::string DefaultPopulationFile() { return DifficultyFolder() + "/players.json"; }
