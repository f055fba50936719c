/*
 * Keeps a cell's formula as text, as compiled entries or as a base cell with a coefficient, and
 * evaluates it into the value the derived kinds store. The text has to pass through CompileFormula
 * before it can run, while a default formula runs straight from its pair. The three evaluating
 * methods differ in when they run, but all end in Evaluate, which hands the result to the virtual
 * StoreResult.
 */
#include "CSheetItem.h"

#include "CArch.h"
#include "CCompiler.h"
#include "tagCalcResult.h"
#include "tagFUNCTION_STACK.h"

namespace {

// The number entry of a default formula: the third of three, else the first.
tagSTACK_ITEM* CoefficientEntry(tagFUNCTION_STACK* compiled)
{
    // A default formula built by GetCompiledFormula is times, base, coefficient, so its number
    // sits at index 2.
    if (compiled == nullptr || compiled->GetSize() == 0)
        return nullptr;
    return compiled->GetSize() == 3 ? (*compiled)[2] : (*compiled)[0];
}

}  // namespace

CSheetItem::~CSheetItem()
{
    Destroy();
}

void CSheetItem::Eq(CSheetItem const* other)
{
    m_formula = other->m_formula;
    m_formulaFlags = other->m_formulaFlags;
    // With the calculated mark set, CalcData and CalcFormula leave the copied value alone,
    // although the copy has no compiled formula yet.
    m_stateFlags = other->m_stateFlags | kCalculated;
    Destroy();
}

void CSheetItem::Serialize(CArch* archive)
{
    // The record holds the value first, then the flags, which tell whether a text follows; the
    // order of reading is fixed.
    ReadValue(*archive);
    ReadFlagsAndFormula(*archive);
}

void CSheetItem::ReadFlagsAndFormula(CArch& archive)
{
    archive >> m_formulaFlags;
    if ((m_formulaFlags & kUserFormula) != 0)
        archive >> m_formula;
}

CString CSheetItem::GetDefaultFormula(CString const& prefix) const
{
    double coefficient = m_defaultKoef;
    // With a base the field is up to date even before any entries exist. Without one, the number
    // has to come from the compiled formula, or is 0.
    if (m_defaultBase == nullptr) {
        tagSTACK_ITEM const* entry = CoefficientEntry(m_compiled);
        coefficient = entry != nullptr ? entry->number : 0.0;
    }
    CString number;
    number.Format("%f", coefficient);
    return prefix + number;
}

void CSheetItem::SetDefaultKoef(double coefficient)
{
    // Field and cached entry change together: Evaluate multiplies by the field while there are no
    // entries and runs the entries once they exist.
    if (m_defaultBase != nullptr)
        m_defaultKoef = coefficient;
    if (tagSTACK_ITEM* entry = CoefficientEntry(m_compiled))
        entry->number = coefficient;
}

tagFUNCTION_STACK const* CSheetItem::GetCompiledFormula() const
{
    if (m_compiled != nullptr || m_defaultBase == nullptr)
        return m_compiled;
    auto* compiled = new tagFUNCTION_STACK;
    compiled->Reserve(3);
    auto* times = new tagSTACK_ITEM;
    times->kind = tagSTACK_ITEM::kArithmetic;
    times->arithmetic = tagSTACK_ITEM::kTimes;
    compiled->Add(times);
    auto* reference = new tagSTACK_ITEM;
    reference->kind = tagSTACK_ITEM::kCellReference;
    reference->cell = m_defaultBase;
    compiled->Add(reference);
    auto* number = new tagSTACK_ITEM;
    number->kind = tagSTACK_ITEM::kNumber;
    number->number = m_defaultKoef;
    compiled->Add(number);
    // From here on Evaluate runs these entries instead of the direct product. The cell keeps
    // ownership, so the pointer handed out is valid only until the formula is replaced or
    // destroyed.
    m_compiled = compiled;
    return m_compiled;
}

void CSheetItem::SetDefaultFormula(CSheetItem* base, double coefficient)
{
    m_stateFlags &= static_cast<std::uint8_t>(~kFormulaDriven);
    m_formulaFlags &= static_cast<std::uint8_t>(~kClearedByDefault);
    // The base passed in is ignored on this path; to change it, the old formula has to be dropped
    // first, for instance with Destroy.
    if ((m_formulaFlags & kDefaultFormula) != 0 && !IsStackFormulaEmpty()) {
        SetDefaultKoef(coefficient);
        return;
    }
    Destroy();
    m_defaultBase = base;
    m_defaultKoef = coefficient;
    // Bits 0x10 and 0x40 survive and 0x80 is lost: flags 0x91 become 0x12.
    m_formulaFlags = static_cast<std::uint8_t>((m_formulaFlags & 0x70) | kDefaultFormula);
    m_formula.Empty();
}

void CSheetItem::SetFormula(CString const& text)
{
    Destroy();
    m_formulaFlags = static_cast<std::uint8_t>((m_formulaFlags & kKeptFlags) | kUserFormula);
    m_stateFlags = static_cast<std::uint8_t>((m_stateFlags & ~kFormulaDriven) | kValidData);
    m_formula = text;
}

void CSheetItem::SetNullFormula()
{
    Destroy();
    m_formulaFlags = static_cast<std::uint8_t>((m_formulaFlags & kKeptFlags) | kNoFormula);
    m_stateFlags = static_cast<std::uint8_t>((m_stateFlags & ~kFormulaDriven) | kValidData);
    m_formula.Empty();
}

void CSheetItem::Destroy()
{
    delete m_compiled;
    m_compiled = nullptr;
    // The base is another cell that is only referred to, so it is forgotten, not deleted.
    m_defaultBase = nullptr;
}

CString CSheetItem::GetSheetFormula(CString const& prefix) const
{
    if ((m_formulaFlags & kNoFormula) != 0)
        return GetNullFormula();
    if ((m_formulaFlags & kDefaultFormula) != 0)
        return GetDefaultFormula(prefix);
    return m_formula;
}

void CSheetItem::SetCompiledFormula(tagFUNCTION_STACK* compiled)
{
    // Without this test, Destroy would free the very formula being handed in.
    if (compiled == m_compiled)
        return;
    Destroy();
    m_compiled = compiled;
}

bool CSheetItem::CompileFormula(CCompiler& compiler, CPaint* owner)
{
    if ((m_formulaFlags & (kUserFormula | kCompileAlso)) == 0)
        return true;
    tagFUNCTION_STACK* compiled = compiler.CompileString(m_formula, this, owner);
    if (compiled == nullptr)
        return false;
    m_stateFlags &= static_cast<std::uint8_t>(~kFormulaDriven);
    SetCompiledFormula(compiled);
    // Only a text starting with '=' makes the value belong to the formula; other texts are
    // compiled too but leave the cell open to direct changes.
    if (m_formula.GetLength() > 0 && m_formula[0] == '=')
        m_stateFlags |= kFormulaDriven;
    return true;
}

void CSheetItem::StoreResult(tagCalcResult const& result)
{
    SetDataDouble(result.number);
}

void CSheetItem::Evaluate(CCompiler& compiler)
{
    tagCalcResult result;
    // A base of 4 with coefficient 0.5 gives 2. If calculating the base switches validity off, the
    // product is dropped below.
    if (m_compiled == nullptr && m_defaultBase != nullptr) {
        // What the entries would compute: the base's value times the
        // coefficient.
        if (compiler.IsValidData())
            m_defaultBase->CalcData(compiler);
        result = tagCalcResult::Number(m_defaultBase->GetDataDouble() * m_defaultKoef);
    } else {
        // The formula may be null here, when RecalcData runs a kind that evaluates without one.
        result = compiler.CalcFunction(m_compiled);
    }
    if (compiler.IsValidData()) {
        StoreResult(result);
        m_stateFlags |= kValidData;
    } else {
        m_stateFlags &= static_cast<std::uint8_t>(~kValidData);
    }
}

bool CSheetItem::CalcData(CCompiler& compiler)
{
    if ((m_stateFlags & kCalculated) != 0)
        return true;
    // Marked before evaluating, so a circle of references ends: when A reads B and B reads A, the
    // second visit to A returns at once and B uses A's present value.
    m_stateFlags |= kCalculated;
    if ((m_formulaFlags & kNoFormula) != 0 || !compiler.IsValidData())
        return true;
    // When entry is refused, the cell keeps its value, and LeaveCell must not be called.
    if (!compiler.EnterCell())
        return true;
    // The cursor belongs to the formula that referred to this cell. It is put back afterwards so
    // that formula continues at its own entry.
    int const cursor = compiler.GetCursor();
    compiler.SetCursor(0);
    if (!IsStackFormulaEmpty())
        Evaluate(compiler);
    compiler.SetCursor(cursor);
    compiler.LeaveCell();
    return true;
}

bool CSheetItem::CalcFormula(CCompiler& compiler)
{
    if ((m_stateFlags & kCalculated) != 0)
        return true;
    m_stateFlags |= kCalculated;
    if ((m_formulaFlags & kNoFormula) != 0)
        return true;
    // Switched on before, so an earlier failure does not block this cell, and again after, so a
    // failure here does not reach the next one.
    compiler.SetValidData(true);
    if (!IsStackFormulaEmpty())
        Evaluate(compiler);
    compiler.SetValidData(true);
    return true;
}

void CSheetItem::RecalcData(CCompiler& compiler)
{
    m_stateFlags |= kCalculated;
    if ((m_formulaFlags & kNoFormula) != 0)
        return;
    compiler.SetValidData(true);
    if (!IsStackFormulaEmpty() || EvaluatesWithoutFormula())
        Evaluate(compiler);
    compiler.SetValidData(true);
}
