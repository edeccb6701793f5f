// FileSync on the desktop: the file system is the lasting storage, so a commit is all it takes.
#include "platform/store/file_sync.h"

void FileSync::Committed(const std::string&) {}
