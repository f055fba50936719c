/*
 * Prepares cells for use by compiling their formulas or tying them to a base cell by a ratio, with
 * the default-formula flag deciding whether the ratio applies.
 */
#include "CellPreparation.h"

#include "CCompiler.h"
#include "CPaint.h"
#include "CSheetItem.h"
#include "CTool.h"

namespace legacy_cells {

void CompilePlain(CSheetItem& cell, CPaint& owner)
{
    CTool* tool = owner.GetTool();
    CCompiler* compiler = tool != nullptr ? tool->GetCompiler() : nullptr;
    if (compiler == nullptr)
        return;
    if (!cell.CompileFormula(*compiler, &owner))
        cell.SetNullFormula();
}

void CompileProportional(CSheetItem& cell, CSheetItem& base, CPaint& owner)
{
    if ((cell.GetFormulaFlags() & CSheetItem::kDefaultFormula) == 0) {
        CompilePlain(cell, owner);
        return;
    }
    double const baseValue = base.GetDataDouble();
    // A zero base allows no ratio, so the cell becomes a constant. Otherwise value 6 over base 4
    // gives the coefficient 1.5.
    if (baseValue == 0.0)
        cell.SetNullFormula();
    else
        cell.SetDefaultFormula(&base, cell.GetDataDouble() / baseValue);
}

void RebuildCoefficient(CSheetItem& cell, CSheetItem const& base)
{
    if ((cell.GetFormulaFlags() & CSheetItem::kDefaultFormula) == 0)
        return;
    double const baseValue = base.GetDataDouble();
    double const value = cell.GetDataDouble();
    // Unlike CompileProportional, a zero base keeps the default formula here and uses the value
    // itself as coefficient.
    cell.SetDefaultKoef(baseValue != 0.0 ? value / baseValue : value);
}

void SetUnlessDriven(CSheetItem& cell, double value)
{
    if (!cell.IsFormulaDriven())
        cell.SetDataDouble(value);
}

}  // namespace legacy_cells
