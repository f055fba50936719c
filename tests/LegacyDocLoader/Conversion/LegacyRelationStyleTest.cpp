/*
 * Checks that relation end kinds 10 and 24 become shapes 4 and 5, while the other tested values,
 * negative ones included, pass unchanged.
 */
#include "LegacyRelationStyle.h"

#include <gtest/gtest.h>

namespace {

TEST(RelationStyleConversion, TwoEndKindsAreRenumbered)
{
    struct {
        signed char kind;
        int shape;
    } const cases[] = {{10, 4}, {24, 5}, {0, 0}, {4, 4}, {5, 5}, {-1, -1}, {-128, -128}};
    for (auto const& item : cases) {
        EXPECT_EQ(legacy_relation::ConvertRelationConnStyle(item.kind), item.shape) << int(item.kind);
    }
}

}  // namespace
