// GL error checks: after every call in debug builds, once per frame in every build.
#pragma once

namespace render {

// Reads and logs every pending GL error, naming `where`; true when there was none.
bool DrainGlErrors(const char* where);
// Total GL errors seen since start (the smoke test expects none).
int GlErrorCount();
// Debug builds: has the driver report every error as it happens, with its own message, where
// the context supports debug output. Does nothing in other builds.
void EnableGlDebugOutput();

}  // namespace render

#if defined(CASHLANE_GL_CHECKS)
#define GL_CHECK(where) ::render::DrainGlErrors(where)
#else
#define GL_CHECK(where) ((void)0)
#endif
