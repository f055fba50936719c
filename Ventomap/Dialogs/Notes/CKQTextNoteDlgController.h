#pragma once
// The text-note palette's controller (dialog 16): the note of the topics
// selected on the page the selection was last reported from. The palette
// does not write at every key: what was typed is written when the typing
// ends (the palette lets go of the keyboard), before the selection
// changes, before a page switch, a save or a close (CommitTyped). One write
// puts the note into every selected topic in one kernel update, so it is
// one undo step and one recalculation however many topics are selected.
// One controller serves the application; the palette's window is its
// dialog.

#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"

class CKQTextNoteDlgData;
class CQKDialogFactory;
class IKQBranchPos;

class CKQTextNoteDlgController : public CQKDialogController,
                                 public CQKValueStateListener,
                                 public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 16;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;
    int DoModal() override { return 1; }
    // Forgets the page and its topics, then disables the window.
    void SetNoTarget() override;

    // IKQSelectionPalette: what was typed for the topics selected before
    // is written first.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;

    // A new note from the window is written into the selected topics.
    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    // The window hands over what was typed and not yet written.
    void CommitTyped();
    // The notes of the selection are read again (after an undo, say).
    void Reload();

    // The controller registered in the factory; null without one.
    static CKQTextNoteDlgController* In(CQKDialogFactory* factory);

    CKQTextNoteDlgData* GetNoteData() const;
    CKQVozuDevViewController* GetPage() const { return m_pPage; }
    std::vector<IKQBranchPos*> const& GetTopics() const { return m_vTopics; }

private:
    void Forget();
    void Load();
    // The controls from the data; the window itself is shown by the base.
    void FillControls();
    void Write(std::wstring const& note);

    CKQVozuDevViewController* m_pPage = nullptr;
    std::vector<IKQBranchPos*> m_vTopics;
};
