// The coin counter.
#include "meta/coins_form.h"

#include <string>

#include "game/game_c.h"
#include "save/sls.h"
#include "util/text_format.h"

// Each enabling before start-up is complete adds one more Init: extra ones set the same text.
void CoinsForm::OnEnabled() {
  if (GameC::Instance) GameC::Instance->OnInitComplite.Add(this, &CoinsForm::Init);
}

void CoinsForm::Init() {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  data->Game.Coins.OnValueChanged.Add(this, &CoinsForm::SetConsCount);
  SetConsCount(data->Game.Coins.Value());
}

void CoinsForm::SetConsCount(int32_t count) {
  if (TextLabel* label = coinsCount.Get()) label->text = Format0("{0}", std::to_string(count));
}

void CoinsForm::OnDestroyed() {
  if (GameC* game = GameC::Instance) {
    while (game->OnInitComplite.Remove(this, &CoinsForm::Init)) {
    }
  }
  if (SaveLoadData* data = SLS::Data()) {
    while (data->Game.Coins.OnValueChanged.Remove(this, &CoinsForm::SetConsCount)) {
    }
  }
}
