#pragma once
// Dialog 1's search: finds a text in the topic texts, notes, hyperlinks and
// resource names of one page or of every page of a document, shows each
// match where the user edits that field and replaces it there; Replace All
// changes the model itself. One controller serves the application: it
// works for the document and page it was last prepared for, in the document
// window that is its host.
//
// The walk goes from the prepared page to the last page (backward, to the
// first) without wrapping; within a page through its topics in tree order,
// and within a topic through its text, note, hyperlink and resources, in
// both directions.

#include <memory>
#include <string>
#include <vector>

#include "CKQFindDlgController.h"
#include "KQFieldReplace.h"
#include "KQTextHistory.h"

class CKQFindDlgData;
class CKQVozuDevViewController;
class IKJProject;
class IKJTreeItem;
class IKQBranchPos;
class IKQFindField;
class IKQFindReplaceHost;
class IKQPageDocument;
class IQKRichTextService;

class KQFindReplaceController : public CKQFindDlgController {
public:
    KQFindReplaceController();
    ~KQFindReplaceController() override;

    CQKDlgData* MakeDlgData() const override;
    CKQFindDlgData* GetFindData() const;

    // Readies a search over the document from the page. The same document
    // and page again answer whether both are there. Another pair restarts
    // the search; nulls (the document window closes) forget the document,
    // its pages, items and page controller and the open field without
    // touching them.
    bool PrepareFindReplace(CKQVozuDevViewController* page, IKQPageDocument* document, IKJProject* project) override;
    // The document window the search opens fields in; not owned. Null
    // forgets it (with the open field).
    void SetHost(IKQFindReplaceHost* host);
    IKQFindReplaceHost* GetHost() const { return m_pHost; }

    // Restarts at the prepared page; false when that page is not among
    // the pages searched.
    bool InitializeSearch();
    // Selects the next match (backward: the one before); false when the
    // range is used up.
    bool OnFind(std::wstring const& find, bool matchCase, bool wholeWord, bool backward);
    // Replaces the selected match in its field; the next search starts
    // right after the text put in.
    bool OnReplace(std::wstring const& find, std::wstring const& replace, bool matchCase, bool wholeWord);
    // Every match of the range replaced in the model: one kernel update and
    // one undo group, whatever the number of pages and topics; no editor
    // or pane opens. False when there is nothing to search.
    bool OnReplaceAll(std::wstring const& find, std::wstring const& replace, bool matchCase, bool wholeWord);
    // After a search that ended: the search starts again at the prepared
    // page. Answers whether anything was found since it was prepared
    // (which message the window shows).
    bool CompleteSearch();
    void Show() override;

    IKQPageDocument* GetDocument() const { return m_pDocument; }
    IKJProject* GetProject() const { return m_pProject; }
    // The page the walk is on (the prepared one until it moves on); null
    // when the search is not prepared.
    IKJProject* GetCurrentPage() const;
    bool IsPrepared() const { return m_bSearchPrepared; }
    bool IsMatchSelected() const { return m_bMatchSelected; }
    bool WasFound() const { return m_bFound; }
    // Where the walk stands: the page's index in the page list, the field
    // kind, the plain text searched and the last match in it.
    int GetPageIndex() const { return m_nPageIndex; }
    int GetFieldKind() const { return m_nFieldKind; }
    int GetOpenKind() const { return m_nOpenKind; }
    std::wstring const& GetCurrentText() const { return m_sText; }
    int GetPosition() const { return m_nPosition; }
    std::vector<IKJProject*> const& GetPages() const { return m_pages; }
    std::size_t GetItemCount() const { return m_items.size(); }
    CKQVozuDevViewController* GetPageController() const { return m_pPageController; }
    // How many matches the last Replace All replaced.
    int GetReplacedCount() const { return m_nReplaced; }

    // The two combos' recent texts: reading a combo's text adds it.
    KQTextHistory& FindHistory() { return m_findHistory; }
    KQTextHistory& ReplaceHistory() { return m_replaceHistory; }

    // A field's plain text as the search reads it (empty when the field is
    // not searched or the topic is gone); kinds of IKQFindReplaceHost.
    std::wstring GetEditText(IKQBranchPos* position, int kind);

private:
    bool InitializePage(bool backward);
    bool NextObject(bool backward);
    bool SelectWord(int start, int end);
    void CloseLastObject();
    void Forget();
    IKQBranchPos* CurrentPosition() const;
    std::wstring PlainText(std::wstring const& stored);
    std::vector<IKJProject*> KernelPages() const;
    std::vector<IKJTreeItem*> PageItems(IKJProject* page, CKQVozuDevViewController* controller) const;
    bool IsShown(IKQBranchPos* position, CKQVozuDevViewController* controller) const;
    int ReplaceInTopic(IKQBranchPos* position, CKQVozuDevViewController* controller, KQFindPattern const& pattern);

    IKQPageDocument* m_pDocument = nullptr;
    IKJProject* m_pProject = nullptr;
    IKQFindReplaceHost* m_pHost = nullptr;
    bool m_bStop = false;
    bool m_bReplaced = false;
    bool m_bMatchSelected = false;
    bool m_bFound = false;
    bool m_bPagePrepared = false;
    bool m_bSearchPrepared = false;
    int m_nPosition = 0;
    std::wstring m_sText;
    std::vector<IKJProject*> m_pages;
    std::vector<IKJTreeItem*> m_items;
    int m_nLastActivatedPage = -1;
    int m_nPageIndex = -1;
    int m_nItem = 0;
    CKQVozuDevViewController* m_pPageController = nullptr;
    int m_nFieldKind = 0;
    int m_nOpenKind = 0;
    IKQFindField* m_pOpenField = nullptr;
    std::unique_ptr<IQKRichTextService> m_pConverter;
    KQTextHistory m_findHistory;
    KQTextHistory m_replaceHistory;
    int m_nReplaced = 0;
};
