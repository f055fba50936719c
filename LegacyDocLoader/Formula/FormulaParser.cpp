/*
 * Compiles a formula text into a tagFUNCTION_STACK in prefix order, each operator ahead of its
 * operands, and can also follow a plain cell path to the cell it names. The descent goes from
 * comparisons over sums and products to single operands, and re-enters at the top for brackets and
 * call arguments. Each level gets a slice, a text range with the matching index range of its
 * group's operators, so it splits at recorded operators and does not scan the text. Names bind to
 * m_current, which a prefix such as a parent or child step changes for one operand. Failure is a
 * false that travels up while entries already appended stay in the output, so a failed output is
 * of no use.
 */
#include "FormulaParser.h"

#include <memory>
#include <string>

#include "CClassicLocale.h"
#include "CGroup.h"
#include "CPageData.h"
#include "CPaint.h"
#include "CShape.h"
#include "CText.h"
#include "CTool.h"
#include "FormulaTables.h"
#include "MetricUnits.h"
#include "tagFUNCTION_STACK.h"

namespace {

using formula::SectionCell;

// Zero is left out on purpose of the scan in SplitNumbered: a number starts at its first non-zero
// digit.
bool IsDigit1To9(char c)
{
    return c >= '1' && c <= '9';
}

// The field of a pair row (variables, connection points).
int PairField(int cell)
{
    if (cell == static_cast<int>(SectionCell::kX))
        return 0;
    if (cell == static_cast<int>(SectionCell::kY))
        return 1;
    return -1;
}

// Both spellings of a behaviour cell give the same field. DimensionOf relies on 0 and 1 being x
// and y.
int ControlField(int cell)
{
    switch (static_cast<SectionCell>(cell)) {
    case SectionCell::kX: return 0;
    case SectionCell::kY: return 1;
    case SectionCell::kXDyn: return 2;
    case SectionCell::kYDyn: return 3;
    case SectionCell::kXBehavior:
    case SectionCell::kXBehaviour: return 4;
    case SectionCell::kYBehavior:
    case SectionCell::kYBehaviour: return 5;
    default: return -1;
    }
}

// Fields from a first section cell onwards (x..d; font..style; ...).
int FieldInRange(int cell, SectionCell first, SectionCell last)
{
    // The subtraction ties the field numbers to the order of the SectionCell enumerators: the
    // first of the range is field 0, the next field 1. A new enumerator inside a range shifts the
    // fields after it.
    if (cell < static_cast<int>(first) || cell > static_cast<int>(last))
        return -1;
    return cell - static_cast<int>(first);
}

// Row numbers in a formula count from 1. The lower bound is tested first, so a negative m does not
// reach the unsigned cast.
template <class Rows>
bool InRows(Rows const& rows, std::int32_t m)
{
    return m >= 1 && static_cast<std::size_t>(m) <= rows.size();
}

}  // namespace

// The layout must have been analysed with success before. owner is the first m_current, cell is
// what calls receive as their cell context, and bound may be null when the caller does not want
// the list of referenced cells.
FormulaParser::FormulaParser(FormulaLayout const& layout, CTool* tool, CPaint* owner, CSheetItem* cell, int maxDepth,
                             std::vector<BoundCell>* bound)
    : m_layout(layout), m_text(layout.Text()), m_tool(tool), m_current(owner), m_cell(cell), m_maxDepth(maxDepth),
      m_bound(bound)
{
}

tagFUNCTION_STACK* FormulaParser::Compile()
{
    // The unique_ptr deletes the partly filled stack on failure; on success the caller takes
    // ownership.
    auto compiled = std::make_unique<tagFUNCTION_STACK>();
    FormulaLayout::Group const& whole = m_layout.Whole();
    Slice const all{0, static_cast<std::int32_t>(m_text.size()), 0, static_cast<std::int32_t>(whole.ops.size()),
                    &whole};
    if (!Expression(all, *compiled, 0))
        return nullptr;
    return compiled.release();
}

// The stack holds the very pointer returned here. Callers fill in the entry after it is added, and
// Call later compares out[i] with it.
tagSTACK_ITEM* FormulaParser::Append(tagFUNCTION_STACK& out, int kind)
{
    auto* entry = new tagSTACK_ITEM;
    entry->kind = kind;
    out.Add(entry);
    return entry;
}

std::string_view FormulaParser::Text(std::int32_t begin, std::int32_t end) const
{
    return m_text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// Splits at the first comparison, so a chain nests to the right: a<b=c is a<(b=c) and gives the
// entries <, a, =, b, c. The left part holds no comparison and can go straight to Additive.
bool FormulaParser::Expression(Slice const& s, tagFUNCTION_STACK& out, int depth)
{
    // The limit bounds the recursion for long chains as well as for deep brackets, since each
    // operator of a+b+c takes a level of its own.
    if (depth > m_maxDepth)
        return false;
    auto const& ops = s.group->ops;
    for (std::int32_t i = s.first; i < s.last; ++i) {
        FormulaLayout::Op const& op = ops[static_cast<std::size_t>(i)];
        if (op.symbol != 'c')
            continue;
        Append(out, tagSTACK_ITEM::kComparison)->comparison = op.comparison;
        // The operator at index i belongs to neither side: the left part gets [first, i), the
        // right part [i + 1, last). op.length steps over both characters of a ">=".
        return Additive({s.begin, op.pos, s.first, i, s.group}, out, depth + 1) &&
               Expression({op.pos + op.length, s.end, i + 1, s.last, s.group}, out, depth + 1);
    }
    return Additive(s, out, depth);
}

// Splits at the last + or - of the slice, which makes sums group to the left: a-b-c gives the
// entries -, -, a, b, c. What follows that operator holds only * and /, so Term can take it. The
// slice must be free of comparisons.
bool FormulaParser::Additive(Slice const& s, tagFUNCTION_STACK& out, int depth)
{
    if (depth > m_maxDepth)
        return false;
    auto const& ops = s.group->ops;
    std::int32_t k = -1;
    if (s.last > s.first) {
        FormulaLayout::Op const& lastOp = ops[static_cast<std::size_t>(s.last - 1)];
        k = lastOp.symbol == '+' || lastOp.symbol == '-' ? s.last - 1 : lastOp.previousAdditive;
    }
    // The link may lead to an operator left of this slice. In a+b<c*d the right side starts at
    // operator index 2, but its * links to the + at index 0, so the slice has no sum of its own.
    if (k < s.first)
        return Term(s, out, depth);
    FormulaLayout::Op const& op = ops[static_cast<std::size_t>(k)];
    std::int32_t const p = op.pos;
    Slice const after{p + 1, s.end, k + 1, s.last, s.group};
    // An operator at the very start has no left operand. A minus negates the whole product after
    // it, so -a*b is -(a*b); a leading plus fails.
    if (p == s.begin) {
        if (op.symbol != '-')
            return false;
        Append(out, tagSTACK_ITEM::kArithmetic)->arithmetic = tagSTACK_ITEM::kNegation;
        return Term(after, out, depth + 1);
    }
    // p lies beyond s.begin here, so the byte before it is still inside the slice.
    char const before = m_text[static_cast<std::size_t>(p - 1)];
    bool const signs = op.symbol == '-' && (before == '*' || before == '/' || before == '+' || before == '-');
    if (signs && k - 1 >= s.first) {
        // The "-" signs what follows; the entry takes the operator before
        // it, whatever stands further left: a+b*-c is (a+b)*(-c).
        static constexpr char kSymbols[] = "+-*/";
        // The position in kSymbols is stored as the arithmetic value, so the order of the
        // characters is tied to the numbering of those values.
        int const arithmetic = static_cast<int>(std::string_view(kSymbols).find(before));
        Append(out, tagSTACK_ITEM::kArithmetic)->arithmetic = arithmetic;
        // The left operand ends before the operator that stands in front of the minus, and both
        // operators are dropped from its range. For a+b*-c the entries are *, +, a, b, negation,
        // c. If nothing stands before that operator, the left slice is empty and Primary rejects
        // it.
        if (!Additive({s.begin, p - 1, s.first, k - 1, s.group}, out, depth + 1))
            return false;
        Append(out, tagSTACK_ITEM::kArithmetic)->arithmetic = tagSTACK_ITEM::kNegation;
        return Term(after, out, depth + 1);
    }
    Append(out, tagSTACK_ITEM::kArithmetic)->arithmetic = op.symbol == '+' ? tagSTACK_ITEM::kPlus : tagSTACK_ITEM::kMinus;
    return Additive({s.begin, p, s.first, k, s.group}, out, depth + 1) && Term(after, out, depth + 1);
}

// Splits at the last * or /, so a/b/c is (a/b)/c. The right operand has no operator at this level
// and goes to Primary; the left one is split again until no operators remain.
bool FormulaParser::Term(Slice const& s, tagFUNCTION_STACK& out, int depth)
{
    if (depth > m_maxDepth)
        return false;
    if (s.last == s.first)
        return Primary(s.begin, s.end, out, depth);
    FormulaLayout::Op const& op = s.group->ops[static_cast<std::size_t>(s.last - 1)];
    if (op.symbol != '*' && op.symbol != '/')
        return false;
    Append(out, tagSTACK_ITEM::kArithmetic)->arithmetic = op.symbol == '*' ? tagSTACK_ITEM::kTimes : tagSTACK_ITEM::kDivided;
    return Term({s.begin, op.pos, s.first, s.last - 1, s.group}, out, depth + 1) &&
           Primary(op.pos + 1, s.end, out, depth + 1);
}

// Chooses by the first byte of an operand. The order matters: literals, brackets and calls may
// contain dots, and NextDot reports those too, so the search for a compound name has to come last.
// An empty operand, as in "a*" or "()", fails.
bool FormulaParser::Primary(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth)
{
    if (depth > m_maxDepth || m_layout.CutsLiteral(begin, end))
        return false;
    if (begin == end)
        return false;  // an empty name
    char const c = m_text[static_cast<std::size_t>(begin)];
    if ((c >= '0' && c <= '9') || c == ',')
        return Number(begin, end, out);
    if (c == '"') {
        // Whatever follows the closing quote is ignored.
        std::int32_t const close = m_layout.PartnerOf(begin);
        Append(out, tagSTACK_ITEM::kTextLiteral)->text = CString(m_text.data() + begin + 1, close - begin - 1);
        return true;
    }
    if (c == '(') {
        std::int32_t const close = m_layout.PartnerOf(begin);
        // The bracket must span the whole operand; "(a)b" fails here.
        if (close != end - 1)
            return false;
        FormulaLayout::Group const& group = m_layout.GroupOpenedAt(begin);
        // The inner text is a group with its own operator list, so the index range starts again at
        // 0.
        return Expression({begin + 1, close, 0, static_cast<std::int32_t>(group.ops.size()), &group}, out, depth + 1);
    }
    if (c == '_')
        return Call(begin, end, out, depth);
    if (m_layout.NextDot(begin) < end)
        return Compound(begin, end, out, depth);
    return CellName(begin, end, out);
}

// Reads a number with an optional unit behind it: "2,5" gives 2.5, and whatever StrToD leaves over
// is looked up as a unit whose factor scales the value. An unknown unit fails the formula.
bool FormulaParser::Number(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out)
{
    // A copy, because StrToD needs a terminating null and the comma is replaced in place.
    std::string number(Text(begin, end));
    // The first comma is the decimal point.
    if (std::size_t const comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    char* stop = nullptr;
    double value = CClassicLocale::StrToD(number.c_str(), &stop);
    if (stop == number.c_str())
        return false;
    std::string_view unit(stop);
    if (!unit.empty()) {
        // One dot after the unit is dropped before the look-up.
        if (unit.back() == '.')
            unit.remove_suffix(1);
        int const found = formula::FindUnit(unit);
        if (found < 0)
            return false;
        value *= _MetricsArray[found].factor;
    }
    Append(out, tagSTACK_ITEM::kNumber)->number = value;
    return true;
}

// Binds a plain name to a cell of m_current. A name bound as a number needs no object: its field
// is itself the value, so it compiles even when m_current is null.
bool FormulaParser::CellName(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out)
{
    formula::CellName const* name = formula::FindCellName(Text(begin, end));
    if (name == nullptr)
        return false;
    tagCellHandle handle;
    handle.field = name->field;
    switch (name->binding) {
    case formula::CellName::kNumber: Append(out, tagSTACK_ITEM::kNumber)->number = name->field; return true;
    case formula::CellName::kAlwaysFails: return false;
    case formula::CellName::kPaintCell: handle.row = tagCellHandle::kPaint; break;
    case formula::CellName::kTextCell: handle.row = tagCellHandle::kText; break;
    case formula::CellName::kTheText:
        handle.row = tagCellHandle::kText;
        if (m_current == nullptr)
            return false;
        handle.object = m_current->GetHandle();
        // Differs from other text cells only in the kind of the entry.
        return Reference(handle, tagSTACK_ITEM::kTextReference, out);
    case formula::CellName::kScale: handle.row = tagCellHandle::kScale; break;
    }
    if (m_current == nullptr)
        return false;
    handle.object = m_current->GetHandle();
    return Reference(handle, tagSTACK_ITEM::kCellReference, out);
}

// Resolves the handle now only to prove that the cell exists; the entry stores the handle, not the
// cell pointer. The pointer goes to m_bound together with its object. Nothing is appended when the
// cell is missing.
bool FormulaParser::Reference(tagCellHandle const& handle, int kind, tagFUNCTION_STACK& out)
{
    CSheetItem* cell = handle.Resolve();
    if (cell == nullptr)
        return false;
    Append(out, kind)->reference = handle;
    if (m_bound != nullptr)
        m_bound->push_back({handle.object.Get(), cell});
    return true;
}

// The counterpart of CellName for Resolve. It has to end at a real cell of the paint or its text,
// so names for numbers, the scale and the failing ones are refused.
bool FormulaParser::BindName(std::int32_t begin, std::int32_t end, tagCellHandle& handle) const
{
    formula::CellName const* name = formula::FindCellName(Text(begin, end));
    if (name == nullptr || m_current == nullptr)
        return false;
    handle.field = name->field;
    switch (name->binding) {
    case formula::CellName::kPaintCell: handle.row = tagCellHandle::kPaint; break;
    case formula::CellName::kTextCell:
    case formula::CellName::kTheText: handle.row = tagCellHandle::kText; break;
    default: return false;
    }
    handle.object = m_current->GetHandle();
    return true;
}

// Follows a path of parent, child and objid steps to one cell, with no output stack. For
// "parent.child2.x" paint becomes the parent and begin 7, then paint becomes GetChild(1) and begin
// 14, and "x" is bound there. paint is the caller's variable and keeps the last object reached,
// also on failure; m_current is left changed as well.
CSheetItem* FormulaParser::Resolve(CPaint*& paint, int& dimension)
{
    std::int32_t begin = 0;
    std::int32_t const end = static_cast<std::int32_t>(m_text.size());
    // Each step that moves to another paint goes round once more.
    for (;;) {
        // Catches what the previous step left behind: a missing parent, an ID without an object,
        // or a path that ends in its dot.
        if (paint == nullptr || begin >= end || m_layout.CutsLiteral(begin, end))
            return nullptr;
        char const c = m_text[static_cast<std::size_t>(begin)];
        if ((c >= '0' && c <= '9') || c == ',' || c == '"' || c == '(' || c == '_')
            return nullptr;
        m_current = paint;
        tagCellHandle handle;
        std::int32_t const dot = m_layout.NextDot(begin);
        if (dot >= end) {
            if (!BindName(begin, end, handle))
                return nullptr;
        } else {
            std::string_view const prefix = Text(begin, dot);
            std::string_view name;
            std::int32_t n = 0;
            if (prefix == "parent") {
                paint = paint->m_parent;
                begin = dot + 1;
                continue;
            }
            if (!SplitNumbered(begin, dot, name, n))
                return nullptr;
            if (name == "child") {
                // The class is checked before the cast; a step into a paint that is not a group
                // gives null and fails.
                auto* group = paint->GetIDClass() == CPaint::kGroup ? static_cast<CGroup*>(paint) : nullptr;
                if (group == nullptr || n < 1 || n > group->GetChildCount())
                    return nullptr;
                paint = group->GetChild(n - 1);
                begin = dot + 1;
                continue;
            }
            if (name == "objid") {
                CPageData* page = CurrentPage();
                if (page == nullptr || n < 1 || n > page->m_objectCounter)
                    return nullptr;
                paint = page->FindPaint(n);
                begin = dot + 1;
                continue;
            }
            int const section = formula::FindSection(name);
            std::string_view cellName;
            std::int32_t m = 0;
            // An item names an object and not a cell, so it cannot end a path.
            if (section < 0 || section == static_cast<int>(formula::Section::kItem) ||
                !SplitNumbered(dot + 1, end, cellName, m))
                return nullptr;
            int const cell = formula::FindSectionCell(cellName);
            handle.object = paint->GetHandle();
            if (cell < 0 || !BindSection(section, cell, n, m, handle))
                return nullptr;
        }
        CSheetItem* found = handle.Resolve();
        if (found != nullptr) {
            // dimension is written only for a non-zero code, so the caller's starting value
            // survives otherwise.
            if (int const d = DimensionOf(handle, *paint); d != 0)
                dimension = d;
        }
        return found;
    }
}

// Maps a cell to a dimension code, where 0 means that it has none. The result depends on the
// handle's row and field, and for some rows also on the state of the paint.
int FormulaParser::DimensionOf(tagCellHandle const& handle, CPaint const& paint)
{
    // Width, height and the points along them follow a group's size only
    // inside a group of its own (not a page's root).
    bool const inGroup = paint.m_parent != nullptr && paint.m_parent->m_id != 0;
    // A control point's x or y by its behaviour value.
    auto byBehaviour = [](double behaviour, int plain, int first) {
        // The value is cut to an integer first. With first = 9 a behaviour of 3 gives 10, and 8
        // gives 10 as well, because 2 to 4 and 7 to 9 map alike. Values above 9 count as plain,
        // negative ones give 0.
        int const b = static_cast<int>(behaviour);
        if (b == 0 || b == 1 || b == 5 || b == 6 || b > 9)
            return plain;
        if (b >= 2 && b <= 4)
            return first + (b - 2);
        if (b >= 7 && b <= 9)
            return first + (b - 7);
        return 0;
    };
    switch (handle.row) {
    case tagCellHandle::kPaint:
        switch (handle.field) {
        case tagCellHandle::kLocPinX: return 1;
        case tagCellHandle::kLocPinY: return 2;
        case tagCellHandle::kWidth: return inGroup ? 3 : 0;
        case tagCellHandle::kHeight: return inGroup ? 4 : 0;
        case tagCellHandle::kBeginX:
        case tagCellHandle::kEndX:
        case tagCellHandle::kOriginX: return inGroup ? 5 : 0;
        case tagCellHandle::kBeginY:
        case tagCellHandle::kEndY:
        case tagCellHandle::kOriginY: return inGroup ? 6 : 0;
        default: return 0;
        }
    case tagCellHandle::kText:
        switch (handle.field) {
        case tagCellHandle::kTextWidth:
        case tagCellHandle::kTextOriginX: return 1;
        case tagCellHandle::kTextHeight:
        case tagCellHandle::kTextOriginY: return 2;
        case tagCellHandle::kTextPinX: return 7;
        case tagCellHandle::kTextPinY: return 8;
        default: return 0;
        }
    case tagCellHandle::kSegment: {
        auto const* shape = dynamic_cast<CShape const*>(&paint);
        // The geometry is tested before the segment type is asked for. Fields alternate between
        // codes 1 and 2, but fields 4 and 5 of an elliptical arc have no dimension.
        bool const elliptical =
            shape != nullptr && shape->GetGeometry(handle.section) != nullptr &&
            shape->GetSegmentType(handle.section, handle.index) == CParSegment::kEllipticalArc;
        switch (handle.field) {
        case 0:
        case 2: return 1;
        case 1:
        case 3: return 2;
        case 4: return elliptical ? 0 : 1;
        case 5: return elliptical ? 0 : 2;
        default: return 0;
        }
    }
    case tagCellHandle::kConnect: return handle.field == 0 ? 1 : handle.field == 1 ? 2 : 0;
    case tagCellHandle::kControl: {
        if (handle.index < 0 || static_cast<std::size_t>(handle.index) >= paint.m_controlDots.size())
            return 0;
        tagCONTROLDOT const& dot = *paint.m_controlDots[static_cast<std::size_t>(handle.index)];
        if (handle.field == 0)
            return byBehaviour(dot.xBehaviour.GetDataDouble(), 1, 9);
        if (handle.field == 1)
            return byBehaviour(dot.yBehaviour.GetDataDouble(), 2, 12);
        return 0;
    }
    default: return 0;
    }
}

// Compiles a function call: the call entry first, then its context entries in the same stack, then
// one separate stack for each argument inside the call entry. The name is the text between "_" and
// the first "(".
bool FormulaParser::Call(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth)
{
    std::int32_t open = begin + 1;
    while (open < end && m_text[static_cast<std::size_t>(open)] != '(')
        ++open;
    if (open == end)
        return false;
    int const function = formula::FindFunction(Text(begin + 1, open));
    if (function < 0)
        return false;
    tagSTACK_ITEM* call = Append(out, tagSTACK_ITEM::kFunctionCall);
    call->function = function;
    // The context entries are placeholders in a fixed order for the function; the loop below fills
    // them.
    switch (formula::ContextOf(function)) {
    case formula::CallContext::kNone: break;
    case formula::CallContext::kPaint: Append(out, tagSTACK_ITEM::kNumber)->context = tagSTACK_ITEM::kContextPaint; break;
    case formula::CallContext::kPaintThenCell:
        Append(out, tagSTACK_ITEM::kNumber)->context = tagSTACK_ITEM::kContextPaint;
        Append(out, tagSTACK_ITEM::kNumber)->context = tagSTACK_ITEM::kContextCell;
        break;
    case formula::CallContext::kCellThenPaint:
        Append(out, tagSTACK_ITEM::kNumber)->context = tagSTACK_ITEM::kContextCell;
        Append(out, tagSTACK_ITEM::kNumber)->context = tagSTACK_ITEM::kContextPaint;
        break;
    }
    // Goes back from the end of the stack and stops at the call entry, so only the entries just
    // added are touched and contexts of earlier calls keep their values. With no m_current the
    // paint handle stays unset.
    for (int i = out.GetSize() - 1; i >= 0 && out[i] != call; --i) {
        tagSTACK_ITEM* context = out[i];
        if (context->context == tagSTACK_ITEM::kContextPaint && m_current != nullptr)
            context->paint = m_current->GetHandle();
        else if (context->context == tagSTACK_ITEM::kContextCell)
            context->cell = m_cell;
    }
    int const count = formula::_Functions[function].arguments;
    if (count == 0)
        return true;  // nothing between the parentheses is read
    std::int32_t const close = m_layout.PartnerOf(open);
    // The search for the closing parenthesis does not skip literals: one
    // whose parentheses do not pair would end the arguments elsewhere.
    if (close < 0 || close >= end || m_layout.HasUnpairedLiteral(open, close))
        return false;
    FormulaLayout::Group const& group = m_layout.GroupOpenedAt(open);
    // Too few separators fail. Surplus ones do not split: the last argument runs to the closing
    // parenthesis and contains them.
    if (group.separators.size() < static_cast<std::size_t>(count - 1))
        return false;
    bool compiled = true;
    std::int32_t argBegin = open + 1;
    // Walks once through the operators of the group, which are in text order, and deals them out
    // to the arguments. In _F(a+b;c*d) the first argument is [3, 6) with operator 0, the second
    // [7, 10) with operator 1.
    std::size_t op = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t const argEnd = i + 1 < count ? group.separators[static_cast<std::size_t>(i)] : close;
        if (i + 1 == count && argEnd == argBegin)
            compiled = false;  // the last argument must not be empty
        std::size_t const firstOp = op;
        while (op < group.ops.size() && group.ops[op].pos < argEnd)
            ++op;
        // Attached to the call before it is compiled, so a failed argument still hangs on the call
        // entry.
        auto* argument = new tagFUNCTION_STACK;
        call->arguments.Add(argument);
        // The earlier result stands last in the condition below, so a failure does not
        // short-circuit the next argument, whose references still reach m_bound.
        Slice const s{argBegin, argEnd, static_cast<std::int32_t>(firstOp), static_cast<std::int32_t>(op), &group};
        // Every argument is compiled, also after one failed.
        compiled = !m_layout.CutsLiteral(argBegin, argEnd) && Expression(s, *argument, depth + 1) && compiled;
        argBegin = argEnd + 1;
    }
    return compiled;
}

// Splits a name from the number at its end: "child12" gives "child" and 12, while "x01" gives "x0"
// and 1. Without a digit from 1 to 9 the whole text is the name and the number is 0, which fails
// the range checks that start at 1. Text after the number, as in "a1b", fails.
bool FormulaParser::SplitNumbered(std::int32_t begin, std::int32_t end, std::string_view& name,
                                  std::int32_t& number) const
{
    std::int32_t digits = begin;
    while (digits < end && !IsDigit1To9(m_text[static_cast<std::size_t>(digits)]))
        ++digits;
    name = Text(begin, digits);
    number = 0;
    if (digits == end)
        return true;
    std::string const text(Text(digits, end));
    char* stop = nullptr;
    // Base 0 reads decimal here, because the text cannot start with a zero.
    long const value = CClassicLocale::StrToL(text.c_str(), &stop, 0);
    if (*stop != '\0')
        return false;
    // Beyond any count: fails the range checks.
    number = value > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(value);
    return true;
}

// Null without a tool; the callers test the result before they look up an ID.
CPageData* FormulaParser::CurrentPage() const
{
    return m_tool != nullptr ? m_tool->GetCurrentPage() : nullptr;
}

// Compiles one operand with paint as the current object and restores the previous one on success
// and on failure. In child1.x+y only x binds to the child, y still binds to the object before. A
// call behind the prefix gets the child as its paint context too.
bool FormulaParser::PrimaryOf(CPaint* paint, std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth)
{
    CPaint* const previous = m_current;
    m_current = paint;
    bool const compiled = Primary(begin, end, out, depth + 1);
    m_current = previous;
    return compiled;
}

// Handles an operand with a dot: the part before the first dot is either a step to another paint,
// after which the rest is a new operand, or a section whose cell follows. Steps can be chained,
// since the rest comes back here through Primary.
bool FormulaParser::Compound(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth)
{
    std::int32_t const dot = m_layout.NextDot(begin);
    std::string_view const prefix = Text(begin, dot);
    if (m_current == nullptr)
        return false;
    if (prefix == "parent") {
        CGroup* parent = m_current->m_parent;
        // A parent with ID 0 cannot be addressed from a compiled formula. Resolve makes no such
        // test.
        if (parent == nullptr || parent->m_id == 0)
            return false;
        return PrimaryOf(parent, dot + 1, end, out, depth);
    }
    std::string_view name;
    std::int32_t n = 0;
    if (!SplitNumbered(begin, dot, name, n))
        return false;
    if (name == "child") {
        auto* group = m_current->GetIDClass() == CPaint::kGroup ? static_cast<CGroup*>(m_current) : nullptr;
        if (group == nullptr || n < 1 || n > group->GetChildCount())
            return false;
        return PrimaryOf(group->GetChild(n - 1), dot + 1, end, out, depth);
    }
    if (name == "objid") {
        CPageData* page = CurrentPage();
        if (page == nullptr || n < 1 || n > page->m_objectCounter)
            return false;
        CPaint* found = page->FindPaint(n);
        // An ID within the range may still have no object. The digit test is needed because
        // Primary would take the rest as a number: objid5.7 would otherwise compile to 7.
        if (found == nullptr || (dot + 1 < end && IsDigit1To9(m_text[static_cast<std::size_t>(dot) + 1])))
            return false;
        return PrimaryOf(found, dot + 1, end, out, depth);
    }
    int const section = formula::FindSection(name);
    if (section < 0)
        return false;
    return Section(section, n, dot + 1, end, out);
}

// n is the number behind the section name, m the one behind the cell name. m_current must not be
// null, which Compound has checked before.
bool FormulaParser::Section(int section, std::int32_t n, std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out)
{
    std::string_view cellName;
    std::int32_t m = 0;
    if (!SplitNumbered(begin, end, cellName, m))
        return false;
    int const cell = formula::FindSectionCell(cellName);
    if (cell < 0)
        return false;
    if (section == static_cast<int>(formula::Section::kItem)) {
        // An object handle: the object with ID m, or none.
        CPageData* page = CurrentPage();
        if (page == nullptr || m < 1 || m > page->m_objectCounter)
            return false;
        tagSTACK_ITEM* entry = Append(out, tagSTACK_ITEM::kObjectHandle);
        // An ID within the range but without an object still compiles, to an entry with an unset
        // handle; an objid prefix fails in that case.
        if (CPaint* found = page->FindPaint(m))
            entry->paint = found->GetHandle();
        return true;
    }
    tagCellHandle handle;
    handle.object = m_current->GetHandle();
    if (!BindSection(section, cell, n, m, handle))
        return false;
    return Reference(handle, tagSTACK_ITEM::kCellReference, out);
}

// Turns section, cell and the two row numbers into a handle on m_current, which must not be null;
// the caller sets handle.object. Only the geometry section reads n, the others ignore it. After
// false the handle is partly filled and must not be used.
bool FormulaParser::BindSection(int section, int cell, std::int32_t n, std::int32_t m, tagCellHandle& handle)
{
    CPaint& paint = *m_current;
    int field = -1;
    // Formula rows count from 1, handle rows from 0.
    handle.index = m - 1;
    switch (static_cast<formula::Section>(section)) {
    case formula::Section::kGeometry: {
        auto* shape = dynamic_cast<CShape*>(&paint);
        if (shape == nullptr || !InRows(shape->m_geometry, n))
            return false;
        handle.section = n - 1;
        // These two cells belong to the section as a whole, so they return before m is checked.
        // Without a number behind the cell name, handle.index is -1 here.
        if (cell == static_cast<int>(SectionCell::kVisible) || cell == static_cast<int>(SectionCell::kFilled)) {
            handle.row = tagCellHandle::kSection;
            handle.field = cell == static_cast<int>(SectionCell::kVisible) ? 0 : 1;
            return true;
        }
        field = FieldInRange(cell, SectionCell::kX, SectionCell::kD);
        // n has passed its range check above, so the section can be indexed to test m against its
        // segments.
        if (field < 0 || !InRows(shape->m_geometry[static_cast<std::size_t>(n - 1)]->segments, m))
            return false;
        handle.row = tagCellHandle::kSegment;
        break;
    }
    case formula::Section::kVariables:
        handle.row = tagCellHandle::kVariable;
        field = InRows(paint.m_variables, m) ? PairField(cell) : -1;
        break;
    case formula::Section::kControls:
        handle.row = tagCellHandle::kControl;
        field = InRows(paint.m_controlDots, m) ? ControlField(cell) : -1;
        break;
    case formula::Section::kConnect:
        handle.row = tagCellHandle::kConnect;
        field = InRows(paint.m_connectDots, m) ? PairField(cell) : -1;
        break;
    case formula::Section::kChar: {
        CText* text = paint.GetTextPtr(false);
        handle.row = tagCellHandle::kCharacter;
        // A paint without text gives -1 here, the same result as a missing row or a cell that is
        // not part of this section.
        field = text != nullptr && InRows(text->m_runs, m) ? FieldInRange(cell, SectionCell::kFont, SectionCell::kStyle) : -1;
        break;
    }
    case formula::Section::kPara: {
        CText* text = paint.GetTextPtr(false);
        handle.row = tagCellHandle::kParagraph;
        field = text != nullptr && InRows(text->m_paragraphs, m)
                    ? FieldInRange(cell, SectionCell::kFirstInd, SectionCell::kHAlign)
                    : -1;
        break;
    }
    case formula::Section::kActions:
        handle.row = tagCellHandle::kAction;
        field = InRows(paint.m_actions, m) ? FieldInRange(cell, SectionCell::kAction, SectionCell::kDisabled) : -1;
        break;
    case formula::Section::kItem: return false;
    }
    // The common exit for a missing row or a foreign cell. It has to come before the cast, which
    // would turn -1 into field 255.
    if (field < 0)
        return false;
    handle.field = static_cast<std::uint8_t>(field);
    return true;
}
