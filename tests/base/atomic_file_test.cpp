#include "base/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace {

// What a crash left behind goes; a write under way in another process keeps its file.
TEST(AtomicFile, CleaningUpRemovesOnlyTheTemporariesOfDeadWriters) {
    testing_support::TempFolder folder;
    const std::filesystem::path target = folder / "profile.data";
    const std::filesystem::path dead = folder / ".profile.data.AbC123";
    const std::filesystem::path alive = folder / ".profile.data.XyZ789";
    const std::filesystem::path other = folder / ".other.data.AbC123";
    for (const auto& path : {dead, alive, other})
        std::ofstream(path) << "partial";
    const int writer = ::open(alive.c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    base::RemoveLeftoverTemporaries(target);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));
    EXPECT_TRUE(std::filesystem::exists(other));
    ::close(writer);

    // Writing still works beside the leftovers, and leaves none of its own.
    ASSERT_FALSE(base::WriteFileAtomically(target, "whole"));
    EXPECT_EQ(base::ReadFile(target), "whole");
    base::RemoveLeftoverTemporaries(target);
    EXPECT_FALSE(std::filesystem::exists(alive));
}

}  // namespace
