// Item 430 of a native document, the raster image store, from outside
// bytes: it must read or fail without harm, keep a bitmap it held before
// under its ID, and what it read must write out and read back to the same
// bytes. Seeds: DocumentResourceSeeds writes stores with our writer.

#include "CKQVFRasterImageManager.h"
#include "CQKArch.h"
#include "FuzzCheck.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Written(CKQVFRasterImageManager& store, const std::set<int>& ids)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    store.BeforeSerialize(&archive);
    for (const int id : ids) store.AddSavingImage(id);
    store.Serialize(&archive);
    store.AfterSerialize(&archive);
    FUZZ_CHECK(!archive.HasError());
    IQKMemoryFile* memory = archive.GetMemoryFile();
    return std::string(static_cast<const char*>(memory->GetBuffer()), memory->GetLength());
}

bool Read(CKQVFRasterImageManager& store, std::string bytes)
{
    bytes.push_back('\0');  // never an empty buffer; the archive reads only its size
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size() - 1), CQKArch::smLoad);
    store.Serialize(&archive);
    return !archive.HasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto held = std::make_shared<GYBMContext>();
    FUZZ_CHECK(held->Create(2, 2, GYPF_ARGB_PREMULTIPLIED));
    CKQVFRasterImageManager store;
    FUZZ_CHECK(store.AddImage(held) == 0);
    const bool read = Read(store, std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(store.GetImageByID(0) == held.get());
    if (!read) return 0;

    const std::set<int> ids = store.GetImageIDs();
    FUZZ_CHECK(ids.size() == store.GetImageCount());
    const std::string once = Written(store, ids);
    CKQVFRasterImageManager again;
    FUZZ_CHECK(Read(again, once));
    const std::string twice = Written(again, ids);
    // A bitmap whose pixels do not encode is written without them, and
    // then is not read back: one more pass settles.
    CKQVFRasterImageManager third;
    FUZZ_CHECK(Read(third, twice));
    FUZZ_CHECK(Written(third, ids) == twice);
    return 0;
}
