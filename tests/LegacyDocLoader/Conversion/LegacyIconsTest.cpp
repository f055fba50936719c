/*
 * Checks that a symbol number becomes its stock icon index, and that numbers without an icon, zero
 * and negatives included, give no value rather than icon 0.
 */
#include "LegacyIcons.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

TEST(SymbolIconConversion, SymbolsBecomeStockIcons)
{
    struct {
        int symbol;
        std::optional<int> icon;
    } const cases[] = {
        {50, 0},
        {41, 40},  // also at 93: the first stays
        {153, 99},
        {36, 98},
        {23, std::nullopt},
        {0, std::nullopt},
        {-1, std::nullopt},
    };
    for (auto const& item : cases) {
        EXPECT_EQ(legacy_icon::StockIconOfSymbol(item.symbol), item.icon) << item.symbol;
    }
}

}  // namespace
