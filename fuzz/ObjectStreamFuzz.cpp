// The framework's object streams, read by the object manager into a small
// kernel of tasks, links and managers with vectors, sets and maps of
// references: loaded as a document (first byte even) or pasted (odd). What
// loads must save, and what it saves must load again and, renumbered, save
// the same. The second bit of the first byte makes the first load keep the
// stream's IDs; a kernel that keeps them gives a renumbered stream back as
// it was.

#include "FuzzSupport.h"
#include "StandInKernel.h"

namespace {

fuzz::Bytes Save(standin::Kernel& kernel)
{
    return fuzz::Store([&](CQKArch& archive) { kernel.objects.Serialize(&archive); });
}

bool Load(standin::Kernel& kernel, std::uint8_t const* data, std::size_t size)
{
    fuzz::LoadArchive archive(data, size);
    bool const read = kernel.objects.Serialize(archive.get());
    kernel.objects.AfterSerialize(archive.get());
    return read && !archive->HasError();
}

bool Paste(standin::Kernel& kernel, std::uint8_t const* data, std::size_t size)
{
    fuzz::LoadArchive archive(data, size);
    QKPastedIDs pairs;
    kernel.context.BeginUpdate();
    bool const pasted = kernel.objects.Paste(archive.get(), {{0, 0}}, pairs);
    kernel.context.EndUpdate();
    return pasted && !archive->HasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    bool const paste = (data[0] & 1) != 0;
    standin::Kernel kernel;
    kernel.objects.SetKeepStreamIDs((data[0] & 2) != 0);
    // Something for the stream's references to meet in the kernel.
    standin::Task* existing = kernel.NewTask(7);
    kernel.NewLink(existing, existing);
    bool const read = paste ? Paste(kernel, data + 1, size - 1) : Load(kernel, data + 1, size - 1);
    if (!read)
        return 0;
    // Reading renumbers, so the bytes settle after one more pass.
    fuzz::Bytes const saved = Save(kernel);
    standin::Kernel again;
    FUZZ_CHECK(Load(again, saved.data(), saved.size()));
    fuzz::Bytes const renumbered = Save(again);
    standin::Kernel third;
    FUZZ_CHECK(Load(third, renumbered.data(), renumbered.size()));
    FUZZ_CHECK(Save(third) == renumbered);
    standin::Kernel kept;
    kept.objects.SetKeepStreamIDs(true);
    FUZZ_CHECK(Load(kept, renumbered.data(), renumbered.size()));
    FUZZ_CHECK(Save(kept) == renumbered);
    return 0;
}
