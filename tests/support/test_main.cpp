#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

/// The window system unloads its graphics driver when the display closes, and the leak
/// checker cannot then name the driver's own caches, which it keeps until exit. Keeping
/// the driver loaded lets the suppressions in tests/sanitize/lsan.supp name them.
void KeepGraphicsDriversLoaded() {
    for (const char* library : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libGL.so.1", "libEGL.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        ::dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

}  // namespace
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    KeepGraphicsDriversLoaded();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
