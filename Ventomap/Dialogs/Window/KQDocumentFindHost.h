#pragma once
// A document window as the search sees it: the page bar switches pages and
// a topic's text opens in the map's in-place editor, the topic alone
// selected. The note, hyperlink and resource fields open in the panes of
// the format inspector, which this window does not have yet: they cannot
// be opened, and a search that meets a match there ends.

#include <memory>

#include "IKQFindField.h"
#include "IKQFindReplaceHost.h"

class KQDocumentWindow;
class IQKRichTextService;

class KQDocumentFindHost : public IKQFindReplaceHost {
public:
    explicit KQDocumentFindHost(KQDocumentWindow& window) : m_window(window) {}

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

    KQDocumentWindow& m_window;
    CKQVozuDevViewController* m_page = nullptr;
    std::unique_ptr<TopicTextField> m_field;
};
