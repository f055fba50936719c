#pragma once
// A planner's project document made from a project kernel of ours: no file
// of the planner exists here, so the tests, the benchmark and the fuzz
// seeds wrap what our own project kernel writes in the planner's container
// (a head, then item 30 with the kernel's object stream and a 32-bit
// value). That is circular, since our reader reads what our writer wrote;
// the head's fields can be changed to show what the reader refuses.

#include <string>

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IQKMemoryFile.h"

namespace project_document_bytes {

struct SHead {
    QKLong fileType = 0x52505157;  // "WQPR"
    QKLong version = 12;
    QKLong firstItem = 30;
};

inline std::string ProjectDocumentBytes(CQKKernel& kernel, SHead const& head = {})
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    archive << head.fileType << head.version << static_cast<QKLong>(1) << head.firstItem;
    kernel.GetObjectManager()->Serialize(&archive);
    archive << static_cast<QKLong>(0);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    auto const* data = static_cast<char const*>(memory->GetBuffer());
    return std::string(data, data + memory->GetLength());
}

}  // namespace project_document_bytes
