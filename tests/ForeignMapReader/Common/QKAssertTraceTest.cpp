/*
 * Checks that a holding condition writes nothing to standard output, that a trace returns the
 * number of characters printed, and that a failed assertion kills the process.
 */
#include "QKAssertTrace.h"

#include <gtest/gtest.h>

namespace {

TEST(QKAssertTrace, AHoldingConditionPassesSilently)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(QKAssert(true));
    QKAssertTraceA(true, "never %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(QKAssertTrace, TracesPrintAndCountWhatTheyWrote)
{
    testing::internal::CaptureStdout();
    // "page 3 of map" has 13 characters; the newline makes 14.
    EXPECT_EQ(QKTraceA("page %d of %s\n", 3, "map"), 14);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "page 3 of map\n");
}

TEST(QKAssertTraceDeathTest, AFailedAssertionPrintsAndAborts)
{
    EXPECT_DEATH(QKAssert(false), "");
    EXPECT_EXIT(QKAssertTraceA(false, "broken %s\n", "record"), testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
