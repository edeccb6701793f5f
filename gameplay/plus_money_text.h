// PlusMoneyText: the floating "+N $" above the runner on money and good gates. A pop is a scale
// punch of one second, then a rise of one unit with a fade over about one second, then the
// text hides itself. Money adds 2 to the number while the text is still up (4, 6, 8 ...), a
// good gate always shows 20; once the text has hidden the count starts again at 2. A second
// copy in red pops the "-N $" that a hazard costs (PlayCost), the same way.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/ui/text_label.h"

class PlusMoneyText : public Component {
 public:
  Vec3 endScale{1, 1, 1};     // punch vector of the pop; upper bound of the start scale
  Vec3 startPos{};            // local position at which every pop starts
  Ref<TextLabel> text;        // the label that shows the money text
  Curve curve;                // progress of the rise and the fade over 0..1
  Color startCol = Color::White();
  Color fadeCol = Color::Clear();
  RoutineHandle popRoutine;   // the running pop; empty while idle
  int32_t multiply = 0;       // the number shown

  // Pops the text: `gate` for a good gate, otherwise money.
  void Play(bool gate);
  // Pops "-N $" for a hazard that cost `amount`; the count of Play is left alone.
  void PlayCost(int32_t amount);

  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "PlusMoneyText"; }

 private:
  void PopText(std::string shown);
  Routine Pop();
  Routine Rise();
};
