#pragma once
// A shape-sheet cell: one property of an object of the older drawing
// model, a value (in the kinds below) with an optional formula. The cell
// owns its compiled formula.
//
// Formula flags (stored in files): 0x01 a formula text to compile, 0x02 a
// default formula (a coefficient times a base cell, built without text),
// 0x04 no formula (a constant), 0x08 compile the text as well; 0x10 and
// 0x40 survive SetFormula and SetNullFormula; 0x80 marks control cells a
// segment may overwrite. State flags (never stored): 0x01 calculated, 0x02
// formula-driven (the value belongs to the formula), 0x04 valid data.

#include <cstdint>

#include "CString.h"

class CArch;
class CCompiler;
class CPaint;
class tagFUNCTION_STACK;
struct tagCalcResult;

class CSheetItem {
public:
    enum FormulaFlag : std::uint8_t {
        kUserFormula = 0x01,
        kDefaultFormula = 0x02,
        kNoFormula = 0x04,
        kCompileAlso = 0x08,
        kKeptFlags = 0x50,
        kClearedByDefault = 0x20,
        kSegmentControl = 0x80,
    };
    enum StateFlag : std::uint8_t { kCalculated = 0x01, kFormulaDriven = 0x02, kValidData = 0x04 };

    CSheetItem() = default;
    virtual ~CSheetItem();
    CSheetItem(CSheetItem const&) = delete;
    CSheetItem& operator=(CSheetItem const&) = delete;

    // A new cell of the same kind, the caller's, with this one's formula
    // text, flags and value (no compiled formula).
    virtual CSheetItem* Duplicate() const = 0;
    // Copies the formula text and formula flags, takes the other's state
    // flags marked calculated, and drops this cell's compiled formula (its
    // owner compiles the copy again).
    virtual void Eq(CSheetItem const* other);
    // Reads one cell record: the value (in the kinds), the formula flags
    // and, with flag 0x01, the formula text.
    virtual void Serialize(CArch* archive);

    virtual CString GetStringData() const { return CString(); }
    // The text a constant shows.
    virtual CString GetNullFormula() const = 0;
    // prefix and the coefficient ("%f").
    virtual CString GetDefaultFormula(CString const& prefix) const;
    virtual double GetDataDouble() const = 0;
    virtual void* GetDataPtr() = 0;
    virtual void SetDataDouble(double value) = 0;
    virtual CString GetDataString() const { return CString(); }
    virtual void SetDataString(CString const&) {}
    // Replaces the number of a compiled default formula.
    virtual void SetDefaultKoef(double coefficient);
    // Makes the value coefficient times base's; only the coefficient
    // changes when the cell has a compiled default formula already.
    virtual void SetDefaultFormula(CSheetItem* base, double coefficient);

    // Compiles the formula text (flags 0x01 or 0x08) with the document's
    // compiler; false, the cell unchanged, when it does not compile (the
    // caller then makes it a constant). True for cells without a text.
    bool CompileFormula(CCompiler& compiler, CPaint* owner);
    // Evaluation. CalcData is how a formula reads a cell it refers to:
    // nothing happens once the cell is calculated (cells are created so),
    // and a failure is left switched off for the formula that referred to
    // it. CalcFormula and RecalcData evaluate with the switch on and leave
    // it on; RecalcData evaluates whether calculated or not. A failure
    // keeps the value and clears the valid flag.
    virtual bool CalcFormula(CCompiler& compiler);
    virtual void RecalcData(CCompiler& compiler);
    virtual bool CalcData(CCompiler& compiler);

    // A formula text to compile later.
    void SetFormula(CString const& text);
    // Replaces the text only (renumbered object IDs).
    void SetFormulaText(CString const& text) { m_formula = text; }
    // A constant keeping its value.
    void SetNullFormula();
    void Destroy();
    bool IsStackFormulaEmpty() const { return m_compiled == nullptr && m_defaultBase == nullptr; }
    // What the cell shows as its formula.
    CString GetSheetFormula(CString const& prefix) const;

    CString const& GetFormulaText() const { return m_formula; }
    std::uint8_t GetFormulaFlags() const { return m_formulaFlags; }
    void SetFormulaFlags(std::uint8_t flags) { m_formulaFlags = flags; }
    void SetFormulaFlagBits(std::uint8_t bits) { m_formulaFlags = static_cast<std::uint8_t>(m_formulaFlags | bits); }
    std::uint8_t GetStateFlags() const { return m_stateFlags; }
    bool IsFormulaDriven() const { return (m_stateFlags & kFormulaDriven) != 0; }
    // Counts as calculated in the current pass: not evaluated again.
    void MarkCalculated() { m_stateFlags |= kCalculated; }
    // The compiled formula; a default formula's entries are made when
    // first asked for.
    tagFUNCTION_STACK const* GetCompiledFormula() const;
    // Takes a compiled formula over, deleting the one before.
    void SetCompiledFormula(tagFUNCTION_STACK* compiled);

protected:
    // Reads the value's bytes of one record; the base has none.
    virtual void ReadValue(CArch&) {}
    // Takes an evaluation's result: a number (a text gives 0).
    virtual void StoreResult(tagCalcResult const& result);
    // Whether RecalcData runs without a compiled formula.
    virtual bool EvaluatesWithoutFormula() const { return false; }

private:
    // Runs the compiled formula and stores its result when it holds.
    void Evaluate(CCompiler& compiler);
    void ReadFlagsAndFormula(CArch& archive);

    CString m_formula;
    // A default formula is held as its base and coefficient: documents
    // have hundreds of thousands of them, and most are never read as
    // entries. m_compiled then caches its entries once asked for.
    mutable tagFUNCTION_STACK* m_compiled = nullptr;
    CSheetItem* m_defaultBase = nullptr;
    double m_defaultKoef = 0.0;
    std::uint8_t m_formulaFlags = kNoFormula;
    std::uint8_t m_stateFlags = kCalculated | kValidData;
};
