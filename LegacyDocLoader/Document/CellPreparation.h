#pragma once
// The two ways a cell read from a file is brought into its working state
// when its object is prepared: compiled as it stands (a text that does not
// compile leaves a constant holding the stored value), or, for a cell that
// holds a default formula, made proportional to a base cell again with the
// coefficient its stored value gives.

class CPaint;
class CSheetItem;

namespace legacy_cells {

// Compiles the cell's formula with the owner's document compiler; a
// failure makes it a constant keeping its value. Without a compiler the
// cell is left as it is.
void CompilePlain(CSheetItem& cell, CPaint& owner);
// A default formula becomes value / base value times base (a constant when
// the base is exactly 0); any other cell is compiled plain.
void CompileProportional(CSheetItem& cell, CSheetItem& base, CPaint& owner);
// The coefficient of a default formula again from the value: value / base
// value, or the value itself when the base is 0.
void RebuildCoefficient(CSheetItem& cell, CSheetItem const& base);
// Writes the value unless the cell's value belongs to its formula.
void SetUnlessDriven(CSheetItem& cell, double value);

}  // namespace legacy_cells
