// The level designer: the draws, the road, the balance and the patterns along the road.
#include "app/difficulty/level_design.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/course_path.h"
#include "content/level_rules.h"

namespace {

// SplitMix64: the same sequence on every machine and library.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  float Between(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
  int Whole(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  bool Chance(float p) { return Unit() < p; }
  float Sign() { return Chance(0.5f) ? 1.0f : -1.0f; }
  template <size_t N>
  size_t Pick(const std::array<float, N>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    float at = static_cast<float>(Unit()) * total;
    for (size_t i = 0; i < N; ++i) {
      if (at < weights[i]) return i;
      at -= weights[i];
    }
    return N - 1;
  }

 private:
  uint64_t state_;
};

// To a whole number of steps, as the nearest float to the decimal (0.27, not 0.26999998), and
// never -0 (a file would say "-0").
float Round(float v, float step) {
  if (step >= 1) return std::round(v / step) * step + 0.0f;
  const double perUnit = std::round(1.0 / step);
  return static_cast<float>(std::round(static_cast<double>(v) * perUnit) / perUnit) + 0.0f;
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The patterns a theme picks from by its weights, then the walking pair (which follows the
// difficulty alone).
enum Pattern { kMoneyLine, kGates, kBlock, kSlalom, kWalker, kStander, kCasino, kPicked, kWalkerPair = kPicked };

const std::vector<LevelTheme> kThemes = {
    {"gate run", {2.5f, 3, 1, 0.3f, 0.6f, 0.3f, 0.3f}, 0, 2,
     {"#8C8F94", "#3F7D4E", "#9BD7F5", "#79C06A", "#7BE08A"}},
    {"roadblocks", {2, 1, 3, 2, 0.3f, 0.3f, 0.3f}, 0, 2,
     {"#918A84", "#A2472E", "#F6C99A", "#C9A36B", "#FF8A5B"}},
    {"crossing", {2, 1, 0.6f, 0.3f, 3, 1.5f, 0.3f}, 1, 3,
     {"#898C8E", "#2F5D62", "#9ADCE0", "#5FAE8B", "#5CC8D7"}},
    {"casino strip", {3, 1, 1, 0.3f, 0.5f, 0.3f, 3}, 0, 2,
     {"#7F7A86", "#5B2A6E", "#C7A8E8", "#8F7BB8", "#FFC94A"}},
    {"corners", {2, 1.5f, 1.5f, 0.8f, 1.2f, 0.8f, 0.8f}, 3, 4,
     {"#8D8D8D", "#3D6E9E", "#8ED0F8", "#6FBF73", "#FFD166"}},
    {"rush", {1.5f, 1, 1.5f, 1.2f, 1.5f, 1, 1}, 1, 3,
     {"#8E8D8A", "#B08D1A", "#FBE7A1", "#C7B46B", "#FFD700"}},
};

const char* const kAdjectives[] = {"Golden", "Lucky", "Silver", "Rapid", "Neon", "Velvet", "Crimson", "Copper",
                                   "Shady", "Sunny", "Midnight", "Royal", "Windy", "Hidden", "Grand", "Little"};
const char* const kNouns[] = {"Avenue", "Alley", "Boulevard", "Crossing", "Lane", "Market", "Parade", "Plaza",
                              "Quarter", "Row", "Square", "Street", "Strip", "Terrace", "Walk", "Way"};

// Names by number: consecutive numbers take different names (the index steps through all 256
// pairs before one comes back), and a name the folder already has is passed over.
std::string NameFor(int number, uint64_t seed, const std::set<std::string>& taken) {
  const uint64_t start = static_cast<uint64_t>(number) * 97 + seed % 256;
  for (uint64_t k = 0; k < 256; ++k) {
    const uint64_t i = (start + k * 97) % 256;
    const std::string name = std::string(kAdjectives[i / 16]) + " " + kNouns[i % 16];
    if (!taken.count(name)) return name;
  }
  return "Level " + std::to_string(number);
}

Color FromHex(const char* text) {
  Color c;
  Color::FromHex(text, c);
  return c;
}

// The road: its length (30 to 60 s of running), cut into pieces at the turns.
void LayRoad(LevelData& level, Draws& draws, const DesignBrief& brief, const LevelTheme& theme) {
  const float grown = 200 + 60 * std::tanh(static_cast<float>(brief.number - 16) / 30.0f);
  float length = grown + 40 * (brief.difficulty - 0.5f) + draws.Between(-25, 25) - (brief.rest ? 35.0f : 0.0f);
  length = Round(std::clamp(length, 165.0f, 290.0f), 5);
  const int turns = brief.rest ? std::min(theme.minTurns, 1) : draws.Whole(theme.minTurns, theme.maxTurns);
  // Cut points at least 40 apart and from both ends.
  std::vector<float> cuts;
  for (int t = 0; t < turns; ++t) {
    for (int tries = 0; tries < 20; ++tries) {
      const float at = Round(draws.Between(40, length - 40), 5);
      const bool apart = std::all_of(cuts.begin(), cuts.end(), [at](float c) { return std::fabs(c - at) >= 40; });
      if (apart) {
        cuts.push_back(at);
        break;
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  // The road never turns back on itself: after a turn to one side the next one turns back, so
  // that it always heads onwards and no piece can run into another.
  float from = 0;
  int heading = 0;  // quarter turns to the right of the start's direction: -1, 0 or 1
  level.pieces.clear();
  for (size_t i = 0; i <= cuts.size(); ++i) {
    const float to = i < cuts.size() ? cuts[i] : length;
    TurnSide turn = TurnSide::None;
    if (i > 0) {
      const bool right = heading == 0 ? draws.Chance(0.5f) : heading < 0;
      turn = right ? TurnSide::Right : TurnSide::Left;
      heading += right ? 1 : -1;
    }
    level.pieces.push_back(RoadPiece{to - from, turn});
    from = to;
  }
}

// The balance values at a harshness `h`: each one's draw is the same at any harshness, and each
// value moves towards harder as `h` grows (never back), so that fewer players pass.
void SetBalance(LevelData& level, Draws& draws, float h) {
  auto jitter = [&draws](float v, float step) { return Round(v + draws.Between(-1, 1) * step, step); };
  LevelBalance& b = level.balance;
  b.gateAddVal = jitter(Lerp(0.18f, 0.13f, h), 0.01f);
  b.enemyMinusVal = -jitter(Lerp(0.16f, 0.26f, h), 0.01f);
  b.obstacleMinusVal = -jitter(Lerp(0.12f, 0.2f, h), 0.01f);
  b.gateMinusVal = -jitter(Lerp(0.15f, 0.25f, h), 0.01f);
  level.startMoney = jitter(Lerp(0.3f, 0.22f, h), 0.01f);
}

// What a money item adds, so that all the money of the level together is worth about the same at
// a difficulty however many items the patterns brought: how many hits a player can take, and so
// how many pass, follows the money as much as the hazards.
void SetMoneyValue(LevelData& level, Draws& draws, float h) {
  int items = 0;
  for (const LevelObject& o : level.objects) items += o.kind == LevelObjectKind::Money ? o.count : 0;
  // Never below about what the sparest hand-made level holds: a stingier level is harder only by
  // leaving the players who pass it broke, and the wealth status is their reward.
  const float worth = Lerp(1.6f, 1.0f, h) + draws.Between(-0.05f, 0.05f);
  level.balance.moneyAddVal = Round(std::clamp(worth / static_cast<float>(std::max(items, 1)), 0.02f, 0.1f), 0.005f);
}

// The objects the patterns are made of.
LevelObject Object(LevelObjectKind kind, float distance, float offset = 0) {
  LevelObject o;
  o.kind = kind;
  o.distance = distance;
  o.offset = offset;
  return o;
}
LevelObject MoneyRow(float distance, float offset, int count) {
  LevelObject o = Object(LevelObjectKind::Money, distance, offset);
  o.count = count;
  o.step = 2;
  return o;
}
LevelObject Across(LevelObjectKind kind, float distance, float offset, float width) {
  LevelObject o = Object(kind, distance, offset);
  o.width = width;
  return o;
}

// Lays the patterns along the road, each in a stretch of its own clear of the turns. The share
// of hazards among the patterns follows the difficulty pattern by pattern (error diffusion). How
// hard the level is for the simulated players comes mostly from bare hazards (without money
// showing the way past them) and walking pairs, and these are laid against a budget of hardness:
// each has a weight, about what it takes off the log of the pass rate, and the weights laid so
// far keep up with the budget's share of the road passed. So two seeds of the same difficulty
// differ in their layout far more than in how hard they are.
class CourseLayer {
 public:
  CourseLayer(LevelData& level, Draws& draws, float difficulty, const LevelTheme& theme)
      : level_(level), draws_(draws), d_(difficulty), theme_(theme), half_(level.HalfWidth()) {
    const CoursePath path(level);
    const float clear = TurnClearance(level) + 1;
    for (const CourseCorner& c : path.corners()) corners_.push_back({c.distance - clear, c.distance + clear});
    length_ = path.length();
    hazardShare_ = Lerp(0.4f, 0.8f, d_);
    hazardSum_ = draws_.Between(0, 1);  // part of the way, so that the first patterns differ by seed
    budget_ = kBudgetAtHardest * d_ * d_;
  }

  void Lay() {
    float at = 14;
    int sinceLosing = 0;
    while (true) {
      Pattern p = Next(sinceLosing);
      bool bare = false;
      if (IsHazard(p)) {
        // Harder forms while the budget allows them by the end of this stretch.
        const float allowed = budget_ * std::min(1.0f, (at + Length(p, true)) / (length_ - 14));
        if (p == kWalker && d_ >= 0.45f && spent_ + Weight(kWalkerPair, true) <= allowed) p = kWalkerPair;
        bare = spent_ + Weight(p, true) <= allowed + Weight(p, true) / 2;
      }
      const float need = Length(p, bare);
      at = ClearOfTurns(at, need);
      if (at + need > length_ - 14) break;
      Place(p, at, bare);
      spent_ += Weight(p, bare);
      sinceLosing = CanLoseOn(p) ? 0 : sinceLosing + 1;
      at += need + Gap();
    }
    LevelObject rays = Object(LevelObjectKind::Rays, Round(length_ - 9, 0.5f));
    rays.height = 4;
    Add(rays);
    Add(Object(LevelObjectKind::Finish, length_ - 3));
  }

 private:
  // The hardness of the hardest design, in the budget's units (-log of the pass rate).
  static constexpr float kBudgetAtHardest = 1.8f;

  static bool IsHazard(Pattern p) { return p != kMoneyLine && p != kGates; }
  // A casino drains money but never loses the level.
  static bool CanLoseOn(Pattern p) { return IsHazard(p) && p != kCasino; }

  // About what a pattern takes off the log of the shipped population's first-attempt pass rate
  // (measured on levels of one pattern repeated; a walking enemy is the harder the narrower the
  // road).
  float Weight(Pattern p, bool bare) const {
    if (!IsHazard(p)) return 0.003f;
    if (!bare) return 0.004f;
    const float narrow = 3.0f / half_;
    switch (p) {
      case kWalker: return 0.16f * narrow;
      case kWalkerPair: return 0.4f * narrow;
      case kSlalom: return 0.3f;
      case kBlock: return 0.005f + 0.07f * (BlockShare() - 0.85f);
      case kStander: return 0.02f;
      case kCasino: return 0.03f;  // it never loses the level, but it drains the meter
      default: return 0.005f;
    }
  }
  float BlockShare() const { return Lerp(0.85f, 1.15f, d_); }

  Pattern Next(int sinceLosing) {
    // After two patterns that cannot lose the level comes one that can.
    const bool forced = sinceLosing >= 2;
    hazardSum_ += hazardShare_;
    const bool hazard = hazardSum_ >= 1 || forced;
    if (hazardSum_ >= 1) hazardSum_ -= 1;
    std::array<float, kPicked> w{};
    for (int i = 0; i < kPicked; ++i) {
      const Pattern p = static_cast<Pattern>(i);
      const bool fits = forced ? CanLoseOn(p) : IsHazard(p) == hazard;
      w[static_cast<size_t>(i)] = fits ? theme_.weights[i] : 0;
    }
    return static_cast<Pattern>(draws_.Pick(w));
  }

  float Length(Pattern p, bool bare) const {
    switch (p) {
      case kMoneyLine: return 9;
      case kGates: return 9;
      case kBlock: return 6;
      case kSlalom: return SlalomGap() + 5;
      case kWalker: return bare ? 2 : 15;
      case kWalkerPair: return 8;
      case kStander: return 5;
      case kCasino: return 6;
      default: return 6;
    }
  }
  float SlalomGap() const { return Round(Lerp(11, 8, d_), 0.5f); }
  float Gap() { return Round(std::max(4.0f, Lerp(13, 5, d_) + draws_.Between(-2, 2)), 0.5f); }

  float ClearOfTurns(float at, float need) const {
    for (const auto& [from, to] : corners_) {
      if (at < to && at + need > from) at = std::ceil(to * 2) / 2;
    }
    return at;
  }

  void Add(LevelObject o) { level_.objects.push_back(o); }
  float Lane() const { return Round(half_ / 2, 0.1f); }

  // One side of the road blocked from the wall in; with a lure, money along the free side.
  void Block(float at, float side, float share, bool lure) {
    const float w = Round(half_ * share, 0.1f);
    Add(Across(LevelObjectKind::Obstacle, at, Round(side * (half_ - w / 2), 0.05f), w));
    if (lure && 2 * half_ - w >= 1.6f) Add(MoneyRow(at - 2, Round(-side * w / 2, 0.1f), 3));
  }

  void Walker(float at, float side) {
    const float reach = Round(half_ - 0.6f, 0.1f);
    LevelObject enemy = Object(LevelObjectKind::Enemy, at, side * reach);
    enemy.patrolTo = -side * reach;
    Add(enemy);
  }

  void Place(Pattern p, float at, bool bare) {
    const float side = draws_.Sign();
    switch (p) {
      case kMoneyLine: Add(MoneyRow(at, draws_.Chance(0.34f) ? 0.0f : side * Lane(), draws_.Whole(3, 5))); break;
      case kGates: {
        LevelObject gates = Object(LevelObjectKind::Gates, at);
        gates.green = side < 0 ? Side::Left : Side::Right;
        Add(gates);
        Add(MoneyRow(at + 4, side * Lane(), 3));
        break;
      }
      case kBlock: Block(at + 2, side, BlockShare(), !bare); break;
      case kSlalom:
        Block(at + 2, side, 0.9f, !bare);
        Block(at + 2 + SlalomGap(), -side, 0.9f, !bare);
        break;
      case kWalker:
        if (bare) {
          Walker(at + 1, side);
        } else {
          // Money leads up to it and on past it.
          Add(MoneyRow(at, 0, 3));
          Walker(at + 7, side);
          Add(MoneyRow(at + 10, -side * Lane(), 3));
        }
        break;
      case kWalkerPair:
        Walker(at + 1, side);
        Walker(at + 7, -side);
        break;
      case kStander:
        if (bare) {
          Add(Object(LevelObjectKind::Enemy, at + 1, Round(draws_.Between(-1, 1) * Lane(), 0.1f)));
        } else {
          Add(Object(LevelObjectKind::Enemy, at + 1, side * Lane()));
          Add(MoneyRow(at, -side * Lane(), 3));
        }
        break;
      case kCasino: {
        const float w = Round(std::min(2.4f, half_ * 0.8f), 0.1f);
        Add(Across(LevelObjectKind::Casino, at + 2, Round(side * (half_ - w / 2), 0.05f), w));
        if (!bare) Add(MoneyRow(at, Round(-side * Lane(), 0.1f), 3));
        break;
      }
      default: break;
    }
  }

  LevelData& level_;
  Draws& draws_;
  float d_;
  const LevelTheme& theme_;
  float half_;
  float length_ = 0;
  float hazardShare_, hazardSum_;
  float budget_, spent_ = 0;
  std::vector<std::pair<float, float>> corners_;
};

}  // namespace

const std::vector<LevelTheme>& LevelThemes() { return kThemes; }

const LevelTheme& ThemeOf(int number) {
  const int n = static_cast<int>(kThemes.size());
  return kThemes[static_cast<size_t>(((number - 17) % n + n) % n)];
}

LevelData DesignLevel(const DesignBrief& brief) {
  Draws draws(brief.seed ^ (0x5DEECE66Dull * static_cast<uint64_t>(brief.number)));
  const LevelTheme& theme = ThemeOf(brief.number);
  const float d = std::clamp(brief.difficulty, 0.0f, 1.0f);
  LevelData level;
  level.name = NameFor(brief.number, brief.nameSeed, brief.takenNames);
  level.colors = {FromHex(theme.colors[0]), FromHex(theme.colors[1]), FromHex(theme.colors[2]), FromHex(theme.colors[3]),
                  FromHex(theme.colors[4])};
  level.width = std::clamp(Round(Lerp(7, 5, d) + draws.Between(-0.3f, 0.3f), 0.5f), 5.0f, 7.0f);
  // The balance takes as many draws whatever its harshness, so that the course after it is the same.
  const float harshness = brief.harshness < 0 ? d : std::min(brief.harshness, 1.0f);
  SetBalance(level, draws, harshness);
  LayRoad(level, draws, brief, theme);
  CourseLayer(level, draws, d, theme).Lay();
  SetMoneyValue(level, draws, harshness);
  return level;
}
