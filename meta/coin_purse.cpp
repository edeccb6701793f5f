// The level reward and coin balance changes.
#include "meta/coin_purse.h"

#include <algorithm>
#include <limits>

#include "save/sls.h"

namespace CoinPurse {

// Works out what a level pays (level 7 gives 100 + 70 = 170) and applies signed amounts to the
// coins in the save document.
int64_t LevelReward(int32_t level) { return 100 + 10 * static_cast<int64_t>(level); }

int64_t CurrentLevelReward() {
  SaveLoadData* data = SLS::Data();
  return LevelReward(data ? data->Game.Level.Value() : 0);
}

void Add(int64_t amount) {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  const int64_t sum = static_cast<int64_t>(data->Game.Coins.Value()) + amount;
  // The 64-bit sum is clamped before it is narrowed: 2147483600 + 100 is stored as 2147483647.
  data->Game.Coins.SetValue(static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

int32_t Balance() {
  SaveLoadData* data = SLS::Data();
  return data ? data->Game.Coins.Value() : 0;
}

}  // namespace CoinPurse
