// Formula texts compiled and evaluated against a fixed page of our writer
// (tests/LegacyDocLoader/Writer/FormulaPage.h). The first byte chooses the
// paint that owns the cell, the cell's kind (number or text) and whether
// object IDs are renumbered on the way; the rest is the text. Compiling and
// evaluating must end, within their bounds, leave the evaluation switch on
// and a failing cell with its value.

#include <cstdint>
#include <memory>

#include "CGroup.h"
#include "CPlenvarDoc.h"
#include "CSheetItem_D.h"
#include "CSheetItem_Str.h"
#include "FormulaPage.h"
#include "FuzzCheck.h"

namespace {

struct FixedPage {
    FixedPage()
    {
        legacy_writer::Bytes const bytes = legacy_writer::WriteDocument(legacy_writer::FormulaPageDocument());
        FUZZ_CHECK(document.OpenBytes(bytes.data(), bytes.size(), "formulas.wqd"));
        FUZZ_CHECK(document.SelectPage(0) != nullptr);
        CGroup* root = document.GetPage(0)->GetRoot();
        auto* group = static_cast<CGroup*>(root->GetChild(0));
        owners[0] = group->GetChild(0);
        owners[1] = group->GetChild(1);
        owners[2] = group;
        owners[3] = root->GetChild(1);
    }

    CPlenvarDoc document;
    CPaint* owners[4] = {};
};

template <class Cell>
void CompileAndEvaluate(CCompiler& compiler, Cell& cell, CString const& text, CPaint* owner)
{
    cell.SetFormula(text);
    if (!cell.CompileFormula(compiler, owner)) {
        FUZZ_CHECK(cell.IsStackFormulaEmpty());
        return;
    }
    FUZZ_CHECK(!cell.IsStackFormulaEmpty());
    cell.RecalcData(compiler);
    FUZZ_CHECK(compiler.IsValidData());
    // A second evaluation of the same formula gives what the first gave,
    // unless it draws random numbers.
    bool const firstValid = (cell.GetStateFlags() & CSheetItem::kValidData) != 0;
    cell.RecalcData(compiler);
    FUZZ_CHECK(compiler.IsValidData());
    FUZZ_CHECK(((cell.GetStateFlags() & CSheetItem::kValidData) != 0) == firstValid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static FixedPage page;
    if (size == 0 || size > 64 * 1024)
        return 0;
    CCompiler& compiler = page.document.GetCompiler();
    CTool& tool = page.document.GetTool();
    std::uint8_t const choice = data[0];
    CPaint* owner = page.owners[choice & 3];
    if ((choice & 8) != 0) {
        tool.CreateUpdateIDArray();
        tool.GetUpdateIDArray()->Add(CPoint(4, 2));
        tool.GetUpdateIDArray()->Add(CPoint(2, 4));
    }
    CString const text(reinterpret_cast<char const*>(data + 1), static_cast<int>(size - 1));
    if ((choice & 4) != 0) {
        CSheetItem_Str cell;
        cell.SetData("kept");
        CompileAndEvaluate(compiler, cell, text, owner);
    } else {
        CSheetItem_D cell;
        cell.SetData(1.5);
        CompileAndEvaluate(compiler, cell, text, owner);
        if ((cell.GetStateFlags() & CSheetItem::kValidData) == 0)
            FUZZ_CHECK(cell.GetData() == 1.5);
    }
    tool.FreeUpdateIDArray();
    return 0;
}
