#pragma once
// A page's row in the topic chooser: its name as the page bar shows it,
// its task's ID, and the page's top-level topics as children.

#include "KQOutlineTreeItem.h"

class IKJProject;
class IKJTreeItem;

class KQOutlineProject : public KQOutlineTreeItem {
public:
    KQOutlineProject(KQOutlineKernel* root, IKJProject* page) : KQOutlineTreeItem(root), m_pPage(page) {}

    KQOutlineTreeItem* GetChild(int index) override;
    bool IsExpandable() override { return true; }
    int GetNumberOfChildren() override;
    std::wstring GetValue() override;
    int GetID() override;
    int GetParentID() override { return -1; }

    IKJProject* GetPage() const { return m_pPage; }

private:
    IKJTreeItem* PageRoot() const;

    IKJProject* m_pPage;
};
