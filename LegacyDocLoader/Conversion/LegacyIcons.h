#pragma once
// The symbols of older documents as the application's stock icons: each
// stock icon index 0..99 has the old symbol type code it was drawn as.

#include <optional>

namespace legacy_icon {

// The stock icon of an old symbol's type code, the lowest index where a
// code stands twice; none for codes without an icon.
std::optional<int> StockIconOfSymbol(int symbolType);

}  // namespace legacy_icon
