// Applying a theme to a page of 10,000 topics (a central topic, 100 main
// topics with 99 sub-topics each), every topic with a drawing and a rich
// text: the page's styles take the preset's values, every own style goes,
// and every topic is re-mastered with its text's fonts.

#include "CKQStylePresetManager.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "FrameworkClassRecords.h"
#include "IKQPageDocument.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQBranchManager.h"
#include "KQKernel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class BenchPresetDocument : public IKQPageDocument {
public:
    BenchPresetDocument()
    {
        RegisterFrameworkClassRecords();
        CQKRichTextService::RegisterFactory();
        m_kernel.reset(static_cast<CQKKernel*>(CreateKQKernel(&m_undo)));
        m_drawKernel = std::make_unique<CKQVozuDevDrawKernel>(&m_undo);
        m_drawKernel->InitDrawKernel();
        m_undo.BeginGroup(nullptr);
        m_presets = std::make_unique<CKQStylePresetManager>(m_drawKernel.get(), &m_backgrounds);
        m_presets->InitDefaultPreset();
        m_views = std::make_unique<CKQViewManager>(this);
        m_undo.EndGroup();
    }
    ~BenchPresetDocument() override
    {
        m_views.reset();
        m_presets.reset();
        m_drawKernel.reset();
        m_kernel.reset();
    }

    IQKKernel* GetKernel() const override { return m_kernel.get(); }
    CQKStateUndoManager* GetStateUndoManager() const override { return const_cast<CQKStateUndoManager*>(&m_undo); }
    CKQStylePresetManager* GetStylePresetManager() const override { return m_presets.get(); }
    CVJImageList* GetBackgroundPictures() const override { return const_cast<CVJImageList*>(&m_backgrounds); }
    CVJImageList* GetTopicPictures() const override { return const_cast<CVJImageList*>(&m_pictures); }
    void SetModified(bool) override {}
    void OnPageUndoRedo(int, EQKUndoObjectEventType) override {}

    CKQVozuDevViewController* MakePage()
    {
        auto* objects = m_kernel->GetObjectManager();
        auto* projects = objects->GetManager<CKJProjectManager>();
        auto* tasks = objects->GetManager<CKJTaskManager>();
        auto* branches = objects->GetManager<CKQBranchManager>();
        m_kernel->BeginUpdate();
        CKJProject* page = projects->NewProjectIn();
        m_kernel->EndUpdate();
        CKQVozuDevViewController* controller = m_views->GetController(static_cast<int>(page->GetID()));
        std::wstring const text = L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Topic}";
        m_kernel->BeginUpdate();
        CKJTask* central = tasks->NewTask(page->AsTaskIn(), -1);
        central->SetName(text);
        std::vector<CKJTask*> all{central};
        for (int main = 0; main < 100; ++main) {
            CKJTask* topic = tasks->NewTask(central, -1);
            topic->SetName(text);
            all.push_back(topic);
            for (int sub = 0; sub < 99; ++sub) {
                CKJTask* below = tasks->NewTask(topic, -1);
                below->SetName(text);
                all.push_back(below);
            }
        }
        m_kernel->EndUpdate();
        CKQVozuDevDrawManager* drawManager = controller->GetDrawKernel()->GetVozuDevDrawManager();
        m_undo.BeginGroup(nullptr);
        drawManager->CQKUpdaterBase::BeginUpdate();
        for (CKJTask* task : all) {
            IKQBranchPos* position = branches->GetBranchPos(task->GetTreeItemMasterIn());
            if (controller->GetTopicDrawing(position) == nullptr)
                controller->SetTopicDrawing(position, drawManager->iCreateTopicDrawing());
        }
        drawManager->CQKUpdaterBase::EndUpdate();
        m_undo.EndGroup();
        return controller;
    }

private:
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
    std::unique_ptr<CKQVozuDevDrawKernel> m_drawKernel;
    CVJImageList m_backgrounds{true, 0};
    CVJImageList m_pictures{true, 10000};
    std::unique_ptr<CKQStylePresetManager> m_presets;
    std::unique_ptr<CKQViewManager> m_views;
};

void BM_SetPresetOn10000Topics(benchmark::State& state)
{
    BenchPresetDocument document;
    CKQVozuDevViewController* controller = document.MakePage();
    int const preset = controller->GetCurrentPresetID();
    for (auto _ : state)
        benchmark::DoNotOptimize(controller->SetPreset(preset));
}
BENCHMARK(BM_SetPresetOn10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
