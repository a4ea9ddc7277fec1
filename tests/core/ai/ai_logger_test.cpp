// The AI log: entries in the order written, one line each, and nothing after a clear.

#include <gtest/gtest.h>

#include "core/ai/ai_logger.h"

namespace varnholt::kestrane::core {
namespace {

TEST(AILoggerTest, KeepsEntriesInOrderOneLineEachUntilCleared) {
    AILogger log;
    EXPECT_EQ(log.ToString(), "");
    log.AddEntry("Decision Node: Enemy near?");
    log.AddEntry("Action Node: Attack");
    EXPECT_EQ(log.ToString(), "Decision Node: Enemy near?\nAction Node: Attack\n");
    log.Clear();
    EXPECT_EQ(log.ToString(), "");

    AILoggingHelper running;
    running.AddEntry("first");
    running.AddEntry("second");
    EXPECT_EQ(running.ToString(), "first\nsecond\n");
}

}  // namespace
}  // namespace varnholt::kestrane::core
