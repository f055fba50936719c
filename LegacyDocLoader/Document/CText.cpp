/*
 * Loads a rich text block from an archive, then answers queries about it and edits it. Runs and
 * paragraphs are parallel divisions of the same text: each element stores only the position where
 * it ends, and it starts where its predecessor ended. The range searches therefore depend on ends
 * that ascend through the list. Loading leaves at least one element in both lists, with the last
 * one reaching the text's end, and most setters leave cells driven by a formula untouched.
 */
#include "CText.h"

#include <algorithm>
#include <cmath>

#include "CArch.h"
#include "CChangesList.h"
#include "RecordReading.h"

using legacy_record::kByteCell;
using legacy_record::kDoubleCell;
using legacy_record::kIntCell;
using legacy_record::ReadCount;
using legacy_record::ReadCells;
using legacy_record::RenumberAlignment;
using legacy_record::SetUnlessDriven;


CText::CText()
{
    // One default run and one default paragraph exist from the start, so code that takes the first
    // or last element of a new block finds one.
    m_runs.push_back(std::make_unique<CHARACTER>());
    m_paragraphs.push_back(std::make_unique<PARAGRAF>());
}

void CText::Serialize(CArch* archive, int version)
{
    CArch& a = *archive;
    // The order of the reads here and below is the record's layout, so no read can be moved or
    // dropped without shifting everything after it.
    ReadCells(a, {&m_transform.width, &m_transform.height, &m_transform.originX, &m_transform.originY,
                  &m_transform.angle, &m_transform.pinX, &m_transform.pinY, &m_block.verticalAlign,
                  &m_block.topMargin, &m_block.bottomMargin, &m_block.leftMargin, &m_block.rightMargin,
                  &m_block.background});
    if (version <= 21)
        RenumberAlignment(m_block.verticalAlign);
    a >> m_pos.x >> m_pos.y >> m_pos.angle;
    // Later versions store a whole text cell, formula included; versions up to 23 store a bare
    // string, which is put into the cell as its value.
    if (version > 23) {
        m_text.Serialize(archive);
    } else {
        CString text;
        a >> text;
        m_text.SetData(text);
    }
    ReadRuns(a, version);
    ReadParagraphs(a, version);
    // The pin is reset before m_originOffset is taken from it below. In the other order the offset
    // would still hold the negated pin from the file.
    if (version <= 4) {
        SetUnlessDriven(m_transform.pinX, 0.0);
        SetUnlessDriven(m_transform.pinY, 0.0);
    }
    if (version > 32)
        a >> m_extra[0] >> m_extra[1] >> m_extra[2] >> m_extra[3];
    m_originOffset = {-m_transform.pinX.GetData(), -m_transform.pinY.GetData()};
    int const length = GetTextLen();
    // The last run is stretched to the text's end so that no trailing character is left without
    // one. ReadRuns and ReadParagraphs add a default element to an empty list, which is what makes
    // back() valid here. An end beyond the text is left alone.
    if (m_runs.back()->end < length)
        m_runs.back()->end = length;
    if (m_paragraphs.back()->end < length)
        m_paragraphs.back()->end = length;
    legacy_record::CheckComplete(a, "text record");
}

void CText::ReadRuns(CArch& a, int version)
{
    // Bytes one run takes in the file. The newer form is a 4-byte end, two int cells (font and
    // size) and four byte cells (colour, style and two dropped). The older form is a 4-byte end, a
    // 4-byte font, four plain bytes and an int cell for the size.
    int const runBytes = version > 28 ? 4 + 2 * kIntCell + 4 * kByteCell : 4 + 4 + 4 + kIntCell;
    int const count = ReadCount(a, runBytes, "character runs");
    m_runs.clear();
    for (int i = 0; i < count; ++i) {
        auto run = std::make_unique<CHARACTER>();
        a >> run->end;
        if (version > 28) {
            // These two cells are read only to move the archive past them; the older branch does
            // the same with two bytes.
            CSheetItem_Bt dropped[2];
            ReadCells(a, {&run->font, &run->colour, &run->style, &dropped[0], &dropped[1]});
        } else {
            std::int32_t font = 0;
            std::uint8_t colour = 0;
            std::uint8_t style = 0;
            std::uint8_t dropped[2] = {};
            a >> font >> colour >> style >> dropped[0] >> dropped[1];
            SetUnlessDriven(run->font, font);
            SetUnlessDriven(run->colour, colour);
            SetUnlessDriven(run->style, style);
        }
        // The size follows as a cell in both layouts, so it is read once after the branches.
        run->size.Serialize(&a);
        m_runs.push_back(std::move(run));
    }
    // A count of zero still yields one default run, which Serialize relies on when it extends the
    // last end.
    if (m_runs.empty())
        m_runs.push_back(std::make_unique<CHARACTER>());
}

void CText::ReadParagraphs(CArch& a, int version)
{
    // One paragraph is a 4-byte end, five double cells of spacing, a byte cell for the alignment
    // and an int cell for the number. The alignment is stored between spacing 2 and spacing 3.
    int const count = ReadCount(a, 4 + 5 * kDoubleCell + kByteCell + kIntCell, "paragraphs");
    m_paragraphs.clear();
    for (int i = 0; i < count; ++i) {
        auto paragraph = std::make_unique<PARAGRAF>();
        a >> paragraph->end;
        ReadCells(a, {&paragraph->spacing[0], &paragraph->spacing[1], &paragraph->spacing[2], &paragraph->alignment,
                      &paragraph->spacing[3], &paragraph->spacing[4], &paragraph->number});
        if (version <= 21)
            RenumberAlignment(paragraph->alignment);
        m_paragraphs.push_back(std::move(paragraph));
    }
    if (m_paragraphs.empty())
        m_paragraphs.push_back(std::make_unique<PARAGRAF>());
}

void CText::ChangeFontNumbers(CChangesList const* list)
{
    for (auto& run : m_runs) {
        int changed = 0;
        // The cell is tested for a formula first, so NeedChange is asked only about constant
        // fonts; `changed` receives the new number.
        if (!run->font.IsFormulaDriven() && list->NeedChange(run->font.GetData(), &changed))
            run->font.SetData(changed);
    }
}

namespace {

template <class Item>
Item* ItemAt(std::vector<std::unique_ptr<Item>> const& items, int index)
{
    if (items.empty())
        return nullptr;
    // A bad index, negative or too large, falls back to element 0 instead of failing, so callers
    // can't use the result to detect the end of the list.
    if (index < 0 || index >= static_cast<int>(items.size()))
        index = 0;
    return items[static_cast<std::size_t>(index)].get();
}

// Drops each element equal to the one before it, walking down from `top`
// to index 1, so the earlier of two equal neighbours stays.
template <class Item>
bool RemoveEqualNeighbours(std::vector<std::unique_ptr<Item>>& items, int top)
{
    bool removed = false;
    // Going downwards means an erase shifts only elements that have already been compared, so no
    // neighbour is skipped.
    for (int i = top; i >= 1; --i) {
        if (i >= static_cast<int>(items.size()) || !(*items[static_cast<std::size_t>(i)] == *items[static_cast<std::size_t>(i - 1)]))
            continue;
        items.erase(items.begin() + i);
        removed = true;
    }
    // A first element that ends at 0 covers no characters. It goes only while another element
    // remains, so this step can't empty the list.
    if (items.size() >= 2 && items.front()->end == 0) {
        items.erase(items.begin());
        removed = true;
    }
    return removed;
}

unsigned long OutlineLength(double koef, double extent)
{
    // Adding 0.5 before the cut rounds to the nearest whole pixel: 0.3 * 112 + 0.5 = 34.1 gives
    // 34.
    double const length = koef * extent + 0.5;
    // Written as a negated comparison so that NaN also ends up as 0. With the upper cap below,
    // only values that fit 32 unsigned bits reach the cast.
    if (!(length > 0.0))
        return 0;
    if (length >= 4294967295.0)
        return 4294967295UL;
    return static_cast<unsigned long>(length);
}

}  // namespace

CHARACTER* CText::GetCharacter(int index) const
{
    return ItemAt(m_runs, index);
}

PARAGRAF* CText::GetParagraf(int index) const
{
    return ItemAt(m_paragraphs, index);
}

int CText::GetCharFont(int index) const
{
    CHARACTER const* run = GetCharacter(index);
    return run != nullptr ? run->font.GetData() : 0;
}

int CText::GetCharSize(int index) const
{
    CHARACTER const* run = GetCharacter(index);
    return run != nullptr ? run->size.GetData() : 0;
}

int CText::GetCharColor(int index) const
{
    CHARACTER const* run = GetCharacter(index);
    return run != nullptr ? run->colour.GetData() : 0;
}

int CText::GetHAlignment(int index) const
{
    PARAGRAF const* paragraph = GetParagraf(index);
    return paragraph != nullptr ? paragraph->alignment.GetData() : 0;
}

int CText::GetMinCharSize() const
{
    if (m_runs.empty())
        return 0;
    int smallest = m_runs.front()->size.GetData();
    for (auto const& run : m_runs)
        smallest = std::min(smallest, run->size.GetData());
    return smallest;
}

int CText::GetMaxCharSize() const
{
    if (m_runs.empty())
        return 0;
    int largest = m_runs.front()->size.GetData();
    for (auto const& run : m_runs)
        largest = std::max(largest, run->size.GetData());
    return largest;
}

void CText::EasySetText(CString const& text, CHARACTER const* format)
{
    m_text.SetNullFormula();
    m_text.SetData(text);
    if (!m_runs.empty()) {
        if (format != nullptr)
            *m_runs.front() = *format;
        // Set after the format is copied, so run 0 ends at the new text's length whatever end the
        // format carried. Any later runs keep their old ends.
        m_runs.front()->end = text.GetLength();
    }
    if (!m_paragraphs.empty())
        m_paragraphs.front()->end = text.GetLength();
}

bool CText::ChangeCharacterIndex(int run, int end)
{
    if (run < 0 || run >= static_cast<int>(m_runs.size()))
        return false;
    // The end is stored unchecked; the caller has to keep the ends ascending, because the range
    // searches stop at the first one that is large enough.
    m_runs[static_cast<std::size_t>(run)]->end = end;
    return true;
}

void CText::SetTextColor(int colour)
{
    for (auto& run : m_runs)
        legacy_record::SetUnlessDriven(run->colour, colour);
}

void CText::SetTextHAlign(std::uint8_t alignment)
{
    for (auto& paragraph : m_paragraphs)
        legacy_record::SetUnlessDriven(paragraph->alignment, alignment);
}

void CText::ZeroDefParams()
{
    if (CHARACTER* run = GetCharacter(0)) {
        legacy_record::SetUnlessDriven(run->size, 10);
        legacy_record::SetUnlessDriven(run->style, 0);
        legacy_record::SetUnlessDriven(run->colour, 0);
    }
    if (PARAGRAF* paragraph = GetParagraf(0)) {
        // Only spacing 0 to 2 is reset; 3 and 4 keep their values, as do all runs and paragraphs
        // after the first.
        for (int i = 0; i < 3; ++i)
            legacy_record::SetUnlessDriven(paragraph->spacing[i], 0.0);
        legacy_record::SetUnlessDriven(paragraph->alignment, 1);
    }
    legacy_record::SetUnlessDriven(m_block.verticalAlign, 1);
    for (CSheetItem* margin : {&m_block.topMargin, &m_block.bottomMargin, &m_block.leftMargin, &m_block.rightMargin})
        legacy_record::SetUnlessDriven(*margin, 0.0);
    legacy_record::SetUnlessDriven(m_block.background, 0);
}

bool CText::RemoveSameCharItems()
{
    return RemoveEqualNeighbours(m_runs, static_cast<int>(m_runs.size()) - 1);
}

bool CText::RemoveSameParaItems()
{
    // Starting at size - 2 keeps the last paragraph out of the comparison: with four paragraphs,
    // indexes 2 and 1 are tested and index 3 stays.
    return RemoveEqualNeighbours(m_paragraphs, static_cast<int>(m_paragraphs.size()) - 2);
}

int CText::GetIndexOfRangedCharItem(int from, int to, int* last) const
{
    if (to < from)
        return -1;
    int const count = static_cast<int>(m_runs.size());
    // With a single run the answer is 0 whatever the range, and an empty list gives 0 too, so the
    // result alone doesn't prove that a run exists.
    if (count <= 1) {
        if (last != nullptr)
            *last = 0;
        return 0;
    }
    int first = 0;
    // Ends are exclusive, so a run ending exactly at `from` is passed over. With ends 5, 10, 20
    // and the range 5 to 10, first is 1. The search stops at the last run even when `from` lies
    // beyond the text.
    while (first < count - 1 && m_runs[static_cast<std::size_t>(first)]->end <= from)
        ++first;
    if (last != nullptr) {
        int end = first;
        // A run ending exactly at `to` completes the range. With ends 5, 10, 20 and the range 0 to
        // 6, the first run ends short of 6 and the second doesn't, so *last becomes 1.
        while (end < count - 1 && m_runs[static_cast<std::size_t>(end)]->end < to)
            ++end;
        *last = end;
    }
    return first;
}

int CText::GetIndexOfRangedParaItem(int from, int to, int* last) const
{
    if (to < from)
        return -1;
    int const count = static_cast<int>(m_paragraphs.size());
    if (count <= 1) {
        if (last != nullptr)
            *last = 0;
        return 0;
    }
    // As with runs, a paragraph that ends at `from` lies before the range, and the last paragraph
    // takes any position beyond its end.
    int first = 0;
    while (first < count - 1 && m_paragraphs[static_cast<std::size_t>(first)]->end <= from)
        ++first;
    if (last != nullptr) {
        int end = first;
        while (end < count - 1 && m_paragraphs[static_cast<std::size_t>(end + 1)]->end <= to)
            ++end;
        *last = end;
    }
    return first;
}

void CText::DoFlip(CDPoint* point) const
{
    // A negative flip mirrors across the block's own extent: in a block 40 wide, x = 10 becomes
    // 30. Applying the flip twice gives the point back.
    if (m_pos.flipX < 0)
        point->x = m_transform.width.GetData() - point->x;
    if (m_pos.flipY < 0)
        point->y = m_transform.height.GetData() - point->y;
}

double CText::GetKoef(unsigned long dpi)
{
    // Pixels per millimetre are rounded to a whole number before the division by ten. 72 dpi is
    // 2.83, rounded to 3, giving 0.3; 96 dpi is 3.78, rounded to 4, giving 0.4.
    return std::floor(static_cast<double>(dpi) / 25.4 + 0.5) / 10.0;
}

unsigned long CText::GetTextOutlineWidth(unsigned long dpi) const
{
    // Margins share the frame's units and are added before scaling, so rounding happens once. A
    // frame 100 wide with margins of 5 and 5 at 72 dpi gives 110 * 0.3 = 33.
    double const extent = m_frameMax.x - m_frameMin.x + m_block.leftMargin.GetData() + m_block.rightMargin.GetData();
    return OutlineLength(GetKoef(dpi), extent);
}

unsigned long CText::GetTextOutlineHeight(unsigned long dpi) const
{
    double const extent = m_frameMax.y - m_frameMin.y + m_block.topMargin.GetData() + m_block.bottomMargin.GetData();
    return OutlineLength(GetKoef(dpi), extent);
}
