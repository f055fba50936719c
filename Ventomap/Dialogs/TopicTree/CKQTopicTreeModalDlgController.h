#pragma once
// The topic chooser's controller (dialog 31), one per document window,
// made by the window's dialog factory on first use. Its sheet shows the
// document's pages and topics; a row confirmed with OK becomes the topic
// link of the hyperlink dialog (dialog 5 of the application's factory,
// which the document gives).

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"

class CKQTopicTreeModalDlgData;
class IKQPageDocument;

class CKQTopicTreeModalDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 31;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;

    // The document whose pages the sheet shows; not owned.
    void SetDocument(IKQPageDocument* document) { m_pDocument = document; }
    IKQPageDocument* GetDocument() const { return m_pDocument; }
    CKQTopicTreeModalDlgData* GetTopicTreeData() const;

    // OK: the chosen row becomes the hyperlink dialog's topic link.
    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

private:
    IKQPageDocument* m_pDocument = nullptr;
};
