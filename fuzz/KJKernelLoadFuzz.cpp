// The project kernel read from a document's object stream. What loads must
// save, and what it saves must load again and, renumbered, save the same.

#include "KernelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Kernel kernel;
    if (!kernel.Load(data, size))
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
