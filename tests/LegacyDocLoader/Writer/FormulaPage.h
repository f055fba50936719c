#pragma once
// The fixed page against which the formula tests, the benchmark and the
// fuzz target compile and evaluate formulas: a group (ID 1) placed at
// (1000, 500) holding a shape with a text and every kind of row (ID 2) and
// a shape without text (ID 3), a lone shape at the root (ID 4), and a
// second page. And the formula texts of the tests' tables, which seed the
// fuzz target.

#include <string>
#include <vector>

#include "LegacyDocWriter.h"

namespace legacy_writer {

Document FormulaPageDocument();
std::vector<std::string> FormulaSeedTexts();

}  // namespace legacy_writer
