#pragma once
// A small document for the page views: the map kernel over a state undo
// manager, the document's draw kernel with the style presets, the picture
// lists, the topic data manager, the page view manager, and a record of what the document is told
// (modified marks and pages that undo or redo brought back or removed).

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "CKQStylePresetManager.h"
#include "CKQTopicDataManager.h"
#include "CKQViewManager.h"
#include "CQKDialogFactory.h"
#include "CKQVozuDevDrawKernel.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "FrameworkClassRecords.h"
#include "GYBMContext.h"
#include "IKQPageDocument.h"
#include "IKQTopicDataDocument.h"
#include "CQKKernel.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQBranchManager.h"
#include "KQKernel.h"

namespace page_views_test {

class PageDocument : public IKQPageDocument, public IKQTopicDataDocument {
public:
    PageDocument()
    {
        RegisterFrameworkClassRecords();
        m_kernel.reset(static_cast<CQKKernel*>(CreateKQKernel(&m_undo)));
        m_drawKernel = std::make_unique<CKQVozuDevDrawKernel>(&m_undo);
        m_drawKernel->InitDrawKernel();
        // As the document does.
        m_kernel->GetObjectManager()->SetKeepStreamIDs(true);
        m_drawKernel->GetObjectManager()->SetKeepStreamIDs(true);
        m_undo.BeginGroup(nullptr);
        m_presets = std::make_unique<CKQStylePresetManager>(m_drawKernel.get(), &m_backgroundPictures);
        m_presets->InitDefaultPreset();
        m_topicData = std::make_unique<CKQTopicDataManager>(this, &m_undo);
        m_views = std::make_unique<CKQViewManager>(this);
        m_undo.EndGroup();
        m_topicData->Init();
    }
    ~PageDocument() override
    {
        m_views.reset();
        m_topicData.reset();
        m_presets.reset();
        m_drawKernel.reset();
        m_kernel.reset();
    }

    IQKKernel* GetKernel() const override { return m_kernel.get(); }
    CQKStateUndoManager* GetStateUndoManager() const override { return const_cast<CQKStateUndoManager*>(&m_undo); }
    CKQStylePresetManager* GetStylePresetManager() const override { return m_presets.get(); }
    CKQTopicDataManager* GetTopicDataManager() const override { return m_topicData.get(); }
    CQKKernel* GetTopicKernel() override { return m_kernel.get(); }
    CKQStylePresetManager* GetTopicStylePresets() override { return m_presets.get(); }
    CVJImageList* GetBackgroundPictures() override { return &m_backgroundPictures; }
    CVJImageList* GetTopicPictures() override { return &m_topicPictures; }
    bool IsOldPictureSaveFmt() const override { return false; }
    CVJImageList* GetBackgroundPictures() const override { return const_cast<CVJImageList*>(&m_backgroundPictures); }
    CVJImageList* GetTopicPictures() const override { return const_cast<CVJImageList*>(&m_topicPictures); }
    GYBMContext* GetGlobalImage(int key) const override
    {
        return key >= 0 && key < kGlobalImages ? const_cast<GYBMContext*>(&m_globalImages[key]) : nullptr;
    }
    CKQViewManager* GetViewManager() const override { return m_views.get(); }
    // The application's dialogs: tests register recording controllers.
    CQKDialogFactory* GetDialogFactory() const override { return &m_dialogs; }
    CQKDialogFactory& Dialogs() { return m_dialogs; }
    void SetModified(bool modified) override { m_modifiedMarks += modified ? 1 : 0; }
    void OnPageUndoRedo(int page, EQKUndoObjectEventType type) override { m_pageReports.emplace_back(page, type); }
    // The progress a page reports: the sub-steps given, and the user's
    // Cancel once that many were given (never when negative).
    void NextSubStepProgress() override { ++m_progressSteps; }
    bool IsProgressCancelled() const override
    {
        return m_cancelAfterSteps >= 0 && m_progressSteps >= m_cancelAfterSteps;
    }
    int m_progressSteps = 0;
    int m_cancelAfterSteps = -1;

    CKQViewManager& Views() { return *m_views; }
    CQKStateUndoManager& Undo() { return m_undo; }
    CKJProjectManager* Projects() const { return m_kernel->GetObjectManager()->GetManager<CKJProjectManager>(); }

    template <class F>
    void Edit(F&& change)
    {
        m_kernel->BeginUpdate();
        change();
        m_kernel->EndUpdate();
    }
    int NewPage()
    {
        CKJProject* project = nullptr;
        Edit([&] { project = Projects()->NewProjectIn(); });
        return static_cast<int>(project->GetID());
    }
    IKJProject* Page(int id) const
    {
        return dynamic_cast<IKJProject*>(m_kernel->GetObjectManager()->GetObjectByID(id));
    }
    // A topic under the page's root (the page's central topic when first).
    CKJTask* NewTopic(int page)
    {
        CKJTask* task = nullptr;
        auto* project = dynamic_cast<CKJProject*>(Page(page));
        Edit([&] { task = Tasks()->NewTask(project->AsTaskIn(), -1); });
        return task;
    }
    // Under the topic, in one batch: `branches` sub-topics with `leaves`
    // sub-topics each. Every topic made, each parent before its own.
    std::vector<CKJTask*> AddTree(CKJTask* top, int branches, int leaves)
    {
        std::vector<CKJTask*> made;
        made.reserve(static_cast<std::size_t>(branches) * (leaves + 1));
        Edit([&] {
            for (int branch = 0; branch < branches; ++branch) {
                CKJTask* parent = Tasks()->NewTask(top, -1);
                made.push_back(parent);
                for (int leaf = 0; leaf < leaves; ++leaf)
                    made.push_back(Tasks()->NewTask(parent, -1));
            }
        });
        return made;
    }
    CKJTaskManager* Tasks() const { return m_kernel->GetObjectManager()->GetManager<CKJTaskManager>(); }
    CKQBranchManager* Branches() const { return m_kernel->GetObjectManager()->GetManager<CKQBranchManager>(); }
    void DeletePages(std::vector<int> const& ids)
    {
        Edit([&] {
            for (int id : ids)
                Projects()->DeleteProject(Page(id));
        });
    }

    static constexpr int kGlobalImages = 11;
    int m_modifiedMarks = 0;
    std::vector<std::pair<int, EQKUndoObjectEventType>> m_pageReports;

private:
    mutable CQKDialogFactory m_dialogs;
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
    std::unique_ptr<CKQVozuDevDrawKernel> m_drawKernel;
    CVJImageList m_backgroundPictures{true, 0};
    CVJImageList m_topicPictures{true, 10000};
    std::unique_ptr<CKQStylePresetManager> m_presets;
    std::unique_ptr<CKQTopicDataManager> m_topicData;
    std::unique_ptr<CKQViewManager> m_views;
    GYBMContext m_globalImages[kGlobalImages];
};

}  // namespace page_views_test
