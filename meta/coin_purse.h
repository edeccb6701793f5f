// The level reward and the changes of the stored coin balance. Amounts are worked out in 64
// bits and the balance stays inside the stored 32-bit range, so a very high level number or a
// long run of rewards never wraps the balance into a negative one.
#pragma once

#include <cstdint>

namespace CoinPurse {

// 100 + 10 x L coins for the stored level value L.
int64_t LevelReward(int32_t level);
// The reward for the stored level value now; 100 without a save document.
int64_t CurrentLevelReward();
// Adds `amount` (negative: takes it) to the stored coins, held to the 32-bit range.
void Add(int64_t amount);
// The stored coins; 0 without a save document.
int32_t Balance();

}  // namespace CoinPurse
