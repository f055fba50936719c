/*
 * Pins the framework's long types at four bytes.
 */
#include "QKTypes.h"

#include <gtest/gtest.h>

TEST(QKTypes, FrameworkLongIsFourBytes)
{
    static_assert(sizeof(QKLong) == 4 && sizeof(QKULong) == 4);
    EXPECT_EQ(QK_INFINITE, 0xFFFFFFFFu);
}
