#pragma once
// A document window as the search sees it: the page bar switches pages, a
// topic's text opens in the map's in-place editor, the topic alone
// selected, and a note, hyperlink or resource field opens in its pane (the
// notes palette, the inspector's Link and Task Info panes), which the
// application's hooks show.

#include <memory>

#include "IKQFindField.h"
#include "IKQFindReplaceHost.h"
#include "KQFindPanes.h"

class KQDocumentWindow;
class IQKRichTextService;

class KQDocumentFindHost : public IKQFindReplaceHost {
public:
    explicit KQDocumentFindHost(KQDocumentWindow& window, SKQFindPaneHooks panes = {})
        : m_window(window), m_panes(std::move(panes))
    {
    }

    KQDocumentWindow& Window() const { return m_window; }

    void ActivatePage(int index) override;
    IKQFindField* OpenField(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind) override;
    void CloseField(int kind, bool replaced) override;

private:
    // The map's editor: its service counts UTF-16 units and puts them in
    // its buffer itself.
    class TopicTextField : public IKQFindField {
    public:
        explicit TopicTextField(IQKRichTextService& text) : m_text(text) {}
        bool SelText(int start, int end) override;
        void ReplaceSelText(std::wstring const& text) override;

    private:
        IQKRichTextService& m_text;
        int m_start = 0;
        int m_end = 0;
    };

    IKQFindField* OpenTopicText(CKQVozuDevViewController& page, IKQBranchPos& topic);

    KQDocumentWindow& m_window;
    CKQVozuDevViewController* m_page = nullptr;
    std::unique_ptr<TopicTextField> m_field;
    KQFindPanes m_panes;
};
