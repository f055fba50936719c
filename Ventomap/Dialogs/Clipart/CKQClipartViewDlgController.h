#pragma once
// Dialog 34, the clipart browser beside the map: what the browser shows
// (its data), the pictures it is filled from, the page whose selection it
// follows, and what its gestures do there. A click puts the picture into
// every selected topic as one undo step; a double click with no topic
// selected places it as a free picture; a right click makes it the active
// picture the context menu's commands use. The pictures stay the clipart
// manager's: the staging list only points at them.

#include <memory>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQClipartPane.h"
#include "IKQSelectionPalette.h"

class CKQClipartManager;
class CKQClipartViewDlgData;
class CKQVozuDevViewController;
class CQKDDrawing;
class CVJImageList;
class IQKClipboardController;

class CKQClipartViewDlgController : public CQKDialogController,
                                    public CQKValueStateListener,
                                    public IKQSelectionPalette,
                                    public IKQClipartPane {
public:
    static constexpr int kDialogID = 34;
    // With more collections than this and none chosen, the fifth shows.
    static constexpr int kPreferredWithoutChoice = 4;

    // clipart: the application's manager, not owned. Reads the collection
    // the user's preferences name ("CurrentClipartCollection"; -1 none).
    explicit CKQClipartViewDlgController(CKQClipartManager& clipart);
    ~CKQClipartViewDlgController() override;

    CQKDlgData* MakeDlgData() const override;
    CKQClipartViewDlgData* GetClipartData() const;
    CKQClipartManager& GetClipartManager() const { return m_clipart; }

    // IKQSelectionPalette: the selection of the page shown.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;
    void SetNoTarget() override;

    // The pictures the grid is filled from, not owned, IDs from 0.
    CVJImageList* GetImageList() const { return m_pImageList.get(); }
    void EraseImageList() override;
    bool IsDrawingArrayHasTopics() const;
    CKQVozuDevViewController* GetPageController() const { return m_pPage; }

    // The picture into every selected topic, as one undo step.
    void DoActionWithSelectedImage(int id);
    // The picture, whole, as a free picture at the map's default place.
    void InsertAsPicture(int id);
    // The clipboard gets the picture's ID and the picture, and nothing
    // else; nothing when the ID has no picture.
    void CopyClipart(int id);
    void SetActiveImage(int id) { m_nActiveImage = id; }
    int GetActiveImage() const { return m_nActiveImage; }
    void InsertToTopicActiveImage() { DoActionWithSelectedImage(m_nActiveImage); }
    void CopyActiveImage() { CopyClipart(m_nActiveImage); }
    void InsertAsPictureActiveImage() { InsertAsPicture(m_nActiveImage); }
    // Tests hand in a clipboard of their own; else the process's.
    void SetClipboardController(IQKClipboardController* clipboard) { m_pClipboard = clipboard; }

    void OnChangeValueState(CQKBaseValueState*, QKLong) override {}

    // IKQClipartPane.
    bool HasDlgData() const override { return GetDlgData() != nullptr; }
    int GetViewMode() const override;
    int GetCurrentClipart() const override;
    void SetCurrentClipart(int index, EValueState state) override;
    void SetViewMode(int mode, EValueState state) override;
    void DoChangeMode(int mode) override;
    void DlgData2Controls() override;

private:
    std::unique_ptr<CVJImageList> m_pImageList;
    std::vector<CQKDDrawing*> m_drawings;
    CKQVozuDevViewController* m_pPage = nullptr;
    int m_nPreferredCollection = -1;
    int m_nActiveImage = -1;
    CKQClipartManager& m_clipart;
    IQKClipboardController* m_pClipboard = nullptr;
};
