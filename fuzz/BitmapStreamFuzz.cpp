// Bitmaps read from an archive of outside bytes: records are loaded one
// after another until one fails, as a document's pictures are. Whatever
// loads must save and load again to the same pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CQKArch.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

namespace {

void SaveAndReload(GYBMContext const& bitmap)
{
    CQKArch saved(nullptr, 0, CQKArch::smStore);
    if (!GYBMContext::SaveToStream(&bitmap, &saved))
        __builtin_trap();
    CQKArch again(saved.GetMemoryFile()->GetBuffer(), saved.GetLength(), CQKArch::smLoad);
    auto reloaded = GYBMContext::LoadFromStream(&again);
    if (!reloaded || !GYBMContext::AreEqual(&bitmap, reloaded.get()) || again.GetLength() != again.Tell())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // The archive reads from a buffer it may not write to, but takes it
    // without const.
    std::vector<unsigned char> bytes(data, data + size);
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    for (int record = 0; record < 8; ++record) {
        auto bitmap = GYBMContext::LoadFromStream(&archive);
        if (!bitmap)
            break;
        SaveAndReload(*bitmap);
    }
    return 0;
}
