#include "CKQPageViewsItem.h"

#include "KQDocumentKernel.h"
#include "CKQViewManager.h"
#include "CQKArch.h"
#include "IKJProject.h"

void CKQPageViewsItem::Serialize(CQKArch* /*archive*/)
{
    // The page records are the page view manager's to write and read; until
    // it does, the item is present and empty, so its place in the item
    // order stays fixed.
}

void CKQPageViewsItem::AfterSerialize(CQKArch* archive)
{
    if (archive->IsStoring())
        return;
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel);
    if (projects == nullptr)
        return;
    for (int i = 0, n = projects->GetProjectsCount(); i < n; ++i)
        if (IKJProject* page = projects->GetProjectByIndex(static_cast<unsigned>(i)))
            m_pViews->AddMap(static_cast<int>(page->GetID()));
}
