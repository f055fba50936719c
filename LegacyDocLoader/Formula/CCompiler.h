#pragma once
// The formula compiler and evaluator of one document. A cell's formula text
// compiles into a flat list of entries in prefix order whose references are
// handles on the cells they name (CompileString); a compiled formula
// evaluates to a number or a text (CalcFunction), with the 72 built-in
// functions. Each document has its own compiler, with its own switches,
// cursor, tool and random numbers, so documents opened on two threads
// never meet.
//
// Evaluation raises nothing: a failure turns the valid-data switch off,
// after which every term gives 0 and the cell that started the evaluation
// keeps its value.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CArray.h"
#include "CDPoint.h"
#include "CPoint.h"
#include "CString.h"
#include "FormulaLayout.h"
#include "FormulaParser.h"
#include "tagCalcResult.h"
#include "tagFUNCTION_STACK.h"

class CDocProperties;
class CPaint;
class CSheetItem;
class CTool;

class CCompiler {
public:
    // Formulas longer than this, or nested deeper (every operator,
    // parenthesis, argument and compound step one level), fail to compile;
    // the evaluator's recursion is bounded by the same depth.
    static constexpr int kMaxFormulaLength = 16 * 1024;
    static constexpr int kMaxDepth = 200;
    // Cells whose evaluation reads cells that are evaluated in turn.
    static constexpr int kMaxCellNesting = 64;

    CCompiler();
    CCompiler(CCompiler const&) = delete;
    CCompiler& operator=(CCompiler const&) = delete;

    // A new compiled formula, the caller's, or null when the text does not
    // compile. Renumbers object IDs through the tool's update-ID list
    // first, storing the changed text in the cell.
    tagFUNCTION_STACK* CompileString(CString text, CSheetItem* cell, CPaint* paint);

    // The cell a cell name or compound reference names, without compiling
    // it. The text is prepared in place; *paint starts as the paint the
    // name is read on and ends as the one holding the cell (null after an
    // object ID the page lacks); dimension is set for cells that follow
    // a size (1 x-like, 2 y-like, 3 to 14 the others) and left otherwise.
    // Null when the text names no cell.
    CSheetItem* GetPointerSheet(CString& text, CPaint** paint, int& dimension);
    // The cells the compilation in progress has bound; empty again once
    // CompileString returns.
    std::vector<FormulaParser::BoundCell> const& GetBoundCells() const { return m_boundCells; }

    // Outside double quotes: spaces removed, A to Z lowered.
    static void PrepareStr(CString& text);
    static void PrepareInto(CString const& text, std::string& prepared);
    // Replaces every "ObjID" n "." by the new number the pairs give; a
    // number the pairs lack empties the text. True when the text changed.
    static bool UpdateIDinFormula(CString& text, CArray<CPoint> const* map);
    // n of the last "ObjID" n "."; -1 when none or n reads as 0.
    static int GetPaintIDByFormula(CString const& text);
    // The number after the first "Connect.X" ("Connect.Y"); -1 when none
    // or 0.
    static int GetConnectXByFormula(CString const& text);
    static int GetConnectYByFormula(CString const& text);
    static bool IsOperationSymbol(char c);
    // Removes the spaces (code 32 only) at both ends.
    static void PrepareBeginEndStr(CString& text);

    // The value of a compiled formula; the empty text for null.
    tagCalcResult CalcFunction(tagFUNCTION_STACK const* list);
    // Evaluates the entry at the cursor with its operands, leaving the
    // cursor behind them.
    tagCalcResult GetNextTerm(tagFUNCTION_STACK const* list);

    int GetCursor() const { return m_cursor; }
    void SetCursor(int cursor) { m_cursor = cursor; }
    bool IsValidData() const { return m_bValidData; }
    void SetValidData(bool valid) { m_bValidData = valid; }
    // The document's tool, set before each page is prepared.
    CTool* GetTool() const { return m_pTool; }
    void SetTool(CTool* tool) { m_pTool = tool; }
    bool GetRemoveLink() const { return m_bRemoveLink; }
    void SetRemoveLink(bool remove) { m_bRemoveLink = remove; }
    // rand() starts again from this seed: one file, one sequence.
    void SeedRandom(std::uint32_t seed) { m_random.seed(seed); }

    // Guards the nesting of cells evaluated from within an evaluation.
    bool EnterCell();
    void LeaveCell() { --m_cellNesting; }

private:
    using Handler = bool (CCompiler::*)(tagCalcResult&, int&, tagSTACK_ITEM const*, tagFUNCTION_STACK const*);
    static Handler const m_aCompFunctions[];

    // Fails the evaluation.
    bool Fail();
    // Argument i of a call, evaluated with the cursor kept.
    tagCalcResult Argument(tagSTACK_ITEM const* call, int i);
    // Argument i as a 32-bit integer truncated towards zero; fails outside
    // that range.
    bool IntArgument(tagCalcResult const& value, std::int32_t& out);
    // A context entry at resume: its paint or cell; fails when it is
    // missing.
    CPaint* ContextPaint(int& resume, tagFUNCTION_STACK const* list);
    CSheetItem* ContextCell(int& resume, tagFUNCTION_STACK const* list);
    // The document properties of a paint's tool, or null.
    static CDocProperties* DocumentOf(CPaint* paint);

    tagCalcResult Compare(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list);
    tagCalcResult Arithmetic(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list);
    tagCalcResult CellValue(tagSTACK_ITEM const* entry, bool asText);
    tagCalcResult Call(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list);

    // A function of one number with an optional domain check.
    bool OneNumber(tagCalcResult& result, tagSTACK_ITEM const* entry, double (*function)(double),
                   bool (*inDomain)(double) = nullptr);
    // The first count arguments as numbers; false once one fails.
    bool Numbers(tagSTACK_ITEM const* entry, double* values, int count);
    // A function of two numbers, x and y.
    bool TwoNumbers(tagCalcResult& result, tagSTACK_ITEM const* entry, double& x, double& y);
    // worldx, worldy, localx, localy.
    bool Convert(tagCalcResult& result, int& resume, tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list,
                 bool toPage, bool wantX);
    // round and cut.
    bool Rounded(tagCalcResult& result, tagSTACK_ITEM const* entry, bool halfAway);
    // and, or, xor.
    bool Bitwise(tagCalcResult& result, tagSTACK_ITEM const* entry, int function);
    // Functions answering a text of the paint's document.
    bool DocumentText(tagCalcResult& result, int& resume, tagFUNCTION_STACK const* list, int function);

#define LEGACY_FORMULA_HANDLER(name) \
    bool name(tagCalcResult& result, int& resume, tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list)
    LEGACY_FORMULA_HANDLER(functionABS);
    LEGACY_FORMULA_HANDLER(functionACOS);
    LEGACY_FORMULA_HANDLER(functionAND);
    LEGACY_FORMULA_HANDLER(functionANG360);
    LEGACY_FORMULA_HANDLER(functionASIN);
    LEGACY_FORMULA_HANDLER(functionATAN);
    LEGACY_FORMULA_HANDLER(functionATAN2);
    LEGACY_FORMULA_HANDLER(functionIF);
    LEGACY_FORMULA_HANDLER(functionNOT);
    LEGACY_FORMULA_HANDLER(functionOR);
    LEGACY_FORMULA_HANDLER(functionCOS);
    LEGACY_FORMULA_HANDLER(functionCOSH);
    LEGACY_FORMULA_HANDLER(functionDEG);
    LEGACY_FORMULA_HANDLER(functionLN);
    LEGACY_FORMULA_HANDLER(functionLG10);
    LEGACY_FORMULA_HANDLER(functionMAX);
    LEGACY_FORMULA_HANDLER(functionMIN);
    LEGACY_FORMULA_HANDLER(functionPI);
    LEGACY_FORMULA_HANDLER(functionPOW);
    LEGACY_FORMULA_HANDLER(functionRAD);
    LEGACY_FORMULA_HANDLER(functionRAND);
    LEGACY_FORMULA_HANDLER(functionSIGN);
    LEGACY_FORMULA_HANDLER(functionSIN);
    LEGACY_FORMULA_HANDLER(functionSINH);
    LEGACY_FORMULA_HANDLER(functionSQRT);
    LEGACY_FORMULA_HANDLER(functionTAN);
    LEGACY_FORMULA_HANDLER(functionTANH);
    LEGACY_FORMULA_HANDLER(functionWORLDX);
    LEGACY_FORMULA_HANDLER(functionWORLDY);
    LEGACY_FORMULA_HANDLER(functionLOCALX);
    LEGACY_FORMULA_HANDLER(functionLOCALY);
    LEGACY_FORMULA_HANDLER(functionHIP);
    LEGACY_FORMULA_HANDLER(functionFABS);
    LEGACY_FORMULA_HANDLER(functionELL_ASPECT);
    LEGACY_FORMULA_HANDLER(functionELL_ANGLE);
    LEGACY_FORMULA_HANDLER(functionTEXTWIDTH);
    LEGACY_FORMULA_HANDLER(functionTEXTHEIGHT);
    LEGACY_FORMULA_HANDLER(functionSETF);
    LEGACY_FORMULA_HANDLER(functionCENTERX);
    LEGACY_FORMULA_HANDLER(functionCENTERY);
    LEGACY_FORMULA_HANDLER(functionMOD);
    LEGACY_FORMULA_HANDLER(functionFLOOR);
    LEGACY_FORMULA_HANDLER(functionEVALTEXT);
    LEGACY_FORMULA_HANDLER(functionVALTOTEXT);
    LEGACY_FORMULA_HANDLER(functionVALTOTEXTMES);
    LEGACY_FORMULA_HANDLER(functionTIME);
    LEGACY_FORMULA_HANDLER(functionDATE);
    LEGACY_FORMULA_HANDLER(functionLEFT);
    LEGACY_FORMULA_HANDLER(functionRIGHT);
    LEGACY_FORMULA_HANDLER(functionLENGTH);
    LEGACY_FORMULA_HANDLER(functionXOR);
    LEGACY_FORMULA_HANDLER(functionGRAVITY);
    LEGACY_FORMULA_HANDLER(functionAUTOR);
    LEGACY_FORMULA_HANDLER(functionCOMPANY);
    LEGACY_FORMULA_HANDLER(functionTITLE);
    LEGACY_FORMULA_HANDLER(functionFILENAME);
    LEGACY_FORMULA_HANDLER(functionPAGENAME);
    LEGACY_FORMULA_HANDLER(functionCIRCLECENTERX);
    LEGACY_FORMULA_HANDLER(functionCIRCLECENTERY);
    LEGACY_FORMULA_HANDLER(functionHYP);
    LEGACY_FORMULA_HANDLER(functionPAGENUMBER);
    LEGACY_FORMULA_HANDLER(functionPAGESCOUNT);
    LEGACY_FORMULA_HANDLER(functionFULLFILENAME);
    LEGACY_FORMULA_HANDLER(functionSCALE);
    LEGACY_FORMULA_HANDLER(functionCIRCLES3RD_X);
    LEGACY_FORMULA_HANDLER(functionCIRCLES3RD_Y);
    LEGACY_FORMULA_HANDLER(functionPAGEWIDTH);
    LEGACY_FORMULA_HANDLER(functionPAGEHEIGHT);
    LEGACY_FORMULA_HANDLER(functionMEASURE);
    LEGACY_FORMULA_HANDLER(functionCUT);
    LEGACY_FORMULA_HANDLER(functionROUND);
    LEGACY_FORMULA_HANDLER(functionAUTHOR);
#undef LEGACY_FORMULA_HANDLER

    int m_cursor = 0;
    bool m_bValidData = true;
    bool m_bRemoveLink = true;
    CTool* m_pTool = nullptr;
    int m_evaluationDepth = 0;
    int m_cellNesting = 0;
    std::minstd_rand m_random;
    // Buffers kept from one formula to the next.
    std::string m_prepared;
    FormulaLayout m_layout;
    std::vector<CPaint*> m_chain;
    std::vector<FormulaParser::BoundCell> m_boundCells;
};
