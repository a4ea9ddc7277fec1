#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/temp_folder.h"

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
    // Each test program keeps its saves, settings and downloads in a folder of its own, so
    // tests that run side by side never read each other's profile.
    const testing_support::TempFolder home;
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
