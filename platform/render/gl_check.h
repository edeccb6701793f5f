// GL error checks: after every call in debug builds, once per frame in every build.
#pragma once

namespace render {

// Reads and logs every pending GL error, naming `where`; true when there was none.
bool DrainGlErrors(const char* where);
// Total GL errors seen since start (the smoke test expects none).
int GlErrorCount();

}  // namespace render

#if defined(CASHLANE_GL_CHECKS)
#define GL_CHECK(where) ::render::DrainGlErrors(where)
#else
#define GL_CHECK(where) ((void)0)
#endif
