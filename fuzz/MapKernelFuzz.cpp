// The map document's kernel read from a document's object stream (first
// byte even) or topics pasted into a map below a topic (first byte odd).
// What loads or pastes keeps the map's promises, saves, and loads again
// into the same bytes once renumbered.

#include "MapKernelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::MapKernel kernel;
    if ((data[0] & 1) == 0) {
        if (!kernel.Load(data + 1, size - 1))
            return 0;
    } else {
        CKJProject* page = nullptr;
        kernel.Edit([&] { page = kernel.Get<CKJProjectManager>()->NewProjectIn(); });
        CKJTask* target = kernel.NewTask(page->AsTaskIn(), L"Central");
        if (!kernel.Paste(data + 1, size - 1, target->GetTreeItemMasterIn(), data[0] >> 1 & 1 ? 0 : -1))
            return 0;
    }
    fuzz::CheckMapKernel(kernel);
    fuzz::Bytes const saved = kernel.Save();
    fuzz::MapKernel again;
    FUZZ_CHECK(again.Load(saved));
    fuzz::CheckMapKernel(again);
    fuzz::Bytes const renumbered = again.Save();
    fuzz::MapKernel third;
    FUZZ_CHECK(third.Load(renumbered));
    FUZZ_CHECK(third.Save() == renumbered);
    return 0;
}
