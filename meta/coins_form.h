// CoinsForm: the coin counter. Bound to the stored coin balance when the game controller
// announces that start-up is complete (if the counter is enabled by then), it shows the balance
// and follows every later change in the same frame. A destroyed counter stops listening.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

class CoinsForm : public Component {
 public:
  Ref<TextLabel> coinsCount;  // the label that shows the count

  // Binds the label to the stored coins and shows the current value.
  void Init();
  // The label shows `count` in plain decimal digits.
  void SetConsCount(int32_t count);

  void OnEnabled() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "CoinsForm"; }
};
