#pragma once
// The hyperlink dialog's controller (dialog 5): the link of the first
// selected topic, written into its task at every change of a field (there
// is no OK step). File and folder paths are stored absolute, marked to be
// kept relative to the document or absolute; the field shows the form the
// store mode asks for. The dialog also keeps the five e-mail addresses used
// last in the preferences. One controller serves the application; the
// inspector's Link pane is its window.

#include <functional>
#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"
#include "KQSingleHyperLink.h"
#include "QKTypes.h"

class CKQHyperLinkDlgData;
class CKQVozuDevViewController;
class CQKDialogFactory;
class IKJTask;
class IKQBranchPos;
class IKQPageDocument;
class IQKKernel;

class CKQHyperLinkDlgController : public CQKDialogController,
                                  public CQKValueStateListener,
                                  public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 5;
    static constexpr int kMostEMails = 5;
    // The dialog ID of the topic chooser in a document window's factory.
    static constexpr int kTopicChooserDialog = 31;

    // Follows the first topic's link (its task) in the document.
    using LinkFollower = std::function<void(IKJTask* task, IKQPageDocument* document)>;
    // The factory of the window that shows the document: the topic chooser
    // is that window's.
    using WindowDialogs = std::function<CQKDialogFactory*(IKQPageDocument* document)>;

    // Reads the e-mail history from the preferences.
    CKQHyperLinkDlgController();
    ~CKQHyperLinkDlgController() override;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}
    // Resets the data, then disables the window.
    void SetNoTarget() override;

    // IKQSelectionPalette: the selected topics of the page.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;

    void SetKernelAndBranchArray(IKQPageDocument* document, std::vector<IKQBranchPos*>& positions);
    IKQPageDocument* GetDocument() const { return m_pDocument; }
    std::vector<IKQBranchPos*> const& GetBranchArray() const { return m_vPositions; }
    // Loads the first topic's link again and shows it.
    void Refresh();
    void Kernel2DlgData();
    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    // Follows the first topic's link.
    void OpenHyperLink();
    void SetLinkFollower(LinkFollower follower) { m_follower = std::move(follower); }
    // Opens the document window's topic chooser on the topic linked now;
    // a topic confirmed there becomes the link.
    void ChooseTopic();
    void SetWindowDialogs(WindowDialogs dialogs) { m_windowDialogs = std::move(dialogs); }

    // The e-mail history, most recent first.
    int GetEMailArrCount() const;
    std::wstring GetEMailArr(int index) const;
    // Replaces entry index, or appends at the end while there is room; the
    // preferences keep the history from then on.
    void SetEMailArr(int index, std::wstring const& address);
    // An address entered: it goes to the top of the history, once, and the
    // oldest of more than five goes.
    void AddEMail(std::wstring const& address);

    // The shown field's selection and its replacement (find and replace).
    int SelText(int from, int to);
    void ReplaceSelText(wchar_t const* text);

    CKQHyperLinkDlgData* GetHyperLinkData() const;
    // The folder the document's relative paths start from: its file.
    std::wstring DocumentBase() const;
    // The text typed as a URL as it is stored: "http://" goes before one
    // that names no scheme (schemes compare without case).
    static std::wstring WithScheme(std::wstring const& url);

private:
    void ApplyField(CKQHyperLinkDlgData& data, QKLong fieldID);
    void ApplyPath(CKQHyperLinkDlgData& data, bool folder);
    void ApplyStoreMode(CKQHyperLinkDlgData& data);
    void ApplyLinkType(CKQHyperLinkDlgData& data);
    void Write(CKQHyperLink const& link);
    void Clear();
    IKJTask* FirstTask() const;
    IQKKernel* Kernel() const;
    std::wstring TopicPath(int topicID) const;
    void RefreshDialog();
    void LoadEMails();
    void StoreEMails() const;

    std::vector<IKQBranchPos*> m_vPositions;
    IKQPageDocument* m_pDocument = nullptr;
    CKQVozuDevViewController* m_pPage = nullptr;
    std::vector<std::wstring> m_vEMails;
    CKQSingleHyperLink m_links;
    LinkFollower m_follower;
    WindowDialogs m_windowDialogs;
};
