/*
 * Implements what paints share: reading the common record, preparing its cells, mapping points
 * between local and page coordinates, and merging boxes. Serialize reads the fields in an order
 * that depends on the document version, then derives the frame and the pin offset from the cells.
 * PrepareAll later compiles the cells with a tool and rebuilds the frame from the results. The
 * mappings use the transform cells, m_myPos and the parent's position, so these have to be current
 * before points or boxes are asked for.
 */
#include "CPaint.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <algorithm>

#include "ArchiveValues.h"
#include "CArch.h"
#include "CCompiler.h"
#include "CDocProperties.h"
#include "CQKHandle.h"
#include "CTool.h"
#include "CellPreparation.h"
#include "NumberFunctions.h"
#include "RecordReading.h"

using legacy_record::kByteCell;
using legacy_record::kDoubleCell;
using legacy_record::kTextCell;
using legacy_record::ReadCount;
using legacy_record::ReadCells;
using legacy_record::RenumberAlignment;
using legacy_record::SetUnlessDriven;

namespace {

char const kTaskOpen[] = "<XJTASKINFODATA>";
char const kTaskClose[] = "</XJTASKINFODATA>";
// sizeof counts the terminating zero, which is not part of the tag.
constexpr int kTaskOpenLength = sizeof kTaskOpen - 1;
constexpr int kTaskCloseLength = sizeof kTaskClose - 1;

// The fields of a task block, "%d,%d,%d,%f,%f,%f,%f" as the old editor
// wrote them, read without the locale and with the numbers kept as doubles
// (a date's fraction is its time of day). Reading stops at the first field
// that does not parse; the fields after it stay 0.
struct TaskFields {
    int flags[3] = {};
    double numbers[4] = {};
};

// Steps through comma-separated numbers in a character range it does not own. A failed Next may
// already have passed the comma and blanks, so the caller has to stop at the first false.
class FieldScanner {
public:
    FieldScanner(char const* begin, char const* end) : m_at(begin), m_end(end) {}

    template <class Number>
    bool Next(Number& value, bool comma)
    {
        if (comma) {
            if (m_at == m_end || *m_at != ',')
                return false;
            ++m_at;
        }
        // from_chars accepts neither leading blanks nor a plus sign, so both are passed over here.
        while (m_at != m_end && std::isspace(static_cast<unsigned char>(*m_at)))
            ++m_at;
        if (m_at != m_end && *m_at == '+')
            ++m_at;
        auto const [next, error] = std::from_chars(m_at, m_end, value);
        if (error != std::errc())
            return false;
        m_at = next;
        return true;
    }

private:
    char const* m_at;
    char const* m_end;
};

TaskFields ScanTaskFields(CString const& content)
{
    TaskFields fields;
    char const* text = content;
    FieldScanner scanner(text, text + content.GetLength());
    for (int i = 0; i < 3; ++i)
        if (!scanner.Next(fields.flags[i], i > 0))
            return fields;
    for (double& number : fields.numbers)
        if (!scanner.Next(number, true))
            return fields;
    return fields;
}


}  // namespace

CPaint::CPaint()
{
    m_transform.width.SetFormulaFlagBits(0x10);
    m_transform.height.SetFormulaFlagBits(0x10);
    RebuildFrame(0.0, 0.0);
}

CPaint::~CPaint()
{
    // Handles share this slot, so clearing it keeps them from reaching a destroyed paint.
    if (m_handleSlot)
        *m_handleSlot = nullptr;
    DeleteTaskInfo();
}

// The slot is made on the first request and shared by later handles, so one write in the
// destructor reaches them all.
PaintHandle CPaint::GetHandle()
{
    if (!m_handleSlot)
        m_handleSlot = std::make_shared<CPaint*>(this);
    return PaintHandle(m_handleSlot);
}

CPos CPaint::GetPos() const
{
    CPos pos;
    pos.x = m_transform.originX.GetData();
    pos.y = m_transform.originY.GetData();
    pos.angle = m_transform.angle.GetData();
    pos.flipX = m_transform.flipX.GetData() != 0 ? -1 : 1;
    pos.flipY = m_transform.flipY.GetData() != 0 ? -1 : 1;
    return pos;
}

CDPoint CPaint::GetCenterPointL() const
{
    return {m_transform.width.GetData() / 2, m_transform.height.GetData() / 2};
}

// The order is fixed: pin offset, flip, rotation in radians, origin, then the parent's placement.
// With pin (1,1), origin (10,5), no flip and a quarter turn, (2,1) becomes (1,0), then (0,1), then
// (10,6) before the parent applies.
CDPoint CPaint::Global(CPos const* parent, CDPoint p) const
{
    p.x += m_myPos.x;
    p.y += m_myPos.y;
    if (m_transform.flipX.GetData() != 0)
        p.x = -p.x;
    if (m_transform.flipY.GetData() != 0)
        p.y = -p.y;
    double const angle = m_transform.angle.GetData();
    CPos placed;
    placed.x = m_transform.originX.GetData();
    placed.y = m_transform.originY.GetData();
    if (angle == 0.0) {
        placed.x += p.x;
        placed.y += p.y;
    } else {
        placed.x += p.x * std::cos(angle) - p.y * std::sin(angle);
        placed.y += p.x * std::sin(angle) + p.y * std::cos(angle);
    }
    placed.angle = angle;
    placed.Plus(parent);
    return {placed.x, placed.y};
}

// Undoes Global in reverse order, on the placement already combined with the parent: translation,
// rotation by the negative angle, flip, pin offset. A flip factor of 1 or -1 is its own inverse,
// so multiplying by it again suffices.
CDPoint CPaint::Local(CPos const* parent, CDPoint p) const
{
    CPos placement = GetPos();
    placement.Plus(parent);
    p.x -= placement.x;
    p.y -= placement.y;
    double const a = placement.angle;
    if (a != 0.0)
        p = {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
    return {placement.flipX * p.x - m_myPos.x, placement.flipY * p.y - m_myPos.y};
}

// The reads follow the stored order, and each version test decides whether a field is present.
// Skipping or moving one would shift everything after it.
void CPaint::Serialize(CArch* archive, int version)
{
    CArch& a = *archive;
    ReadCells(a, {&m_transform.width, &m_transform.height, &m_transform.originX, &m_transform.originY,
                  &m_transform.angle, &m_transform.flipX, &m_transform.flipY, &m_transform.localPinX,
                  &m_transform.localPinY});
    // Versions up to 31 store one more cell here; it is read only to move past it.
    if (version <= 31) {
        CSheetItem_I dropped;
        dropped.Serialize(archive);
    }
    a >> m_id >> m_clipMin.x >> m_clipMin.y >> m_clipMax.x >> m_clipMax.y >> m_layer;
    ReadRows(a, version);
    std::int32_t kind = 0;
    a >> m_protection >> kind >> m_furtherKind;
    // The low half holds the draw flags, the high half the type: 0x00170008 gives flags 8 and type
    // 23.
    m_drawFlags = static_cast<std::uint16_t>(kind & 0xFFFF);
    m_type = static_cast<std::uint16_t>((static_cast<std::uint32_t>(kind) >> 16) & 0xFFFF);
    ReadFillAndLine(a, version);
    a >> m_events.dblClickAction >> m_events.dblClickPage;
    if (version > 6) {
        a >> m_events.eventText >> m_events.note;
        // Takes a task block out of the note, so the note keeps only its remaining text.
        LoadTaskInfo(m_events.note);
    }
    if (version > 7)
        ReadHyperlink(a, version);
    if (version > 17) {
        int const count = ReadCount(a, kDoubleCell + 2 * kTextCell + 2 * kByteCell, "actions");
        for (int i = 0; i < count; ++i) {
            auto action = std::make_unique<tagACTION>();
            action->action.Serialize(archive);
            action->action.SetFormulaFlagBits(0x40);
            ReadCells(a, {&action->menu, &action->prompt, &action->checked, &action->disabled});
            m_actions.push_back(std::move(action));
        }
    }
    ReadEnds(a, version);
    // Has to come after ReadEnds, which can still change the pin cells of old documents. Pins
    // (1,1) give the offset (-1,-1).
    RebuildFrame(m_transform.width.GetData(), m_transform.height.GetData());
    SetMyPos({-m_transform.localPinX.GetData(), -m_transform.localPinY.GetData()});
    if (version > 35)
        a >> m_storedWords[0] >> m_storedWords[1];
    legacy_record::CheckComplete(a, "paint record");
}

// Reads three counted lists in stored order, appending each row to a list this paint owns;
// variables exist only after version 1.
void CPaint::ReadRows(CArch& a, int version)
{
    int count = ReadCount(a, 2 * kDoubleCell, "connection dots");
    for (int i = 0; i < count; ++i) {
        auto dot = std::make_unique<tagConnectDot>();
        ReadCells(a, {&dot->x, &dot->y});
        m_connectDots.push_back(std::move(dot));
    }
    count = ReadCount(a, 4 * kDoubleCell + 2 + 1 + 4, "control dots");
    for (int i = 0; i < count; ++i) {
        auto dot = std::make_unique<tagCONTROLDOT>();
        ReadCells(a, {&dot->x, &dot->y, &dot->xDynamic, &dot->yDynamic});
        // Up to version 19 the two behaviours are plain bytes instead of cells, so their values
        // are put into the cells afterwards.
        if (version > 19) {
            ReadCells(a, {&dot->xBehaviour, &dot->yBehaviour});
        } else {
            std::uint8_t x = 0;
            std::uint8_t y = 0;
            a >> x >> y;
            SetUnlessDriven(dot->xBehaviour, x);
            SetUnlessDriven(dot->yBehaviour, y);
        }
        a >> dot->flag >> dot->name;
        m_controlDots.push_back(std::move(dot));
    }
    if (version > 1) {
        count = ReadCount(a, 2 * kDoubleCell, "variables");
        for (int i = 0; i < count; ++i) {
            auto variable = std::make_unique<tagVARIABLE>();
            ReadCells(a, {&variable->x, &variable->y});
            m_variables.push_back(std::move(variable));
        }
    }
}

void CPaint::ReadFillAndLine(CArch& a, int version)
{
    a >> m_fill.background;
    // After version 19 the foreground is a full cell, read by m_fill itself; before that it is a
    // single byte.
    if (version > 19) {
        m_fill.Serialize(&a);
    } else {
        std::uint8_t foreground = 0;
        a >> foreground;
        SetUnlessDriven(m_fill, foreground);
    }
    // In versions up to 3 a stored 36 becomes 50 and 49 becomes 63; other values stay as read.
    a >> m_fill.fillPattern;
    // Older documents numbered the patterns from 36 to 49 fourteen lower.
    if (version <= 3 && m_fill.fillPattern >= 36 && m_fill.fillPattern <= 49)
        m_fill.fillPattern += 14;
    a >> m_fill.colour2 >> m_fill.colour1 >> m_fill.shadowPattern;
    a >> m_line.linePattern >> m_line.lineWidth >> m_line.lineColour >> m_line.beginArrow >> m_line.endArrow >>
        m_line.arrowSize;
}

void CPaint::ReadHyperlink(CArch& a, int version)
{
    std::int32_t word = 0;
    // Zero means the paint has no link, and nothing further of it is stored.
    a >> word;
    if (word == 0)
        return;
    auto link = std::make_unique<CHyperLink>();
    CString texts[3];
    a >> link->m_nType >> texts[0] >> texts[1] >> texts[2];
    // All three texts are stored whatever the kind, and kind 2 takes the second. This has to
    // precede the broken-link test below, which overwrites the kind, so that a broken link keeps
    // its address.
    if (link->m_nType >= 1 && link->m_nType <= 3)
        link->m_Address = texts[link->m_nType - 1];
    bool blocks = true;
    // After version 36 the word carries flags and a page follows; versions 25 to 36 store the page
    // alone; older ones store none. The two blocks are missing only before version 16.
    if (version > 36) {
        link->m_option = (word & 0x4) != 0 ? 1 : 0;
        if ((word & 0x2) != 0)
            link->m_nType = -1;
        a >> link->m_nPage;
    } else if (version >= 25) {
        link->m_option = 1;
        a >> link->m_nPage;
    } else {
        link->m_option = 1;
        link->m_nPage = 0;
        blocks = version >= 16;
    }
    // The blocks are read and discarded to bring the archive to the next field.
    if (blocks) {
        CQKHandle dropped[2];
        ReadHandle(a, dropped[0]);
        ReadHandle(a, dropped[1]);
    }
    m_hyperlink = std::move(link);
}

// The end cells and glue values are stored only for a one-dimensional paint. Up to version 18
// there is no such byte and every paint is two-dimensional.
void CPaint::ReadEnds(CArch& a, int version)
{
    if (version > 18) {
        std::uint8_t twoD = 1;
        a >> twoD;
        m_twoDimensional = twoD != 0;
        if (!m_twoDimensional) {
            ReadCells(a, {&m_beginX, &m_beginY, &m_endX, &m_endY});
            a >> m_beginGlue >> m_endGlue;
        }
        return;
    }
    m_twoDimensional = true;
    if (version <= 4) {
        SetUnlessDriven(m_transform.localPinX, 0.0);
        SetUnlessDriven(m_transform.localPinY, 0.0);
    }
}

// Goes round the frame from (0,0): even indexes are corners, odd ones edge middles. For 4 by 2,
// point 2 is (0,2) and point 3 is (2,2). InitLocateRect relies on this order. The points' flags
// are reset as well.
void CPaint::RebuildFrame(double w, double h)
{
    CDPoint const points[8] = {{0, 0}, {0, h / 2}, {0, h}, {w / 2, h}, {w, h}, {w, h / 2}, {w, 0}, {w / 2, 0}};
    for (int i = 0; i < 8; ++i)
        m_frame[i] = CDotPoint{points[i].x, points[i].y, 1, 0};
}

// Keeps the list ascending, with an equal ID placed after those present: 5 goes into 2, 5, 5, 9 at
// index 3. The list has to be sorted already.
int CPaint::FillObjIDs(CArray<int>* list)
{
    int index = 0;
    while (index < list->GetSize() && list->At(index) <= m_id)
        ++index;
    list->InsertAt(index, m_id);
    return index;
}

void CPaint::SetPos(CPos const* parent)
{
    if (parent != nullptr)
        m_parentPos.Eq(parent);
    else
        m_parentPos = CPos();
}

bool CPaint::CheckProtect(int kind) const
{
    auto bit = [this](int n) { return (m_protection >> n & 1) != 0; };
    // Kind and the bit answering it; 10 is a rule of its own.
    static constexpr int kBits[14] = {7, 4, -1, 2, 3, 0, 1, 5, 8, 9, -1, 11, 12, 13};
    // When bits 7 and 0 agree they decide; otherwise bit 1 does. So 0x81 gives true, 0x80 false
    // and 0x82 true.
    if (kind == 10) {
        if (bit(7) && bit(0))
            return true;
        if (!bit(7) && !bit(0))
            return false;
        return bit(1);
    }
    // Kinds outside the table, and kind 2, which has no bit, count as unprotected.
    if (kind < 0 || kind >= 14 || kBits[kind] < 0)
        return false;
    return bit(kBits[kind]);
}

void CPaint::LoadTaskInfo(CString& note)
{
    int const start = note.Find(kTaskOpen);
    int const end = note.Find(kTaskClose);
    // Without both tags in the right order the note stays untouched and no task is created.
    if (start < 0 || end < 0 || start >= end)
        return;
    CString const content = note.Mid(start + kTaskOpenLength, end - start - kTaskOpenLength);
    TaskFields const fields = ScanTaskFields(content);
    // Creates the task if there is none, so m_task can be used below.
    SetTaskInfo(nullptr, true);
    m_task->hasStart = fields.flags[0] == 1;
    m_task->hasFinish = fields.flags[1] == 1;
    m_task->hasDuration = fields.flags[2] == 1;
    m_task->startDate = fields.numbers[0];
    m_task->finishDate = fields.numbers[1];
    m_task->durationHours = fields.numbers[2];
    m_task->percentComplete = fields.numbers[3];
    // Finds the seventh comma: one search here and up to six in the loop. From
    // "1,1,0,2,3,8,50,A,B" the resource text is "A,B", its own comma kept.
    int comma = content.Find(',');
    for (int i = 0; i < 6 && comma >= 0; ++i)
        comma = content.Find(',', comma + 1);
    if (comma >= 0)
        XJTaskSetResourceStr(m_task, content.Mid(comma + 1));
    note.Delete(start, end - start + kTaskCloseLength);
}

// An existing task is kept even with create set; a null src leaves its values alone.
void CPaint::SetTaskInfo(XJTaskProp const* src, bool create)
{
    if (create && m_task == nullptr)
        m_task = XJTaskCreate();
    if (m_task != nullptr && src != nullptr)
        XJTaskCopy(m_task, src);
}

void CPaint::DeleteTaskInfo()
{
    if (m_task == nullptr)
        return;
    // The resources hang on the task, so they go before it; the null afterwards makes a second
    // call do nothing.
    XJDestroyResources(m_task);
    delete m_task;
    m_task = nullptr;
}

// With an identity parent the result stays in the coordinates the origin cells are given in.
CDPoint CPaint::LPtoGP(CDPoint p) const
{
    CPos const identity;
    return Global(&identity, p);
}

// Without a tool there is no scale to apply, and the page coordinates are merely rounded.
CPoint CPaint::CalcDrawPoint(CDPoint p) const
{
    CDPoint const page = Global(p);
    if (m_tool != nullptr)
        return m_tool->UtoS(page);
    return CPoint(Round(page.x), Round(page.y));
}

CDPoint CPaint::CalcDrawPointD(CDPoint p) const
{
    CDPoint const page = Global(p);
    return m_tool != nullptr ? m_tool->UtoSd(page) : page;
}

// Mirrors within the frame, not about the pin: with width 4, x 1 becomes 3. The point is changed
// in place.
CDPoint* CPaint::DoFlip(CDPoint* p) const
{
    if (m_transform.flipX.GetData() != 0)
        p->x = m_transform.width.GetData() - p->x;
    if (m_transform.flipY.GetData() != 0)
        p->y = m_transform.height.GetData() - p->y;
    return p;
}

void CPaint::PrepareAll(CTool* tool)
{
    SetTool(tool);
    // The compiler needs this tool before any cell is compiled below.
    if (tool != nullptr && tool->GetCompiler() != nullptr)
        tool->GetCompiler()->SetTool(tool);
    // The dots read the frame's size as it was stored, before the frame's
    // own formulas are compiled.
    CompileDotsAndActions();
    CompileTransform();
    CSheetItem const& width = m_transform.width;
    CSheetItem const& height = m_transform.height;
    RebuildFrame(width.GetDataDouble(), height.GetDataDouble());
    // A copy is passed because SetPos writes m_parentPos, which would otherwise be its own source.
    CPos const parent = m_parentPos;
    SetPos(&parent);
    PrepareLinks();
}

// Only widens the box the caller has already filled, by the shadow, on one side per axis. An
// offset of (2,-1) adds 2 to max.x and takes 1 from min.y.
bool CPaint::MinMax(CPos const*, CDPoint* min, CDPoint* max, bool)
{
    if (m_fill.shadowPattern == 0)
        return true;
    CDocProperties const* properties = m_tool != nullptr ? m_tool->GetDocProperties() : nullptr;
    if (properties == nullptr)
        return true;
    double const dx = properties->m_shadowOffsetX;
    double const dy = properties->m_shadowOffsetY;
    (dx > 0 ? max->x : min->x) += dx;
    (dy > 0 ? max->y : min->y) += dy;
    return true;
}

bool CPaint::IsHidden() const
{
    // Without a tool no layer can be asked about, so the paint counts as shown.
    return m_tool != nullptr && m_tool->IsVisibleLock(m_layer, 1);
}

void CPaint::MergeClip(CDPoint& min, CDPoint& max, bool& first) const
{
    // While first is set, min and max hold no box yet, so they are replaced instead of merged and
    // their starting values do not count.
    if (first) {
        min = m_clipMin;
        max = m_clipMax;
        first = false;
        return;
    }
    min = {std::min(min.x, m_clipMin.x), std::min(min.y, m_clipMin.y)};
    max = {std::max(max.x, m_clipMax.x), std::max(max.y, m_clipMax.y)};
}

void CPaint::UpdateGlobMinMax(CDPoint* min, CDPoint* max, bool& first)
{
    if (!IsHidden())
        MergeClip(*min, *max, first);
}

bool CPaint::GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const
{
    // A paint left out changes neither the box nor first, so the next one can still start the box.
    if ((m_drawFlags & 0x8) != 0 || IsHidden())
        return false;
    MergeClip(min, max, first);
    return true;
}

bool CPaint::GetVisibleMinMax(CDPoint* min, CDPoint* max) const
{
    *min = m_clipMin;
    *max = m_clipMax;
    return true;
}

// The frame may be rotated, so its points are mapped before the extremes are taken; point 0 starts
// the box.
void CPaint::GetGlobalMinMaxPoints(CDPoint& min, CDPoint& max) const
{
    for (int i = 0; i < 8; ++i) {
        CDPoint const p = Global(CDPoint{m_frame[i].x, m_frame[i].y});
        if (i == 0) {
            min = max = p;
            continue;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

// The mapping is affine, so the images of the origin and the two unit points determine it. A local
// (x,y) then lands at offset.x + xx*x + xy*y and offset.y + yx*x + yy*y.
CPaint::PageMap CPaint::GetPageMap() const
{
    PageMap map;
    map.offset = Global(CDPoint{0, 0});
    CDPoint const x = Global(CDPoint{1, 0});
    CDPoint const y = Global(CDPoint{0, 1});
    map.xx = x.x - map.offset.x;
    map.yx = x.y - map.offset.y;
    map.xy = y.x - map.offset.x;
    map.yy = y.y - map.offset.y;
    return map;
}

void CPaint::InitLocateRect(CRect& rect) const
{
    // Corners 0, 2, 4 and 6 of the frame.
    CPoint first = CalcDrawPoint({m_frame[0].x, m_frame[0].y});
    rect.SetRect(first.x, first.y, first.x, first.y);
    for (int i = 2; i < 8; i += 2) {
        CPoint const p = CalcDrawPoint({m_frame[i].x, m_frame[i].y});
        rect.SetRect(std::min(rect.left, p.x), std::min(rect.top, p.y), std::max(rect.right, p.x),
                     std::max(rect.bottom, p.y));
    }
    // A flat frame would give an empty rectangle, so it is widened by one unit unless that would
    // overflow.
    if (rect.right == rect.left && rect.right < INT32_MAX)
        ++rect.right;
    if (rect.bottom == rect.top && rect.bottom < INT32_MAX)
        ++rect.bottom;
}

void CPaint::SetVisible(bool visible)
{
    for (CDotPoint& point : m_frame)
        point.visible = visible ? 1 : 0;
}

void CPaint::PrepareBoundRect()
{
    // A formula in either origin cell leaves the points' second values as they are.
    if (!m_transform.originX.IsStackFormulaEmpty() || !m_transform.originY.IsStackFormulaEmpty())
        return;
    for (CDotPoint& point : m_frame)
        point.second = 0;
}
