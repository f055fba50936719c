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
    // Reading renumbers (objects the first kernel dropped leave gaps), so
    // the bytes settle after one more pass.
    fuzz::Bytes const saved = kernel.Save();
    fuzz::Kernel again;
    FUZZ_CHECK(again.Load(saved));
    fuzz::Bytes const renumbered = again.Save();
    fuzz::Kernel third;
    FUZZ_CHECK(third.Load(renumbered));
    FUZZ_CHECK(third.Save() == renumbered);
    return 0;
}
