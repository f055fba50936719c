/*
 * Answers which stock icon stands for an old symbol type code by inverting a table kept in icon
 * order. The inverse map is built once and then only read.
 */
#include "LegacyIcons.h"

#include <array>
#include <map>

namespace legacy_icon {

namespace {

// The old symbol type code of stock icon index 0..99.
constexpr std::array<int, 100> kSymbolOfStockIcon = {
    50,  66,  100, 51,  72,  58,  101, 102, 59,  103,  // 0..9
    53,  55,  54,  104, 105, 106, 107, 108, 109, 110,  // 10..19
    111, 112, 56,  57,  68,  113, 114, 115, 65,  52,   // 20..29
    116, 64,  117, 118, 119, 120, 121, 122, 123, 124,  // 30..39
    41,  125, 48,  126, 63,  127, 80,  78,  47,  128,  // 40..49
    82,  46,  70,  73,  129, 130, 62,  86,  60,  84,   // 50..59
    131, 132, 133, 134, 135, 67,  61,  79,  83,  136,  // 60..69
    137, 85,  138, 139, 140, 141, 142, 45,  143, 144,  // 70..79
    145, 90,  146, 147, 148, 149, 150, 151, 152, 89,   // 80..89
    44,  43,  42,  41,  40,  39,  38,  37,  36,  153,  // 90..99
};

std::map<int, int> MakeIconOfSymbol()
{
    std::map<int, int> icons;
    for (int index = 0; index < static_cast<int>(kSymbolOfStockIcon.size()); ++index) {
        // emplace does nothing when the key exists: code 41 stands at indexes 40 and 93, so it
        // maps to 40, and 93 is never returned.
        icons.emplace(kSymbolOfStockIcon[index], index);  // the first index of a code stays
    }
    return icons;
}

}  // namespace

std::optional<int> StockIconOfSymbol(int symbolType)
{
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static std::map<int, int> const icons = MakeIconOfSymbol();
    auto const found = icons.find(symbolType);
    if (found == icons.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace legacy_icon
