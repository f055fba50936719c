#pragma once
// Writing a grid kernel's object manager to bytes and reading bytes into a
// fresh kernel, as the page that owns a kernel does.

#include <memory>
#include <vector>

#include "CQKArch.h"
#include "CQKGridKernel.h"
#include "FrameworkClassRecords.h"
#include "GridStoreBytes.h"

inline std::vector<unsigned char> SaveKernel(CQKGridKernel& kernel)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    kernel.GetObjectManager()->Serialize(&archive);
    return ArchiveBytes(archive);
}

// Reads into a kernel that InitGridKernel has set up; false when the read failed.
inline bool LoadKernel(CQKGridKernel& kernel, std::vector<unsigned char> bytes)
{
    if (bytes.empty())
        bytes.push_back(0);
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    bool const read = kernel.GetObjectManager()->Serialize(&archive);
    kernel.GetObjectManager()->AfterSerialize(&archive);
    return read && !archive.HasError();
}

template <class Kernel = CQKGridKernel>
std::unique_ptr<Kernel> MakeKernel()
{
    RegisterFrameworkClassRecords();
    auto kernel = std::make_unique<Kernel>();
    kernel->InitGridKernel();
    return kernel;
}
