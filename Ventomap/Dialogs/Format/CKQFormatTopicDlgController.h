#pragma once
// The Format Topic dialog's controller (dialog 0): the geometry of the
// selected topics of the page the selection was last reported from. Every
// change of a field is applied at once to every selected topic, in one
// undo step. One controller serves the application; the inspector's Format
// pane is its window.
//
// Lengths are millimetres in the data and drawing units in the map, at the
// main display's vertical resolution: units = mm x dpi / 25.4.

#include <optional>
#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"
#include "KQPaletteEdit.h"

class CKQFormatTopicDlgData;
class CKQTopicDrawing;
class CQKDDrawing;
class CVJImageList;
class IKQBranchPos;
class IKQPageDocument;

class CKQFormatTopicDlgController : public CQKDialogController,
                                   public CQKValueStateListener,
                                   public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 0;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;
    int DoModal() override { return 1; }
    // The window's writes (several setters) make one change.
    void BeginApply() override;
    void EndApply() override;
    // Forgets the page and its drawings, then disables the window.
    void SetNoTarget() override;

    // IKQSelectionPalette.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    // The current document's background pictures, where a topic's shape
    // picture lives; the document window sets it when it becomes current
    // and clears it when it closes.
    void SetPictureList(CVJImageList* pictures, IKQPageDocument const* owner);
    // The list set, else the background pictures of the page's document.
    CVJImageList* GetPictureList() const;

    // The first selected topic is a callout.
    bool IsCallouts() const;
    void OnResetToDefault();
    bool CanApplyToCurrentPreset() const;
    void OnApplyToCurrentPreset();
    int OnLoadPresetFromFile(std::wstring const& path);
    bool OnSavePresetToFile(std::wstring const& path);

    CKQFormatTopicDlgData* GetFormatData() const;
    CKQVozuDevViewController* GetPage() const { return m_pPage; }
    std::vector<CQKDDrawing*> const& GetDrawings() const { return m_vDrawings; }

    // The display's dots per inch, read once from the application's
    // functions; tests set it.
    void SetDisplayResolution(int dotsPerInch) { m_dpi = dotsPerInch; }
    double UnitsOfMillimetres(double millimetres);
    double MillimetresOfUnits(double units);

private:
    double Resolution();
    void Forget();
    void ReadFirst(CKQFormatTopicDlgData& data, CKQTopicDrawing* drawing);
    void CompareFurther(CKQFormatTopicDlgData& data, CKQTopicDrawing* first, CKQTopicDrawing* drawing);
    void ApplyField(CKQFormatTopicDlgData& data, QKLong fieldID);
    void ShowLines(IKQBranchPos* position, CKQTopicDrawing* drawing);
    void RefreshDialog();

    std::vector<CQKDDrawing*> m_vDrawings;
    CKQVozuDevViewController* m_pPage = nullptr;
    CVJImageList* m_pPictures = nullptr;
    IKQPageDocument const* m_pPicturesOwner = nullptr;
    std::optional<int> m_dpi;
    KQPaletteEdit m_edit;
};
