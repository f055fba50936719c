/*
 * Passes the page records through to the page view manager and, after a read without errors, walks
 * the kernel's projects and gives that manager the id of each.
 */
#include "CKQPageViewsItem.h"

#include "KQDocumentKernel.h"
#include "CKQViewManager.h"
#include "KJProjectManager.h"
#include "CQKArch.h"
#include "IKJProject.h"

void CKQPageViewsItem::Serialize(CQKArch* archive)
{
    m_pViews->Serialize(archive);
}

void CKQPageViewsItem::AfterSerialize(CQKArch* archive)
{
    m_pViews->AfterSerialize(archive);
    // After storing or a failed read, no views are added.
    if (archive->IsStoring() || archive->HasError())
        return;
    // A page the item did not name still gets its views.
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel);
    if (projects == nullptr)
        return;
    for (int i = 0, n = projects->GetProjectsCount(); i < n; ++i)
        if (IKJProject* page = projects->GetProjectByIndex(static_cast<unsigned>(i)))
            m_pViews->AddMap(static_cast<int>(page->GetID()));
}
