// The listener lists of a drawing kernel's zones read from outside bytes.
// A list that names the zone's owner alone is kept as that fact rather
// than as references: whatever it read, each zone must be heard only by
// live objects of its own kernel, and once saved and read again the store
// must load to zones heard by as many listeners and save to itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawKernelFuzzSupport.h"
#include "QKDActiveZone.h"
#include "QKDrawKernel.h"

namespace {

using Kernel = fuzz::InitialisedDrawKernel;

// The number of listeners of each live zone, in ID order, once every
// listener that is an object of the store is found to be a live one of it.
std::vector<std::size_t> CheckZoneListeners(CQKDrawKernel& kernel)
{
    auto* objects = kernel.GetObjectManager();
    std::vector<std::size_t> counts;
    for (CQKDActiveZone* zone : fuzz::LiveDrawings<CQKDActiveZone>(kernel)) {
        for (CQKListener* listener : zone->GetListeners()) {
            auto* object = dynamic_cast<CQKDObject*>(listener);
            if (object == nullptr || object->GetObjectManager() == nullptr)
                continue;
            FUZZ_CHECK(object->GetObjectManager() == objects);
            FUZZ_CHECK(objects->GetObjectByID(object->GetID()) == object);
            FUZZ_CHECK(!object->IsDelete());
        }
        counts.push_back(zone->GetListeners().size());
    }
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const registered = (RegisterFrameworkClassRecords(), true);
    (void)registered;
    Kernel loading;
    if (!fuzz::LoadDrawKernel(loading.kernel, fuzz::Bytes(data, data + size)))
        return 0;
    CheckZoneListeners(loading.kernel);
    // A store read whole from a clipboard's copy settles at its second save.
    Kernel again;
    FUZZ_CHECK(fuzz::LoadDrawKernel(again.kernel, fuzz::SaveDrawKernel(loading.kernel)));
    std::vector<std::size_t> const heard = CheckZoneListeners(again.kernel);
    fuzz::Bytes const saved = fuzz::SaveDrawKernel(again.kernel);
    Kernel last;
    FUZZ_CHECK(fuzz::LoadDrawKernel(last.kernel, saved));
    FUZZ_CHECK(CheckZoneListeners(last.kernel) == heard);
    FUZZ_CHECK(fuzz::SaveDrawKernel(last.kernel) == saved);
    return 0;
}
