/*
 * Turns the attribute runs of a text into heap-allocated records for a caller's list. Append walks
 * the runs in order, asks SameRun whether a run continues the record written last, and either
 * lengthens that record or has FillRun fill a new one. The chosen attribute steers both helpers,
 * so the fields that are written and the fields that are compared have to stay in step.
 */
#include "RichTextRunRecords.h"

#include <memory>

#include "RichTextModel.h"
#include "Utf16Text.h"

using platform::text::AttributeRun;
using platform::text::CharacterAttributes;

namespace {

using RunAttribute = RichTextRunRecords::Attribute;

// The opaque bits are set on either source: with no colour and 0xFFFFFF as `absent`, the result is
// 0xFFFFFFFF.
std::uint32_t RunColour(std::optional<platform::text::RgbColor> const& colour, std::uint32_t absent)
{
    return colour.value_or(absent) | RichTextModel::kOpaque;
}

void FillFont(CharacterAttributes const& a, QKRTFTextBlockFontInfo& info)
{
    info.m_FontName = platform::text::Utf16ToWide(a.fontName);
    // The size is kept in half points, so 24 becomes 12.
    info.m_PointSize = a.halfPoints / 2;
    info.m_Italic = a.italic ? 1 : 0;
    // Bold is stored as 2, unlike the other flags, which are stored as 1.
    info.m_Bold = a.bold ? 2 : 0;
}

void FillRun(CharacterAttributes const& a, RunAttribute attribute, QKRTFTextBlockFontInfo& info)
{
    // For a single attribute only its own fields are written; the others keep what the record's
    // construction gave them, and m_FullInfo is set to 1 for All alone.
    switch (attribute) {
    case RunAttribute::All:
        FillFont(a, info);
        info.m_Underline = a.underline ? 1 : 0;
        info.m_StrikeOut = a.strikethrough ? 1 : 0;
        info.m_TextColor = RunColour(a.foreground, 0x000000);
        info.m_BackColor = RunColour(a.background, 0xFFFFFF);
        info.m_FullInfo = 1;
        info.m_Reserved = 0;
        break;
    case RunAttribute::Font: FillFont(a, info); break;
    case RunAttribute::Underline: info.m_Underline = a.underline ? 1 : 0; break;
    case RunAttribute::Strikethrough: info.m_StrikeOut = a.strikethrough ? 1 : 0; break;
    case RunAttribute::Color: info.m_TextColor = RunColour(a.foreground, 0x000000); break;
    case RunAttribute::BackColor: info.m_BackColor = RunColour(a.background, 0xFFFFFF); break;
    }
}

// Whether two neighbouring runs are one run of the attribute.
bool SameRun(CharacterAttributes const& a, CharacterAttributes const& b, RunAttribute attribute)
{
    switch (attribute) {
    case RunAttribute::All: return a == b;
    case RunAttribute::Font:
        return a.fontName == b.fontName && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic;
    case RunAttribute::Underline: return a.underline == b.underline;
    case RunAttribute::Strikethrough: return a.strikethrough == b.strikethrough;
    case RunAttribute::Color: return a.foreground == b.foreground;
    case RunAttribute::BackColor: return a.background == b.background;
    }
    // Reached only by a value outside the enumeration; no runs are merged then.
    return false;
}

}  // namespace

void RichTextRunRecords::Append(platform::text::AttributedText const& text, Attribute attribute,
                                std::vector<QKRTFTextBlockFontInfo*>& list)
{
    // The attributes of the run that opened the latest record. With runs of 3 bold, 4 bold red and
    // 2 plain characters, Font gives records of 7 and 2, while All gives 3, 4 and 2.
    CharacterAttributes const* current = nullptr;
    for (AttributeRun const& run : text.Runs()) {
        // `current` is null until this call has added a record, so records already in the list are
        // never lengthened.
        if (current != nullptr && SameRun(*current, run.attributes, attribute)) {
            list.back()->m_Length += static_cast<QKLong>(run.length);
            continue;
        }
        auto info = std::make_unique<QKRTFTextBlockFontInfo>();
        FillRun(run.attributes, attribute, *info);
        info->m_Length = static_cast<QKLong>(run.length);
        // The slot is made while `info` still owns the record: if growing the list throws, the
        // record is freed instead of leaked.
        list.emplace_back();
        list.back() = info.release();
        current = &run.attributes;
    }
}
