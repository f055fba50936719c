#pragma once
// One entry of the templates window's outline: a name, its parent (not
// owned) and its children (owned, in the order added).

#include <memory>
#include <string>
#include <vector>

class KQTreeItem {
public:
    KQTreeItem(std::wstring name, KQTreeItem* parent) : m_name(std::move(name)), m_pParent(parent) {}
    KQTreeItem(const KQTreeItem&) = delete;
    KQTreeItem& operator=(const KQTreeItem&) = delete;

    // A new child with the name, appended; the child.
    KQTreeItem& AddChild(const std::wstring& name)
    {
        m_children.push_back(std::make_unique<KQTreeItem>(name, this));
        return *m_children.back();
    }
    KQTreeItem& ChildAt(std::size_t index) const { return *m_children.at(index); }
    std::size_t NumberOfChildren() const { return m_children.size(); }
    bool IsExpandable() const { return !m_children.empty(); }
    const std::wstring& GetName() const { return m_name; }
    KQTreeItem* GetParent() const { return m_pParent; }

private:
    std::wstring m_name;
    KQTreeItem* m_pParent;
    std::vector<std::unique_ptr<KQTreeItem>> m_children;
};
