// The Edit menu's Copy, Cut and Paste of a map page when no text has the
// focus: a copy puts the branch record and, by the focused pane, a picture
// (map) or the text outline (outline) on the clipboard; a paste takes the
// best format offered: a branch record, rich text, plain text, a picture.

#include "CKQVozuDevViewController.h"

#include <cstdint>
#include <optional>

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "ClipboardFormats.h"
#include "KQClipartOrigin.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKClipboardController.h"
#include "IQKRichTextService.h"
#include "KQMapStyleAttribs.h"
#include "KQTempRTS.h"
#include "QKDDrawing.h"

namespace branch_clipboard {

// Gives null for a null drawing and for one of another kind, so DoPaste can filter a mixed
// selection down to the topics that take a picture.
CKQTopicDrawing* TopicDrawingOf(CQKDDrawing* drawing)
{
    return drawing != nullptr && drawing->IsKindOf(&class_CKQTopicDrawing) ? dynamic_cast<CKQTopicDrawing*>(drawing)
                                                                             : nullptr;
}

// True for the first half of a UTF-16 surrogate pair, which means nothing without the unit after
// it.
bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// The font attributes a pasted rich text keeps as the topic's own.
constexpr EQKDStyleAttribID kRichTextAttributes[] = {
    static_cast<EQKDStyleAttribID>(13), static_cast<EQKDStyleAttribID>(14), static_cast<EQKDStyleAttribID>(15),
    static_cast<EQKDStyleAttribID>(18), static_cast<EQKDStyleAttribID>(19)};

}  // namespace branch_clipboard

// A clipboard set on the controller wins over the shared one. The result can be null, so callers
// test it before use.
IQKClipboardController* CKQVozuDevViewController::GetClipboard() const
{
    return m_pClipboard != nullptr ? m_pClipboard : IQKClipboardController::GetClipboardController();
}

// Only the front drawing of the selection decides: a relation there refuses the copy, one further
// back does not.
bool CKQVozuDevViewController::CanCopy() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return !selected.empty() && !selected.front()->IsKindOf(&class_CKQRelationDrawing);
}

bool CKQVozuDevViewController::CanCut() const
{
    return CanCopy() && !IsSelectedTopicMain(false);
}

// Unlike a copy, a paste needs no selection. This overload looks at the selection alone; the one
// with a view kind looks at what the clipboard offers.
bool CKQVozuDevViewController::CanPaste() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return selected.empty() || !selected.front()->IsKindOf(&class_CKQRelationDrawing);
}

// The view kind is 0 for the map and 1 for the outline; any other value is refused before the
// cache is touched.
bool CKQVozuDevViewController::CanPaste(int viewKind)
{
    IQKClipboardController* clipboard = GetClipboard();
    if (clipboard == nullptr || (viewKind != 0 && viewKind != 1))
        return false;
    // The answer is kept for one pair of change count and view, so repeated queries do not search
    // the formats again. New clipboard content or a switch of view makes the pair differ and
    // renews it.
    std::int64_t const changeCount = clipboard->GetChangeCount();
    if (changeCount == m_nCanPasteChangeCount && viewKind == m_nCanPasteView)
        return m_bCanPasteCache;
    m_nCanPasteChangeCount = changeCount;
    m_nCanPasteView = viewKind;
    // The outline takes no picture.
    unsigned const map[] = {cbdf_id_CBF_KQ_BRANCH, cbdf_id_CBF_KQ_CLIPART, cbdf_id_QK_RTF_TEXT,
                            cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE};
    unsigned const outline[] = {cbdf_id_CBF_KQ_BRANCH, cbdf_id_QK_RTF_TEXT, cbdf_id_QK_UNICODE_STRING};
    m_bCanPasteCache = viewKind == 0 ? clipboard->GetPriorityFormat(map, std::size(map)) != 0
                                     : clipboard->GetPriorityFormat(outline, std::size(outline)) != 0;
    return m_bCanPasteCache;
}

// The result tells whether the branch record reached the clipboard, and DoCut deletes on the
// strength of it. A picture or outline text that could not be put does not change the result.
bool CKQVozuDevViewController::DoCopy()
{
    IKQPageDocument* document = GetKQDoc();
    std::vector<CQKDDrawing*> const selection = SelectedDrawings();
    IQKClipboardController* clipboard = GetClipboard();
    // Everything that can refuse the copy is tested before the clipboard is opened; past a
    // successful Open, each path must run down to Close.
    if (document == nullptr || selection.empty() || clipboard == nullptr)
        return false;
    if (!clipboard->Open(IQKClipboardController::kOpenWrite))
        return false;
    document->IncrementCopyCounter();
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    int const pane = AskFocusedPane();
    std::unique_ptr<GYBMContext> picture;
    std::wstring text;
    std::wstring rtf;
    // The picture is asked for only when the map has the focus; a null pointer stands for "no
    // picture wanted".
    CollectAllCopyData(selection, &archive, pane == kPaneMap ? &picture : nullptr, text, rtf);
    // The record goes first, and its length is the archive's write position. If the archive failed
    // or the record is not accepted, no picture or text is put either.
    bool put = !archive.HasError() && archive.GetMemoryFile() != nullptr &&
               clipboard->PutData(cbdf_id_CBF_KQ_BRANCH, archive.GetMemoryFile()->GetBuffer(), archive.Tell());
    if (put && pane == kPaneMap && picture != nullptr)
        clipboard->PutBitmap(*picture);
    else if (put && pane == kPaneOutline)
        clipboard->PutUnicodeString(text.c_str());
    clipboard->Close();
    return put;
}

// One undo step. What did not reach the clipboard is not deleted: a cut
// whose copy failed would lose the topics.
void CKQVozuDevViewController::DoCut()
{
    if (!CanCut())
        return;
    BeginInsertGroup();
    if (DoCopy())
        OnDeleteObject(false);
    EndInsertGroup();
}

// The limit counts wchar_t units, not characters. With a limit of 4 and a surrogate pair in units
// 3 and 4 (counted from 0), unit 3 is a high surrogate, so the text is cut to 3 units rather than
// ending in half a pair.
std::wstring CKQVozuDevViewController::CutPastedText(std::wstring text)
{
    if (text.size() <= kMaxPastedText)
        return text;
    std::size_t length = kMaxPastedText;
    if (branch_clipboard::IsHighSurrogate(text[length - 1]))
        --length;
    text.resize(length);
    return text;
}

// Replaces the selection. Null and deleted drawings are skipped; if none is left, the selection
// stays empty and the map does not scroll.
void CKQVozuDevViewController::SelectAndReveal(std::vector<CQKDDrawing*> const& drawings)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    map->ClearSelection();
    TQKRect<double> bounds;
    // The first rectangle is assigned, not united, so the default one never enters the bounds.
    // Drawings at (100, 50) sized 80 by 20 and at (300, 10) sized 40 by 30 give 100 to 340 across
    // and 10 to 70 down.
    bool first = true;
    for (CQKDDrawing* drawing : drawings) {
        if (drawing == nullptr || drawing->IsDelete())
            continue;
        map->SelectDrawing(drawing);
        TQKRect<double> const rect(drawing->GetGlobalOrigin(), drawing->GetSize());
        if (first)
            bounds = rect;
        else
            bounds.UnionizeWithRect(rect);
        first = false;
    }
    if (!first)
        map->ScrollToRect(bounds, false, false);
}

void CKQVozuDevViewController::DoPaste()
{
    IQKClipboardController* clipboard = GetClipboard();
    IKQPageDocument* document = GetKQDoc();
    // Open comes last in the condition, so this early return never leaves the clipboard open.
    if (clipboard == nullptr || document == nullptr || clipboard->CountClipboardFormats() == 0 ||
        !clipboard->Open(IQKClipboardController::kOpenRead))
        return;
    // Null unless a paste point is set, as it is while the context menu runs.
    TQKPoint<double> const* point = m_pastePoint ? &*m_pastePoint : nullptr;
    bool changed = false;
    // A branch record on offer settles the choice: if it cannot be read, no other format is tried.
    // Among rich text, plain text and picture, by contrast, each failure falls through to the
    // next.
    if (clipboard->IsFormatAvailable(cbdf_id_CBF_KQ_BRANCH)) {
        unsigned long const size = clipboard->GetDataSize(cbdf_id_CBF_KQ_BRANCH);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && clipboard->GetData(cbdf_id_CBF_KQ_BRANCH, buffer.data(), size)) {
            // The earlier suppression state is kept and handed back after the group closes, so a
            // paste inside another suppressed operation does not end that suppression.
            bool const wasSuppressed = SetNotUpdateThumbnail(true);
            std::vector<CQKDDrawing*> pasted;
            BeginInsertGroup();
            changed = PasteBranches(buffer.data(), size, point, pasted, true);
            if (changed)
                SelectAndReveal(pasted);
            EndInsertGroup();
            RestoreThumbnail(wasSuppressed);
        }
    } else if (clipboard->IsFormatAvailable(cbdf_id_CBF_KQ_CLIPART) &&
               KQClipartOrigin::IsOurs(clipboard->GetChangeCount())) {
        // A clipart item is the picture's ID; anything but an ID is refused.
        // Another process's item is pasted as the picture with it (below).
        std::int32_t id = -1;
        unsigned long const size = clipboard->GetDataSize(cbdf_id_CBF_KQ_CLIPART);
        // The size must match exactly, so a shorter or longer item is never read as an ID.
        if (size == sizeof(id) && clipboard->GetData(cbdf_id_CBF_KQ_CLIPART, &id, sizeof(id)))
            changed = PasteClipart(id, point);
    } else {
        // Stays unset until some text that is not empty is found; that is what lets the next
        // format have its turn.
        std::optional<std::wstring> text;
        bool rich = false;
        if (clipboard->IsFormatAvailable(cbdf_id_QK_RTF_TEXT) && clipboard->GetDataSize(cbdf_id_QK_RTF_TEXT) > 0) {
            unsigned long const size = clipboard->GetDataSize(cbdf_id_QK_RTF_TEXT);
            // The extra, zeroed element leaves room for the terminator.
            std::vector<wchar_t> buffer(size + 1, L'\0');
            if (clipboard->GetRTFText(buffer.data(), size + 1)) {
                CKQTempRTS pooled;
                if (IQKRichTextService* service = pooled.GetService()) {
                    service->SetText(buffer.data());
                    int const length = service->GetTextLength();
                    if (length > 0 && !service->GetText(false).empty()) {
                        // The excess is deleted inside the service, because cutting the RTF source
                        // at a character count could break its markup.
                        if (static_cast<std::size_t>(length) > kMaxPastedText) {
                            service->SetSel(static_cast<int>(kMaxPastedText), length + 1);
                            service->ReplaceSelText(L"");
                        }
                        text = service->GetText(true);
                        rich = true;
                    }
                }
            }
        }
        if (!text && clipboard->IsFormatAvailable(cbdf_id_QK_UNICODE_STRING))
            if (std::optional<std::wstring> plain = clipboard->GetText(); plain && !plain->empty())
                text = CutPastedText(std::move(*plain));
        if (text) {
            PasteText(*text, point, false, true, rich);
            changed = true;
        } else if (clipboard->IsFormatAvailable(cbdf_id_QK_IMAGE)) {
            GYBMContext* read = nullptr;
            if (clipboard->GetBitmap(&read) && read != nullptr) {
                // Takes ownership of the bitmap read, which several topics may then share.
                std::shared_ptr<GYBMContext> bitmap(read);
                // The targets are gathered before the first paste, so a change of selection during
                // pasting cannot alter them.
                std::vector<CKQTopicDrawing*> topics;
                for (CQKDDrawing* drawing : SelectedDrawings())
                    if (CKQTopicDrawing* topic = branch_clipboard::TopicDrawingOf(drawing))
                        topics.push_back(topic);
                // With nothing selected the picture is pasted once without a topic; otherwise once
                // per selected topic. A selection holding no topic takes nothing, and the document
                // is not marked modified.
                if (SelectedDrawings().empty()) {
                    PasteBitmap(bitmap, point, nullptr, true, false);
                    changed = true;
                }
                for (CKQTopicDrawing* topic : topics) {
                    PasteBitmap(bitmap, point, topic, true, false);
                    changed = true;
                }
            }
        }
    }
    clipboard->Close();
    if (changed)
        document->SetModified(true);
}

// Makes one new topic under the selected one, or under the central topic when none is selected;
// with neither, nothing is pasted.
void CKQVozuDevViewController::PasteText(std::wstring const& text, TQKPoint<double> const* point, bool /*fromDrop*/,
                                         bool /*toMap*/, bool isRTF)
{
    if (GetVozuDevDrawManager() == nullptr)
        return;
    IKQBranchPos* parent = GetSelectedBranchPos(true);
    if (parent == nullptr)
        parent = GetCentralTopic();
    if (parent == nullptr)
        return;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    // Without a point the coordinates are only a filler, and the flag after them is true to say
    // so.
    IKQBranchPos* created = CreateInsertedBranchPos(parent, point != nullptr ? *point : TQKPoint<double>(0.0, 0.0),
                                                    point == nullptr, nullptr, false);
    if (created != nullptr) {
        // The name goes in before the font attributes are mapped, since rich text brings its
        // formatting with it. Post-processing comes last, on the finished topic.
        KernelBeginUpdate();
        if (IKJTask* task = created->GetBranch() != nullptr ? created->GetBranch()->GetTask() : nullptr)
            task->SetName(text);
        KernelEndUpdate();
        if (isRTF)
            for (EQKDStyleAttribID id : branch_clipboard::kRichTextAttributes)
                MapBranchPosOwnStyleAttrib(created, id);
        PostProcessInsertBranchPos(created);
    }
    // Reached even when no topic was created, so the undo group and the thumbnail suppression are
    // both closed.
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
}
