/*
 * Decides between a page's own name and its place by comparing the name with the text of the
 * kernel property NewProjectName, which is looked up afresh on each call.
 */
#include "KQPageCaption.h"

#include "CQKObjectManager_RTTITyped.h"
#include "IKJProject.h"
#include "KJProject.h"
#include "QKKernelProperty.h"

namespace kq_page_caption {

// A missing link anywhere in this chain gives an empty string, and then a page with a non-empty
// name counts as renamed.
std::wstring NameForNewPages(IKJProject* page)
{
    auto* project = dynamic_cast<CKJProject*>(page);
    auto* objects = project != nullptr ? static_cast<CQKObjectManager_RTTITyped*>(project->GetObjectManager()) : nullptr;
    CQKKernelProperty* store = objects != nullptr ? objects->GetManager<CQKKernelProperty>() : nullptr;
    CQKVariant* value = store != nullptr ? store->GetProperty(KernelPropertyID::NewProjectName) : nullptr;
    return value != nullptr ? value->AsText() : std::wstring();
}

}  // namespace kq_page_caption

bool KQIsPageRenamed(IKJProject* page)
{
    if (page == nullptr)
        return false;
    std::wstring const name = page->GetProjectName();
    return !name.empty() && name != kq_page_caption::NameForNewPages(page);
}

std::wstring KQDefaultPageCaption(int index)
{
    return L"Page-" + std::to_wstring(index + 1);
}

std::wstring KQPageCaption(IKJProject* page, int index)
{
    return KQIsPageRenamed(page) ? page->GetProjectName() : KQDefaultPageCaption(index);
}
