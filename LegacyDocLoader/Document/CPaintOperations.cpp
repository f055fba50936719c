// The old editor's operations on a paint's IDs, links, cells and
// selection, kept for the paths that still ask them.

#include <cmath>

#include "CGroup.h"
#include "CPageData.h"
#include "CPaint.h"
#include "CSheetItem.h"
#include "CTool.h"

namespace {

// The shift binds tighter than the mask, so Bit(0x400, 10) is true and Bit(0x400, 9) false.
bool Bit(std::int32_t flags, int bit)
{
    return (flags >> bit & 1) != 0;
}

}  // namespace

// The old and new IDs are recorded as a pair before m_id changes, so that references to the old
// one can be matched later. Without a current page the new ID is 0.
void CPaint::UpdateID()
{
    CPageData* const page = m_tool != nullptr ? m_tool->GetCurrentPage() : nullptr;
    int const id = page != nullptr ? page->GetNewID() : 0;
    // A page whose counter is at its end has no ID to give; a paint of -1
    // would answer every failed lookup.
    if (id < 0)
        return;
    if (m_tool != nullptr && m_tool->GetUpdateIDArray() != nullptr)
        m_tool->GetUpdateIDArray()->Add(CPoint(m_id, id));
    m_id = id;
}

void CPaint::FreeID()
{
    if (m_tool != nullptr)
        m_tool->AddDelID(m_id, this);
}

void CPaint::ReserveID()
{
    if (m_tool != nullptr)
        m_tool->RemoveAtID(m_id, this);
}

// Adds this paint to a table indexed by ID. Negative IDs and those at or above count are passed
// over, which keeps the write inside the table.
void CPaint::CheckPaintIDs(int* counts, int count)
{
    if (m_id >= 0 && m_id < count)
        ++counts[m_id];
}

// The two tests are independent: a paint whose link and double-click action both lead to the page
// is added twice, so the list may hold duplicates.
void CPaint::UpdatePaintsWithRemovedLinks(int page, std::vector<CPaint*>* out)
{
    if (m_hyperlink != nullptr && m_hyperlink->m_nType == 4 && m_hyperlink->m_nPage == page)
        out->push_back(this);
    if (m_events.dblClickAction == 9 && m_events.dblClickPage == page)
        out->push_back(this);
}

// Types from 25 up map to slots from 0: with a count of 3, types 25 to 27 fill slots 0 to 2. The
// first paint of a type keeps the slot, but later ones still answer true.
bool CPaint::CollectSymbols(CPaint** table, int count)
{
    int const code = m_type;
    if (code < 25 || code >= 25 + count)
        return false;
    if (table[code - 25] == nullptr)
        table[code - 25] = this;
    return true;
}

// Detaches the paint from its group, tool and glued paints and moves it to the origin. Cells
// driven by a formula keep their values.
void CPaint::SetIndepended()
{
    if (!m_twoDimensional) {
        m_beginTarget = m_endTarget = nullptr;
        m_beginXLink = m_beginYLink = m_endXLink = m_endYLink = nullptr;
        // Both midpoints are worked out before any cell changes. Ends at x = 2 and x = 6 have
        // their middle at 4 and become -2 and 2, so the line keeps its length and is centred on 0.
        double const midX = (m_beginX.GetDataDouble() + m_endX.GetDataDouble()) / 2;
        double const midY = (m_beginY.GetDataDouble() + m_endY.GetDataDouble()) / 2;
        for (auto [cell, shift] : {std::pair{&m_beginX, midX}, std::pair{&m_endX, midX}, std::pair{&m_beginY, midY},
                                   std::pair{&m_endY, midY}})
            if (!cell->IsFormulaDriven())
                cell->SetDataDouble(cell->GetDataDouble() - shift);
    }
    m_parent = nullptr;
    m_tool = nullptr;
    SetPos(nullptr);
    SetFlagOper(-1);
    for (CSheetItem* cell : {static_cast<CSheetItem*>(&m_transform.originX), static_cast<CSheetItem*>(&m_transform.originY)})
        if (!cell->IsFormulaDriven())
            cell->SetDataDouble(0.0);
}

// kind chooses a family of dots and index one dot within it; each family has its own protection
// bits. Kinds without a case of their own are selectable.
bool CPaint::CanSelectDot(int kind, int index) const
{
    bool const drawable = (m_drawFlags & 1) != 0;
    switch (kind) {
    case 0: return !Bit(m_protection, 10);
    case 1:
        if (!drawable)
            return false;
        // A one-dimensional paint offers only frame points 3 and 7.
        if (!m_twoDimensional)
            return !Bit(m_protection, 1) && GetBehavior() == 0 && (index == 3 || index == 7);
        if (CheckProtect(0) && (CheckProtect(6) || CheckProtect(5)))
            return false;
        if (CheckProtect(10) || index < 0 || index >= 8 || m_frame[index].visible == 0)
            return false;
        if (CheckProtect(6) && CheckProtect(5))
            return false;
        // Protection 5 blocks points 1 and 5, protection 6 blocks 3 and 7, and either one blocks
        // the even points. With 5 alone set, only 3 and 7 remain, provided protections 0 and 10
        // are clear.
        if ((index == 1 || index == 5) && CheckProtect(5))
            return false;
        if ((index == 3 || index == 7) && CheckProtect(6))
            return false;
        if (index % 2 != 0)
            return true;
        return !CheckProtect(5) && !CheckProtect(6);
    case 2:
        if (!drawable || CheckProtect(1))
            return false;
        return m_twoDimensional ? index % 2 == 0 : index == 0 || index == 1;
    case 3:
        if (m_twoDimensional || !drawable)
            return false;
        if (index == 0)
            return !Bit(m_protection, 8);
        if (index == 1)
            return !Bit(m_protection, 9);
        return true;
    case 4: return drawable && !Bit(m_protection, 4) && !m_twoDimensional;
    case 5:
    case 6: return drawable && const_cast<CPaint*>(this)->GetTextPtr(false) != nullptr;
    case 9: return (m_drawFlags & 2) != 0;
    default: return true;
    }
}

// Switches between 0 and 1, and any other kind goes to 0. Only the kind changes; the target and
// links stay as they were.
void CPaint::SetTypeGlue(bool end)
{
    std::int32_t& kind = end ? m_endGlue : m_beginGlue;
    kind = kind == 0 ? 1 : 0;
}

// The list receives pointers into this paint's own dots, variables and members, so it must not be
// used after they are freed, for instance by FreeAll.
void CPaint::FillSheetItemsForFreeLinks(std::vector<CSheetItem*>& list)
{
    for (auto const& dot : m_controlDots)
        list.insert(list.end(), {&dot->x, &dot->y, &dot->xDynamic, &dot->yDynamic, &dot->xBehaviour, &dot->yBehaviour});
    for (auto const& dot : m_connectDots)
        list.insert(list.end(), {&dot->x, &dot->y});
    for (auto const& variable : m_variables)
        list.insert(list.end(), {&variable->x, &variable->y});
    TRANSFORM& t = m_transform;
    list.insert(list.end(), {&t.width, &t.height, &t.originX, &t.originY, &t.localPinX, &t.localPinY, &t.angle,
                             &t.flipX, &t.flipY, &m_beginX, &m_beginY, &m_endX, &m_endY});
}

// Clears bit 0x10 and leaves the other flags. Width and height are exempt and keep theirs.
void CPaint::FreeSILink(CSheetItem* cell)
{
    if (cell == &m_transform.width || cell == &m_transform.height)
        return;
    cell->SetFormulaFlags(static_cast<std::uint8_t>(cell->GetFormulaFlags() & ~0x10));
}

// Expresses the cell as a share of its base: a value of 3 over a base of 12 gives 0.25. An
// existing default formula only gets a new coefficient, and a user formula that drives its cell is
// left alone.
void CPaint::SetDefaultFormula(CSheetItem* cell, CSheetItem* base)
{
    double const baseValue = base->GetDataDouble();
    // Written as a negated comparison so that a NaN base also counts as near zero and is not used
    // as a divisor.
    bool const nearZero = !(std::fabs(baseValue) >= 0.0001);
    if ((cell->GetFormulaFlags() & CSheetItem::kDefaultFormula) != 0) {
        if (nearZero)
            cell->SetNullFormula();
        else
            cell->SetDefaultKoef(cell->GetDataDouble() / baseValue);
        return;
    }
    if ((cell->GetFormulaFlags() & CSheetItem::kUserFormula) != 0 && cell->IsFormulaDriven())
        return;
    if (nearZero)
        cell->SetNullFormula();
    else
        cell->SetDefaultFormula(base, cell->GetDataDouble() / baseValue);
}

void CPaint::SetNullFormula(CSheetItem* cell)
{
    if ((cell->GetFormulaFlags() & CSheetItem::kNoFormula) != 0 || cell->IsFormulaDriven())
        return;
    cell->SetNullFormula();
}

void CPaint::FreeAll()
{
    FreeConnectors();
    FreeControls();
    m_variables.clear();
    m_actions.clear();
    m_hyperlink.reset();
}

int CPaint::GetPositionInPaternGroup() const
{
    if (m_parent == nullptr)
        return -1;
    for (int i = 0; i < m_parent->GetChildCount(); ++i)
        if (m_parent->GetChild(i) == this)
            return i;
    return -1;
}

// A paint without a parent has position -1, so the first test ends the chain before m_parent is
// used. An index outside the child list or equal to the present place changes nothing.
void CPaint::SendIndex(int index)
{
    int const at = GetPositionInPaternGroup();
    if (at < 0 || at == index || index < 0 || index >= m_parent->GetChildCount())
        return;
    m_parent->MoveChild(at, index);
}
