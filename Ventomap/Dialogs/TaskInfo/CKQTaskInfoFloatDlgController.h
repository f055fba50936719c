#pragma once
// The Task Info palette's controller (dialog 11): start and due dates,
// duration, resources and completion of the tasks behind the selected
// topics. A change of a field is written into every selected topic at once,
// as one undo step, in one kernel update (so the schedule is recalculated
// once however many topics change). One controller serves the application;
// the inspector's Task Info pane is its window.
//
// Topic task flags say which values a topic shows: 1 start, 2 due,
// 4 duration, 8 resources, 16 completion.

#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"
#include "QKTypes.h"

class CKQTaskInfoFloatDlgData;
class CKQVozuDevViewController;
class IKJTask;
class IKQBranch;
class IKQBranchPos;

class CKQTaskInfoFloatDlgController : public CQKDialogController,
                                      public CQKValueStateListener,
                                      public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 11;

    enum ETaskFlag : int { kFlagStart = 1, kFlagDue = 2, kFlagDuration = 4, kFlagResources = 8, kFlagComplete = 16 };
    // What ValidateDates is told was edited.
    enum EEditedBase : int { kEditedStart = 1, kEditedDue = 2, kEditedDuration = 3 };
    static constexpr int kStartHour = 8;
    static constexpr int kDueHour = 17;

    void Init() override;
    CQKDlgData* MakeDlgData() const override;
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}
    // Empties the topic list and forgets the page, then disables the window.
    void SetNoTarget() override;

    // IKQSelectionPalette: the selected topics of the page.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;

    // The page the topics lie on; its document gives the undo group and the
    // resources.
    void SetPageController(CKQVozuDevViewController* page) { m_pPage = page; }
    CKQVozuDevViewController* GetPageController() const { return m_pPage; }
    // Takes the topics and loads the data from their tasks.
    void SetBranchArray(std::vector<IKQBranch*>& topics);
    std::vector<IKQBranch*> const& GetBranchArray() const { return m_vTopics; }

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    // Keeps the due date from lying before the start date by moving the
    // date that was not edited; with apply, the moved date is written into
    // the topics, with refresh the window shows it.
    void ValidateDates(int editedBase, bool apply, bool refresh);
    // The subtree at the position takes the dates, down to the topics that
    // carry a start or due date of their own (they shield their subtrees).
    void FillKidsTaskInfo(IKQBranchPos* position, double start, double finish);
    // Delete Task Information: no dates, duration 1, no resources, no
    // completion, and no task flags left.
    void EmptyTaskInfo();
    // Delete Task Information chosen on a page: the page's selected topics
    // become the palette's first (it may follow another window's page, or
    // nothing), then they are emptied in one undo step.
    void EmptyTaskInfoOf(CKQVozuDevViewController& page);
    // The completion and its progress symbol go.
    void EmptyComplete();

    std::wstring MakeResourceString(IKJTask* task) const;
    void ParseResourceString(std::wstring const& text, IKJTask* task);
    static void String2Array(std::wstring const& text, std::vector<std::wstring>* pieces);

    // The resource field's selection and its replacement (find and replace).
    int SelText(int from, int to);
    void ReplaceSelText(wchar_t const* text);

    CKQTaskInfoFloatDlgData* GetTaskInfoData() const;

private:
    class Change;

    void ApplyField(CKQTaskInfoFloatDlgData& data, QKLong fieldID);
    void ApplyDate(CKQTaskInfoFloatDlgData& data, bool start, bool write);
    void ApplyMovedDate(CKQTaskInfoFloatDlgData& data, bool start, double date);
    void WriteDate(bool start, double day);
    void FillSubtopics(IKQBranch* topic, IKJTask* task);
    IKQBranchPos* PositionOnPage(IKQBranch* topic) const;
    void RefreshDialog();

    std::vector<IKQBranch*> m_vTopics;
    CKQVozuDevViewController* m_pPage = nullptr;
    // Changes nest (clearing sets fields that apply themselves): only the
    // outermost one opens and closes the bracket.
    int m_nChangeDepth = 0;
};
