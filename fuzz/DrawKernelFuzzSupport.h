#pragma once
// Storing and reading a draw kernel's whole store, and finding the live
// drawings of one kind in it: what every draw-kernel target does around
// its own questions.

#include <vector>

#include "FuzzSupport.h"
#include "QKDrawKernel.h"

namespace fuzz {

// A kernel ready to read a store into, as a document's is.
struct InitialisedDrawKernel {
    InitialisedDrawKernel() : kernel(nullptr) { kernel.InitDrawKernel(); }
    CQKDrawKernel kernel;
};

inline Bytes SaveDrawKernel(CQKDrawKernel& kernel)
{
    return Store([&kernel](CQKArch& archive) { kernel.GetObjectManager()->Serialize(&archive); });
}

inline bool LoadDrawKernel(CQKDrawKernel& kernel, Bytes const& bytes)
{
    LoadArchive archive(bytes);
    bool const loaded = kernel.GetObjectManager()->Serialize(archive.get());
    kernel.GetObjectManager()->AfterSerialize(archive.get());
    return loaded;
}

template <class Drawing>
std::vector<Drawing*> LiveDrawings(CQKDrawKernel& kernel)
{
    std::vector<Drawing*> found;
    kernel.GetObjectManager()->ForEachObject([&found](CQKObjectT<ClassID const*>* object) {
        if (auto* drawing = dynamic_cast<Drawing*>(object); drawing != nullptr && !drawing->IsDelete())
            found.push_back(drawing);
    });
    return found;
}

} // namespace fuzz
