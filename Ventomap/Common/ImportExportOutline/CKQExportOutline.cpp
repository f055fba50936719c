/*
 * Turns a document's pages into outline lines and passes them to a concrete writer through Open,
 * Write, Close and NewLine. WriteTopicsOutline goes through the pages, ExportTreeTopicsOutline
 * walks one top-level topic with its subtree and builds the line starts, and WriteTopic adds name,
 * note and link. A refused line comes back as false and ends the page loop, but a file that was
 * opened is still closed. SetDocument has to come first: without a document nothing is opened.
 */
#include "CKQExportOutline.h"

#include <vector>

#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQOutlineDocument.h"
#include "KJTreeItemWalk.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "KQTextOutlineMarkers.h"
#include "MKQExportOutline2TextOnly.h"

namespace {

std::wstring const kNewMapMarker(kOutlineNewMapMarker);
std::wstring const kNoteMarker = std::wstring(kOutlineNoteMarker) + L' ';
std::wstring const kLinkMarker = std::wstring(kOutlineLinkMarker) + L' ';

// The indentation of a level: the unit repeated, kept in one string that
// grows to the deepest level seen.
class OutlineIndentation {
public:
    explicit OutlineIndentation(std::wstring unit) : m_unit(std::move(unit)) {}
    // With a unit of two blanks, level 3 grows the string to six characters, and level 1
    // afterwards gives the first two of them. The view points into m_text, so use it before asking
    // for a deeper level, which may move the string.
    std::wstring_view ForLevel(std::size_t level)
    {
        while (m_text.size() < level * m_unit.size())
            m_text += m_unit;
        return std::wstring_view(m_text).substr(0, level * m_unit.size());
    }

private:
    std::wstring m_unit;
    std::wstring m_text;
};

}  // namespace

std::unique_ptr<CKQExportOutline> CKQExportOutline::Create(int type)
{
    if (type == eKQExportOutlineTextOnly)
        return std::make_unique<MKQExportOutline2TextOnly>();
    return nullptr;
}

CKQExportOutline::CKQExportOutline() : m_hyperlinks(std::make_unique<CKQSingleHyperLink>()) {}

// Defined here because the unique_ptr needs the full CKQSingleHyperLink to delete it, and the
// header only declares that class.
CKQExportOutline::~CKQExportOutline() = default;

bool CKQExportOutline::WriteTopicsOutline(std::wstring const& path, KQOutlineWriteOptions const& options)
{
    if (m_document == nullptr || !Open(path))
        return false;
    bool written = true;
    int pages = 0;
    for (auto page = m_document->CreatePageIterator(); written && !page.IsEnd(); ++page, ++pages) {
        // Depends on the page count alone, so a page without a root still gets its marker.
        if (pages > 0)
            written = Write(NewLine() + kNewMapMarker + NewLine());
        IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
        IKJTreeItem* root = tree != nullptr ? tree->GetRoot() : nullptr;
        if (root == nullptr)
            continue;
        int index = 1;
        int const count = root->GetSubTreeItemCount();
        for (int n = 0; written && n < count; ++n) {
            // A missing topic uses up no index, so the first one written on a page has index 1,
            // the case that starts without a line break.
            if (IKJTreeItem* topLevel = root->GetSubTreeItem(n))
                written = ExportTreeTopicsOutline(topLevel, options, index++);
        }
    }
    // Close always runs: the writer keeps a complete file and drops one
    // whose lines it refused.
    bool const closed = Close();
    return written && closed;
}

bool CKQExportOutline::ExportTreeTopicsOutline(IKJTreeItem* topLevel, KQOutlineWriteOptions const& options, int index)
{
    OutlineIndentation indentation(options.indentUnit);
    std::wstring number;
    // The number's length at each depth open above the item.
    std::vector<std::size_t> lengths;
    return KJWalkTreeFrom(topLevel, [&](IKJTreeItem* item, std::size_t depth, int position) {
        if (depth == 0) {
            number = std::to_wstring(index);
        } else {
            // Cutting back to the parent's length drops what earlier siblings and their subtrees
            // added: after "2.1.3", a topic at depth 1 and position 2 cuts to "2" and becomes
            // "2.2".
            number.resize(lengths[depth - 1]);
            number += L'.';
            number += std::to_wstring(position);
        }
        lengths.resize(depth);
        lengths.push_back(number.size());
        std::wstring start = depth == 0 && index == 1 ? std::wstring() : NewLine();
        start += indentation.ForLevel(depth);
        if (options.numbering)
            start += number + L' ';
        return WriteTopic(item, start, options);
    });
}

bool CKQExportOutline::WriteTopic(IKJTreeItem* item, std::wstring const& lineStart, KQOutlineWriteOptions const& options)
{
    IKJTask* task = item->AsTask();
    // An item without a task still gets its line, so the topics below it keep their place.
    if (!Write(lineStart + (task != nullptr ? PlainText(task->GetName()) : std::wstring())))
        return false;
    if (task == nullptr)
        return true;
    if (options.notes) {
        std::wstring const note = task->GetNote();
        if (!note.empty() && !Write(NewLine() + kNoteMarker + PlainText(note)))
            return false;
    }
    if (options.links) {
        std::wstring const link = task->GetHyperlink();
        if (!link.empty() && m_hyperlinks->LoadString(link)) {
            CKQHyperLink const* first = m_hyperlinks->GetByIdx(0);
            if (first != nullptr && first->GetType() != eKQHyperLinkTopic &&
                !Write(NewLine() + kLinkMarker + PlainText(first->GetLink())))
                return false;
        }
    }
    return true;
}

std::wstring CKQExportOutline::PlainText(std::wstring const& stored) const
{
    return CKQTempRTS::PlainText(stored);
}
