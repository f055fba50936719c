/*
 * Carries a theme between the brainstorm sheet and the central topic's task name, which may hold
 * RTF. Both directions compare names through the same plain-text helper, so formatting cannot hide
 * a default name. Renaming rebuilds the RTF around the new words and sets it inside one undo
 * group.
 */
#include "KQBrainstormTheme.h"

#include <utility>
#include <vector>

#include "AttributedText.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKJTask.h"
#include "IKQPageDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace kq_brainstorm_theme {

namespace {

std::wstring PlainName(IKJTask& task)
{
    std::wstring plain = platform::text::Utf16ToWide(
        platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(task.GetName())));
    // The reader ends the last paragraph with a line feed.
    while (!plain.empty() && (plain.back() == L'\n' || plain.back() == L'\r'))
        plain.pop_back();
    return plain;
}

}  // namespace

std::wstring SheetTheme(CKQVozuDevViewController const& page, std::wstring const& defaultName)
{
    IKJTask* task = page.GetMainIdeaTask();
    if (task == nullptr)
        return {};
    std::wstring plain = PlainName(*task);
    // The default text comes back as empty, the same answer as for a page without a central task.
    return plain == defaultName ? std::wstring() : plain;
}

std::wstring RenamedKeepingLook(std::wstring const& name, std::wstring const& theme)
{
    std::u16string const units = platform::text::WideToUtf16(name);
    if (!platform::rtf::RtfReader::IsRtf(units))
        return theme;
    platform::text::AttributedText const old = platform::rtf::RtfReader::Read(units);
    platform::text::PlatformString text(platform::text::WideToUtf16(theme));
    std::vector<platform::text::AttributeRun> runs;
    // One run over the whole theme replaces all the old ones: a name with a bold run and then a
    // plain one becomes entirely bold. The length must be read here, before text is moved from
    // below.
    if (!old.Runs().empty())
        runs.push_back({text.Length(), old.Runs().front().attributes});
    std::vector<platform::text::TextAlignment> alignments;
    if (!old.Alignments().empty())
        alignments.push_back(old.Alignments().front());
    platform::text::AttributedText const renamed(std::move(text), std::move(runs), std::move(alignments));
    return platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(renamed));
}

bool NameCentralTopic(CKQVozuDevViewController& page, std::wstring const& theme, std::wstring const& defaultName,
                      std::wstring const& placeholder)
{
    IKJTask* task = page.GetMainIdeaTask();
    // A name that differs from the default is the topic's own and stays untouched.
    if (task == nullptr || theme.empty() || theme == placeholder || PlainName(*task) != defaultName)
        return false;
    std::wstring const renamed = RenamedKeepingLook(task->GetName(), theme);
    IKQPageDocument* document = page.GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    // The group opens before the kernel update and closes after it, so the update's end still
    // falls inside the undo step. Without an undo manager the renaming goes ahead ungrouped.
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    page.KernelBeginUpdate();
    task->SetName(renamed);
    page.KernelEndUpdate();
    if (undo != nullptr)
        undo->EndGroup();
    return true;
}

}  // namespace kq_brainstorm_theme
