#pragma once
// The invisible root of the topic chooser's outline over a document's
// kernel: its children are the pages. It owns every row made below it, one
// per ID, and its own converter of rich titles to plain text (each chooser
// its own, so no window's chooser outlives another's converter).

#include <map>
#include <memory>

#include "KQOutlineTreeItem.h"

class CKJProjectManager;
class IQKKernel;
class IQKRichTextService;

class KQOutlineKernel : public KQOutlineTreeItem {
public:
    explicit KQOutlineKernel(IQKKernel* kernel);
    ~KQOutlineKernel() override;

    KQOutlineTreeItem* GetChild(int index) override;
    bool IsExpandable() override { return true; }
    int GetNumberOfChildren() override;
    std::wstring GetValue() override;
    int GetID() override { return -1; }
    int GetParentID() override { return -1; }
    // Keeps the first row made for an ID; a later one is deleted and the
    // kept one answered.
    KQOutlineTreeItem* AddItem(KQOutlineTreeItem* item) override;

    bool Compare(IQKKernel const* kernel) const { return kernel == m_pKernel; }
    IQKKernel* GetKernel() const { return m_pKernel; }
    CKJProjectManager* GetPages() const;
    IQKRichTextService* GetRTService() const { return m_pRTService.get(); }
    // The plain text of a stored (rich) title.
    std::wstring PlainText(std::wstring const& stored) const;
    // The row made for an ID; null when none was made yet.
    KQOutlineTreeItem* FindMade(int id) const;
    // The child indexes from the root down to the row of the ID (made on
    // the way); empty when no row has it.
    std::vector<int> PathTo(int id);

private:
    IQKKernel* m_pKernel;
    std::unique_ptr<IQKRichTextService> m_pRTService;
    std::map<int, std::unique_ptr<KQOutlineTreeItem>> m_items;
};
