#pragma once
// The Line & Fill palette's controller (dialog 10): line colour, style,
// weight and arrow heads, fill pattern, colours and transparency of every
// selected drawing of the page (topics, relations, boundaries and shapes).
// Each change is one undo step and also goes into the page's last-shape
// format, for the next shape drawn. One controller serves the
// application; the inspector's Fill & Line pane is its window.

#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"
#include "KQPaletteEdit.h"
#include "QKTypes.h"

class CKQLineDlgData;
class CQKDShapeFormatData;

class CKQLineDlgController : public CQKDialogController, public CQKValueStateListener, public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 10;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}
    void BeginApply() override;
    void EndApply() override;
    // Forgets the drawings and the page, then disables the window.
    void SetNoTarget() override;

    // IKQSelectionPalette.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    void OnResetToDefault();
    bool CanApplyToCurrentPreset() const;
    void OnApplyToCurrentPreset();
    int OnLoadPresetFromFile(std::wstring const& path);
    bool OnSavePresetToFile(std::wstring const& path);

    CKQLineDlgData* GetLineData() const;
    CKQVozuDevViewController* GetPage() const { return m_pPage; }
    std::vector<CQKDDrawing*> const& GetDrawings() const { return m_vDrawings; }

private:
    void ReadSelection(CKQLineDlgData& data);
    void ApplyField(CKQLineDlgData& data, QKLong fieldID, CQKDShapeFormatData* lastShape);
    void ApplyFillColour(CKQLineDlgData& data, bool foreground, CQKDShapeFormatData* lastShape);
    IKQBranchPos* PositionOf(CQKDDrawing* drawing) const;
    std::vector<CQKDDrawing*> LiveDrawings() const;
    void RefreshDialog();
    void FinishChange(CKQVozuDevViewController* page);

    std::vector<CQKDDrawing*> m_vDrawings;
    CKQVozuDevViewController* m_pPage = nullptr;
    KQPaletteEdit m_edit;
    bool m_bApplied = false;
};
