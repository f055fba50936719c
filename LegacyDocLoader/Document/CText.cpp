#include "CText.h"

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
    m_runs.push_back(std::make_unique<CHARACTER>());
    m_paragraphs.push_back(std::make_unique<PARAGRAF>());
}

void CText::Serialize(CArch* archive, int version)
{
    CArch& a = *archive;
    ReadCells(a, {&m_transform.width, &m_transform.height, &m_transform.originX, &m_transform.originY,
                  &m_transform.angle, &m_transform.pinX, &m_transform.pinY, &m_block.verticalAlign,
                  &m_block.topMargin, &m_block.bottomMargin, &m_block.leftMargin, &m_block.rightMargin,
                  &m_block.background});
    if (version <= 21)
        RenumberAlignment(m_block.verticalAlign);
    a >> m_pos.x >> m_pos.y >> m_pos.angle;
    if (version > 23) {
        m_text.Serialize(archive);
    } else {
        CString text;
        a >> text;
        m_text.SetData(text);
    }
    ReadRuns(a, version);
    ReadParagraphs(a, version);
    if (version <= 4) {
        SetUnlessDriven(m_transform.pinX, 0.0);
        SetUnlessDriven(m_transform.pinY, 0.0);
    }
    if (version > 32)
        a >> m_extra[0] >> m_extra[1] >> m_extra[2] >> m_extra[3];
    m_originOffset = {-m_transform.pinX.GetData(), -m_transform.pinY.GetData()};
    int const length = GetTextLen();
    if (m_runs.back()->end < length)
        m_runs.back()->end = length;
    if (m_paragraphs.back()->end < length)
        m_paragraphs.back()->end = length;
    legacy_record::CheckComplete(a, "text record");
}

void CText::ReadRuns(CArch& a, int version)
{
    int const runBytes = version > 28 ? 4 + 2 * kIntCell + 4 * kByteCell : 4 + 4 + 4 + kIntCell;
    int const count = ReadCount(a, runBytes, "character runs");
    m_runs.clear();
    for (int i = 0; i < count; ++i) {
        auto run = std::make_unique<CHARACTER>();
        a >> run->end;
        if (version > 28) {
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
        run->size.Serialize(&a);
        m_runs.push_back(std::move(run));
    }
    if (m_runs.empty())
        m_runs.push_back(std::make_unique<CHARACTER>());
}

void CText::ReadParagraphs(CArch& a, int version)
{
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
        if (!run->font.IsFormulaDriven() && list->NeedChange(run->font.GetData(), &changed))
            run->font.SetData(changed);
    }
}
