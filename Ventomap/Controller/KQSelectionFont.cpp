/*
 * Reduces the stored texts of the selected topics to one answer: no font, one shared font, or
 * several. OfSelection collects one entry for each topic, an empty optional where no task can be
 * reached, and hands the list to Walk. Walk takes the first run's font as the reference and
 * compares the later runs with it, within one text and from one text to the next, until one
 * differs.
 */
#include "KQSelectionFont.h"

#include <vector>

#include "CKQVozuDevViewController.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "RtfReader.h"
#include "Utf16Text.h"

namespace kq_selection_font {

SKQPanelFont FontOf(platform::text::CharacterAttributes const& a)
{
    // Half-points times ten are twentieths of a point: 12 points come in as 24 and leave as 240.
    return {a.fontName, a.halfPoints * 10, a.bold, a.italic};
}

}  // namespace kq_selection_font

SKQSelectionFont KQSelectionFont::Walk(std::span<std::optional<std::wstring> const> texts)
{
    using Kind = SKQSelectionFont::EKind;
    SKQSelectionFont common;
    for (std::optional<std::wstring> const& stored : texts) {
        if (!stored) {
            common.kind = Kind::Multiple;
            return common;
        }
        if (stored->empty())
            continue;
        // The runs are the text's own, each visited once: the walk ends
        // with the text.
        platform::text::AttributedText const text =
            platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(*stored));
        for (platform::text::AttributeRun const& run : text.Runs()) {
            SKQPanelFont const font = kq_selection_font::FontOf(run.attributes);
            if (common.kind == Kind::None) {
                common.kind = Kind::One;
                common.font = font;
                common.underline = run.attributes.underline;
                common.strikethrough = run.attributes.strikethrough;
            } else if (!(font == common.font)) {
                // The result still carries the first run's font and marks, although the font is no
                // longer shared.
                common.kind = Kind::Multiple;
                return common;
            }
        }
    }
    return common;
}

SKQSelectionFont KQSelectionFont::OfSelection(CKQVozuDevViewController const& page)
{
    std::vector<std::optional<std::wstring>> texts;
    std::vector<IKQBranchPos*> const topics = page.SelectedTopics();
    texts.reserve(topics.size());
    for (IKQBranchPos* position : topics) {
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
        // The entry is kept, not skipped, because Walk turns it into Multiple.
        if (task == nullptr)
            texts.emplace_back(std::nullopt);
        else
            texts.emplace_back(task->GetName());
    }
    return Walk(texts);
}
