// The project kernel read from a document's object stream. What loads must
// save, and what it saves must load again and save the same bytes.

#include "KernelFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Kernel kernel;
    if (!kernel.Load(data, size))
        return 0;
    fuzz::Bytes const saved = kernel.Save();
    fuzz::Kernel again;
    FUZZ_CHECK(again.Load(saved));
    FUZZ_CHECK(again.Save() == saved);
    return 0;
}
