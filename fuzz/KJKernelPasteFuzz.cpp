// Topics pasted from the clipboard into a document's kernel, below a task
// of its page. What pastes must leave a kernel that saves and loads again.

#include "KernelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Kernel kernel;
    CKJTask* target = nullptr;
    kernel.Edit([&] {
        CKJProject* page = kernel.Get<CKJProjectManager>()->NewProjectIn();
        target = kernel.Get<CKJTaskManager>()->NewTask(page->AsTaskIn(), -1);
    });
    if (!kernel.Paste(data, size, target->GetTreeItemMasterIn(), 0))
        return 0;
    fuzz::Bytes const saved = kernel.Save();
    fuzz::Kernel again;
    FUZZ_CHECK(again.Load(saved));
    FUZZ_CHECK(again.Save() == saved);
    return 0;
}
