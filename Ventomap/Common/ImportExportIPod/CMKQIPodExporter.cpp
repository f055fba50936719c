/*
 * Turns the topics of a document into one text and hands it to a script. Both public write calls
 * meet in Write, which empties the text left by the previous call, gathers the topics page by page
 * through AppendTree and AppendEntry, and ends in Export. The script is called even when there is
 * no document or nothing was gathered, so it can receive an empty text. The outcome stays in a
 * member until the next write call replaces it.
 */
#include "CMKQIPodExporter.h"

#include <vector>

#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQOutlineDocument.h"
#include "KJTreeItemWalk.h"
#include "KQTempRTS.h"
#include "ScriptHost.h"
#include "Utf16Text.h"

namespace {

constexpr wchar_t kIndentUnit = L' ';
constexpr wchar_t kLineEnd = L'\n';
constexpr std::wstring_view kNoteMarker = L">>";
constexpr char kScript[] = "CopyTextNotes";
constexpr char kHandler[] = "make_ipod_note";

std::wstring PlainText(std::wstring const& stored)
{
    // Empty input returns before a text service is made for it.
    if (stored.empty())
        return stored;
    CKQTempRTS service;
    service.SetText(stored);
    return service.GetText(false);
}

}  // namespace

std::unique_ptr<IKQIPodExporter> IKQIPodExporter::CreateIPodExporter(platform::desktop::ScriptHost& scripts)
{
    return std::make_unique<CMKQIPodExporter>(scripts);
}

bool CMKQIPodExporter::WriteTopicsOutline(std::wstring title)
{
    return Write(Form::Topics, std::move(title));
}

bool CMKQIPodExporter::WriteNotesOutline(std::wstring title)
{
    return Write(Form::Notes, std::move(title));
}

bool CMKQIPodExporter::Write(Form form, std::wstring title)
{
    m_text.clear();
    m_title = std::move(title);
    if (document != nullptr) {
        for (auto page = document->CreatePageIterator(); !page.IsEnd(); ++page) {
            IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
            IKJTreeItem* root = tree != nullptr ? tree->GetRoot() : nullptr;
            // A null page, or one without a tree manager or root, is passed over and the loop goes
            // on with the next page.
            if (root == nullptr)
                continue;
            int const count = root->GetSubTreeItemCount();
            // The root itself gives no line; its children are the first topics written.
            for (int n = 0; n < count; ++n) {
                if (IKJTreeItem* topLevel = root->GetSubTreeItem(n))
                    AppendTree(topLevel, form);
            }
        }
    }
    return Export();
}

// Depth first with a stack of its own, so a chain of any depth costs no
// call depth.
void CMKQIPodExporter::AppendTree(IKJTreeItem* topLevel, Form form)
{
    KJWalkTreeFrom(topLevel, [&](IKJTreeItem* item, std::size_t level, int) {
        AppendEntry(item, level, form);
        return true;
    });
}

void CMKQIPodExporter::AppendEntry(IKJTreeItem* item, std::size_t level, Form form)
{
    IKJTask* task = item->AsTask();
    // An item without a task has an empty title. The topics form still writes its line, while the
    // notes form drops it for want of a note.
    std::wstring const title = task != nullptr ? PlainText(task->GetName()) : std::wstring();
    if (form == Form::Topics) {
        m_text.append(level, kIndentUnit);
        m_text += title;
        m_text += kLineEnd;
        return;
    }
    // A note emptied in the editor can stay behind as rich text with no
    // characters: it is no note, and adds no entry.
    std::wstring const note = task != nullptr ? PlainText(task->GetNote()) : std::wstring();
    if (note.empty())
        return;
    m_text += title;
    m_text += kLineEnd;
    // Title "Plan" with note "Call" becomes "Plan", ">>Call" and an empty line. The marker is
    // written once, so later lines of a longer note carry none.
    m_text += kNoteMarker;
    m_text += note;
    m_text += kLineEnd;
    m_text += kLineEnd;
}

bool CMKQIPodExporter::Export()
{
    using Outcome = platform::desktop::ScriptHost::Outcome;
    m_outcome =
        m_scripts.Call(kScript, kHandler, {platform::text::WideToUtf8(m_text), platform::text::WideToUtf8(m_title)});
    // Failed counts as sent because the script did run; GetOutcome still tells it from Done.
    return m_outcome == Outcome::Done || m_outcome == Outcome::Failed;
}
