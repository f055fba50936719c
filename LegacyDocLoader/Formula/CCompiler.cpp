/*
 * Turns formula text into a flat prefix list and evaluates such lists. CompileString renumbers
 * object IDs, normalizes the text, lets the layout analyse it and has a parser build the list.
 * CalcFunction sets the shared cursor to the start, and GetNextTerm then recurses through
 * operators, cell references and function calls, each term leaving the cursor behind its operands.
 * Failures travel through the valid-data switch, which has to be checked after each evaluated
 * operand. Nothing here turns it on again, so the caller does that through SetValidData.
 */
#include "CCompiler.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CClassicLocale.h"
#include "CPaint.h"
#include "CSheetItem.h"
#include "CTool.h"
#include "FormulaParser.h"
#include "FormulaTables.h"

namespace {

// Numbers at most this far apart count as equal: 1.000001 equals 1 and is not greater than it.
constexpr double kCompareTolerance = 1e-5;
char const kObjIdMarker[] = "ObjID";
// sizeof counts the terminating null, hence the minus 1: the length is 5.
constexpr int kObjIdLength = sizeof kObjIdMarker - 1;

// The number between a marker's end and the next "." (strtol of the
// characters between), or 0 without a ".".
long NumberBeforeDot(CString const& text, int start, int& dot)
{
    dot = text.Find('.', start);
    if (dot < 0)
        return 0;
    std::string const digits(static_cast<char const*>(text) + start, static_cast<std::size_t>(dot - start));
    return CClassicLocale::StrToL(digits.c_str(), nullptr, 10);
}

// The number right behind the first marker, or -1 when the marker is absent or the number is 0 or
// outside 32 bits. "Connect.X3" with the marker "Connect.X" gives 3.
int NumberAfter(CString const& text, char const* marker)
{
    int const at = text.Find(marker);
    if (at < 0)
        return -1;
    long const number = CClassicLocale::StrToL(static_cast<char const*>(text) + at + std::strlen(marker), nullptr, 10);
    // Text without digits also reads as 0, so 0 stands for no number.
    if (number == 0 || number > INT32_MAX || number < INT32_MIN)
        return -1;
    return static_cast<int>(number);
}

}  // namespace

CCompiler::CCompiler()
{
    // One sequence per document, the same for every open of a file.
    m_random.seed(1);
}

tagFUNCTION_STACK* CCompiler::CompileString(CString text, CSheetItem* cell, CPaint* paint)
{
    if (text.IsEmpty() || text.GetLength() > kMaxFormulaLength)
        return nullptr;
    // The paint's own tool comes first for the renumbering list, whereas the parser below prefers
    // the compiler's tool.
    CTool* tool = paint != nullptr && paint->GetTool() != nullptr ? paint->GetTool() : m_pTool;
    // Renumbering has to precede PrepareInto, which lowers the capitals of the "ObjID" marker that
    // the search looks for.
    if (tool != nullptr && tool->GetUpdateIDArray() != nullptr && UpdateIDinFormula(text, tool->GetUpdateIDArray())) {
        // Emptied by an unknown object ID: this returns before SetFormulaText, so the cell's
        // stored text is not replaced.
        if (text.IsEmpty())
            return nullptr;
        if (cell != nullptr)
            cell->SetFormulaText(text);
    }
    PrepareInto(text, m_prepared);
    // The view points into m_prepared, so that buffer must not be refilled while the view is in
    // use.
    std::string_view prepared(m_prepared);
    if (!prepared.empty() && prepared.front() == '=')
        prepared.remove_prefix(1);
    if (prepared.empty() || !m_layout.Analyse(prepared))
        return nullptr;
    FormulaParser parser(m_layout, m_pTool != nullptr ? m_pTool : tool, paint, cell, kMaxDepth, &m_boundCells);
    tagFUNCTION_STACK* compiled = parser.Compile();
    // The list lives only while one formula compiles.
    m_boundCells.clear();
    return compiled;
}

// Unlike CompileString, this neither renumbers IDs nor drops a leading "=", and it hands the
// parser no list for bound cells. A null paint or an overlong text returns before the text is
// changed.
CSheetItem* CCompiler::GetPointerSheet(CString& text, CPaint** paint, int& dimension)
{
    if (paint == nullptr || text.GetLength() > kMaxFormulaLength)
        return nullptr;
    PrepareStr(text);
    std::string_view const prepared(static_cast<char const*>(text), static_cast<std::size_t>(text.GetLength()));
    if (prepared.empty() || !m_layout.Analyse(prepared))
        return nullptr;
    CTool* tool = *paint != nullptr && (*paint)->GetTool() != nullptr ? (*paint)->GetTool() : m_pTool;
    FormulaParser parser(m_layout, m_pTool != nullptr ? m_pTool : tool, *paint, nullptr, kMaxDepth);
    return parser.Resolve(*paint, dimension);
}

void CCompiler::PrepareStr(CString& text)
{
    std::string prepared;
    PrepareInto(text, prepared);
    text = CString(prepared.data(), static_cast<int>(prepared.size()));
}

// Outside quotes, spaces go and capitals are lowered; quoted text and the quotes themselves stay.
// Width * "A b" becomes width*"A b". After an unclosed quote the rest is kept as it is.
void CCompiler::PrepareInto(CString const& text, std::string& prepared)
{
    prepared.clear();
    bool quoted = false;
    char const* chars = text;
    for (int i = 0; i < text.GetLength(); ++i) {
        char const c = chars[i];
        if (c == '"')
            quoted = !quoted;
        if (quoted || c == '"') {
            prepared += c;
            continue;
        }
        if (c == ' ')
            continue;
        // Compares character codes instead of calling tolower, so the locale has no influence and
        // bytes beyond A to Z pass unchanged.
        prepared += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// With the pairs (5, 12) and (7, 5), "ObjID5.x+ObjID7.y" becomes "ObjID12.x+ObjID5.y". One pass
// from left to right keeps a new number from being mapped a second time.
bool CCompiler::UpdateIDinFormula(CString& text, CArray<CPoint> const* map)
{
    if (map == nullptr)
        return false;
    bool changed = false;
    int from = 0;
    for (;;) {
        int const at = text.Find(kObjIdMarker, from);
        if (at < 0)
            return changed;
        int const start = at + kObjIdLength;
        int dot = -1;
        long const old = NumberBeforeDot(text, start, dot);
        // The renumbered part of the text stays renumbered.
        if (dot < 0 || old == 0)
            return changed;
        int pair = 0;
        // The first pair with the old number wins when the list holds duplicates.
        while (pair < map->GetSize() && map->At(pair).x != old)
            ++pair;
        if (pair == map->GetSize()) {
            // An object the renumbering does not know: the formula goes.
            text.Empty();
            return true;
        }
        int const found = map->At(pair).y;
        CString number;
        number.Format("%d", found);
        text = text.Left(start) + number + text.Mid(dot);
        changed = true;
        // Goes on behind this marker, so the number just written is not looked up again.
        from = start;
    }
}

int CCompiler::GetPaintIDByFormula(CString const& text)
{
    // Keeps the last marker found: "ObjID3.x+ObjID8.y" gives 8.
    int at = -1;
    for (int next = text.Find(kObjIdMarker); next >= 0; next = text.Find(kObjIdMarker, next + 1))
        at = next;
    if (at < 0)
        return -1;
    int dot = -1;
    long const number = NumberBeforeDot(text, at + kObjIdLength, dot);
    if (dot < 0 || number == 0 || number > INT32_MAX || number < INT32_MIN)
        return -1;
    return static_cast<int>(number);
}

int CCompiler::GetConnectXByFormula(CString const& text)
{
    return NumberAfter(text, "Connect.X");
}

int CCompiler::GetConnectYByFormula(CString const& text)
{
    return NumberAfter(text, "Connect.Y");
}

// strchr also finds the terminating null, so the null character has to be excluded first.
bool CCompiler::IsOperationSymbol(char c)
{
    return c != '\0' && std::strchr("*/+-><=", c) != nullptr;
}

// For a text of spaces alone, begin meets end and the result is empty.
void CCompiler::PrepareBeginEndStr(CString& text)
{
    int begin = 0;
    int end = text.GetLength();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.Mid(begin, end - begin);
}

// On refusal the count is not raised, so LeaveCell belongs only after a true return. The limit
// lets 64 cells nest; entering one more fails the evaluation.
bool CCompiler::EnterCell()
{
    if (m_cellNesting >= kMaxCellNesting)
        return Fail();
    ++m_cellNesting;
    return true;
}

// Returns false so that a handler can fail and leave in one statement.
bool CCompiler::Fail()
{
    m_bValidData = false;
    return false;
}

// Starts again at entry 0, so a caller that is in the middle of another list has to save the
// cursor, as Argument does.
tagCalcResult CCompiler::CalcFunction(tagFUNCTION_STACK const* list)
{
    if (list == nullptr)
        return tagCalcResult::Text(CString());
    m_cursor = 0;
    return GetNextTerm(list);
}

// For 2+3*4 the list is + 2 * 3 4: plus reads 2, then times, which reads 3 and 4, giving 14 with
// the cursor at 5.
tagCalcResult CCompiler::GetNextTerm(tagFUNCTION_STACK const* list)
{
    tagCalcResult result;
    if (!m_bValidData)
        return result;
    // A list that ends early (a default formula whose entries were
    // replaced) fails rather than reads past its end. A sign after an
    // operator adds an entry to a compiled level, so the evaluation allows
    // twice the compiler's depth.
    if (m_cursor < 0 || m_cursor >= list->GetSize() || m_evaluationDepth > 2 * kMaxDepth) {
        Fail();
        return result;
    }
    tagSTACK_ITEM const* entry = (*list)[m_cursor++];
    ++m_evaluationDepth;
    switch (entry->kind) {
    case tagSTACK_ITEM::kComparison: result = Compare(entry, list); break;
    case tagSTACK_ITEM::kArithmetic: result = Arithmetic(entry, list); break;
    case tagSTACK_ITEM::kCellReference: result = CellValue(entry, false); break;
    case tagSTACK_ITEM::kTextReference: result = CellValue(entry, true); break;
    // An empty handle gives 0 and does not fail.
    case tagSTACK_ITEM::kObjectHandle: {
        CPaint* object = entry->paint.Get();
        result.number = object != nullptr ? object->m_id : 0;
        break;
    }
    case tagSTACK_ITEM::kFunctionCall: result = Call(entry, list); break;
    case tagSTACK_ITEM::kNumber: result.number = entry->number; break;
    case tagSTACK_ITEM::kTextLiteral: result = tagCalcResult::Text(entry->text); break;
    default: Fail(); break;
    }
    // The cases break instead of returning, so the depth count comes down again here.
    --m_evaluationDepth;
    return result;
}

// Gives 1 or 0 from the operands' number fields, even when an operand is a text. The left operand
// comes first because it comes first in the list.
tagCalcResult CCompiler::Compare(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list)
{
    tagCalcResult const left = GetNextTerm(list);
    if (!m_bValidData)
        return {};
    tagCalcResult const right = GetNextTerm(list);
    if (!m_bValidData)
        return {};
    double const d = left.number - right.number;
    // A NaN difference satisfies none of the comparisons but kNotEqual.
    bool const equal = std::fabs(d) <= kCompareTolerance;
    bool holds = false;
    switch (entry->comparison) {
    case tagSTACK_ITEM::kGreater: holds = d > kCompareTolerance; break;
    case tagSTACK_ITEM::kGreaterEqual: holds = d > kCompareTolerance || equal; break;
    case tagSTACK_ITEM::kLess: holds = -d > kCompareTolerance; break;
    case tagSTACK_ITEM::kLessEqual: holds = -d > kCompareTolerance || equal; break;
    case tagSTACK_ITEM::kEqual: holds = equal; break;
    case tagSTACK_ITEM::kNotEqual: holds = !equal; break;
    default: Fail(); return {};
    }
    return tagCalcResult::Number(holds ? 1.0 : 0.0);
}

tagCalcResult CCompiler::Arithmetic(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list)
{
    tagCalcResult const left = GetNextTerm(list);
    if (!m_bValidData)
        return {};
    // Negation has one operand, so it returns before a second term is read; that term would belong
    // to an enclosing operator. Zero gives plain 0, not -0.
    if (entry->arithmetic == tagSTACK_ITEM::kNegation)
        return tagCalcResult::Number(left.number == 0.0 ? 0.0 : -left.number);
    tagCalcResult const right = GetNextTerm(list);
    if (!m_bValidData)
        return {};
    switch (entry->arithmetic) {
    case tagSTACK_ITEM::kPlus:
        // Two texts are joined, while a text beside a number is read as a number: "3"+"4" gives
        // "34", but "3"+4 gives 7. The other operators work on the number fields alone.
        if (left.IsText() && right.IsText())
            return tagCalcResult::Text(left.text + right.text);
        if (left.IsText())
            return tagCalcResult::Number(right.number + CClassicLocale::StrToD(left.text, nullptr));
        if (right.IsText())
            return tagCalcResult::Number(left.number + CClassicLocale::StrToD(right.text, nullptr));
        return tagCalcResult::Number(left.number + right.number);
    case tagSTACK_ITEM::kMinus: return tagCalcResult::Number(left.number - right.number);
    case tagSTACK_ITEM::kTimes: return tagCalcResult::Number(left.number * right.number);
    case tagSTACK_ITEM::kDivided:
        // Tested against exactly 0, so a tiny divisor still divides.
        if (right.number == 0.0) {
            Fail();
            return {};
        }
        return tagCalcResult::Number(left.number / right.number);
    default: Fail(); return {};
    }
}

tagCalcResult CCompiler::CellValue(tagSTACK_ITEM const* entry, bool asText)
{
    // A reference that is set but resolves to nothing fails; entry->cell does not stand in for it.
    CSheetItem* cell = entry->reference.IsSet() ? entry->reference.Resolve() : entry->cell;
    if (cell == nullptr) {
        Fail();
        return {};
    }
    // Brings the cell up to date before its value is read below.
    cell->CalcData(*this);
    if (asText)
        return tagCalcResult::Text(cell->GetDataString());
    return tagCalcResult::Number(cell->GetDataDouble());
}

tagCalcResult CCompiler::Call(tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list)
{
    tagCalcResult result;
    // Keeps the index inside the handler table, whose size Argument checks at compile time.
    if (entry->function < 0 || entry->function >= formula::kFunctionCount) {
        Fail();
        return result;
    }
    // Starts behind the call entry. Handlers move it past the context entries they read, and the
    // cursor takes it over when they return true.
    int resume = m_cursor;
    if ((this->*m_aCompFunctions[entry->function])(result, resume, entry, list))
        m_cursor = resume;
    return result;
}
