// The page status on the desktop: there is no page.
#include "app/page_status.h"

void AttachPageStatus(FrameStats&, KeyValueStore&, std::function<bool()>) {}
void NoteFirstFrame() {}
