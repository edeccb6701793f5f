// Dressing the character in the selected skin.
#include "meta/wear_skin.h"

#include "save/sls.h"

namespace WearSkin {

Event<int32_t>& OnApply() {
  static Event<int32_t> event;
  return event;
}

void Apply() {
  SaveLoadData* data = SLS::Data();
  if (data) OnApply().Raise(data->Game.CurSkinId.Value());
}

}  // namespace WearSkin
