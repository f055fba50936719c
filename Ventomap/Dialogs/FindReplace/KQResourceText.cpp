/*
 * Converts between a task's resource assignments and a list of names separated by semicolons.
 * MakeResourceString walks the assignments, String2Array cuts such a list apart, and
 * ParseResourceString uses both to compare the present names with the wanted ones. Only
 * differences are written: a name on both sides is crossed off, a new one is assigned, and what is
 * left over is unassigned.
 */
#include "KQResourceText.h"

#include <algorithm>

#include "IKJAssignment.h"
#include "IKJResource.h"
#include "IQKKernel.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"

namespace resource_text {

namespace {

IKJResource* ResourceNamed(CKJResourceManager& resources, std::wstring const& name)
{
    for (auto it = resources.CreateIterator(); !it.IsEnd(); ++it)
        if (IKJResource* resource = *it; resource != nullptr && resource->GetName() == name)
            return resource;
    return nullptr;
}

}  // namespace

std::wstring MakeResourceString(IQKKernel& kernel, IKJTask& task)
{
    auto* assignments = kernel.GetObjectManager()->GetManager<CKJAssignmentManager>();
    std::wstring names;
    if (assignments == nullptr)
        return names;
    // The separator depends on this flag and not on names being non-empty, so a first resource
    // with an empty name still gets its ";" before the next.
    bool first = true;
    for (auto it = assignments->CreateIteratorByTask(&task); !it.IsEnd(); ++it) {
        IKJAssignment* assignment = *it;
        IKJResource* resource = assignment != nullptr ? assignment->GetResource() : nullptr;
        if (resource == nullptr)
            continue;
        if (!first)
            names += L';';
        names += resource->GetName();
        first = false;
    }
    return names;
}

std::vector<std::wstring> String2Array(std::wstring const& text)
{
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    for (std::size_t cut = text.find(L';'); cut != std::wstring::npos; cut = text.find(L';', start)) {
        pieces.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    // "A;;B;" yields "A", an empty piece and "B"; after the last ";" start equals the size, so
    // nothing more is added.
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

void ParseResourceString(IQKKernel& kernel, std::wstring const& text, IKJTask& task)
{
    auto* assignments = kernel.GetObjectManager()->GetManager<CKJAssignmentManager>();
    auto* resources = kernel.GetObjectManager()->GetManager<CKJResourceManager>();
    if (assignments == nullptr || resources == nullptr)
        return;
    std::vector<std::wstring> current = String2Array(MakeResourceString(kernel, task));
    for (std::wstring const& name : String2Array(text)) {
        if (auto held = std::find(current.begin(), current.end(), name); held != current.end()) {
            current.erase(held);
            continue;
        }
        IKJResource* resource = ResourceNamed(*resources, name);
        if (resource == nullptr) {
            resource = resources->NewResource(eVJResTypeWorker, true);
            if (resource == nullptr)
                continue;
            resource->SetName(name);
        }
        // A name repeated in the text is no longer in current the second time; this test keeps the
        // resource from being assigned twice.
        if (assignments->FindAssignment(resource, &task) == nullptr)
            assignments->NewAssignment(resource, &task, 100.0);
    }
    // The walk goes on after a match, because several resources may bear the same name.
    for (std::wstring const& name : current)
        for (auto it = resources->CreateIterator(); !it.IsEnd(); ++it)
            if (IKJResource* resource = *it; resource != nullptr && resource->GetName() == name)
                assignments->DeleteAssignment(resource, &task);
}

}  // namespace resource_text
