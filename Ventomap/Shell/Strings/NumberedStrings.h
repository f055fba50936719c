#pragma once
// The texts registered under fixed numbers: arrow, fill, shape, line and
// callout names (6 to 86) and the names of the 100 marker symbols (450 plus
// the symbol's number).

class IQKStringManager;

constexpr int kFirstSymbolNameString = 450;
constexpr int kSymbolCount = 100;

void RegisterNumberedStrings(IQKStringManager& strings);
