/*
 * Opens texts of a document window for find and replace: topic text through the page's own editor,
 * other kinds through m_panes. OpenField notes the page, and CloseField uses that note to end the
 * edit before it drops the topic field, which m_field owns.
 */
#include "KQDocumentFindHost.h"

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKQBranchPos.h"
#include "IQKRichTextService.h"
#include "KQDocumentWindow.h"

void KQDocumentFindHost::ActivatePage(int index)
{
    m_window.ActivatePage(index);
}

IKQFindField* KQDocumentFindHost::OpenField(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind)
{
    // Only the window's current page is accepted, so ActivatePage has to come first.
    if (&page != m_window.Page())
        return nullptr;
    if (kind == kTopicText)
        return OpenTopicText(page, topic);
    m_page = &page;
    return m_panes.Open(page, topic, kind);
}

IKQFindField* KQDocumentFindHost::OpenTopicText(CKQVozuDevViewController& page, IKQBranchPos& topic)
{
    if (!KQFindPanes::SelectAlone(page, topic))
        return nullptr;
    // Editing may fail to start, so the page is asked before its text service is used.
    page.OnEditText();
    IQKRichTextService* text = page.IsTextEditing() ? page.GetTopicsRichTextService() : nullptr;
    if (text == nullptr)
        return nullptr;
    m_page = &page;
    m_field = std::make_unique<TopicTextField>(*text);
    return m_field.get();
}

void KQDocumentFindHost::CloseField(int kind, bool replaced)
{
    // If another page has become current, the edit is neither posted nor cancelled here.
    if (kind == kTopicText && m_page != nullptr && m_page == m_window.Page())
        if (CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager()) {
            if (replaced)
                map->PostEdit();
            else
                map->CancelEdit();
        }
    if (kind != kTopicText)
        m_panes.Close(kind);
    m_field.reset();
    m_page = nullptr;
}

bool KQDocumentFindHost::TopicTextField::SelText(int start, int end)
{
    m_start = start;
    m_end = end;
    return m_text.SelText(start, end);
}

// The editor's selection may have moved while the find window had the
// keyboard: the match is selected again first.
void KQDocumentFindHost::TopicTextField::ReplaceSelText(std::wstring const& text)
{
    m_text.SetSel(m_start, m_end);
    m_text.ReplaceSelText(text.c_str());
}
