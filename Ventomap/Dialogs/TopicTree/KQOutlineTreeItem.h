#pragma once
// One row of the topic chooser's outline: the invisible root, a page or a
// topic. Rows are made lazily, when the outline asks for a child, and the
// root keeps every row it was given until it goes itself; a row is named by
// the kernel ID of its task (a page's own task for a page).

#include <string>
#include <vector>

class KQOutlineKernel;

class KQOutlineTreeItem {
public:
    // Titles and page names show at most this many characters.
    static constexpr std::size_t kMostCharacters = 32;

    explicit KQOutlineTreeItem(KQOutlineKernel* root) : m_pRoot(root) {}
    virtual ~KQOutlineTreeItem() = default;
    KQOutlineTreeItem(KQOutlineTreeItem const&) = delete;
    KQOutlineTreeItem& operator=(KQOutlineTreeItem const&) = delete;

    // The child at the index, kept by the root; null for one that does not
    // exist.
    virtual KQOutlineTreeItem* GetChild(int index) = 0;
    virtual bool IsExpandable() = 0;
    virtual int GetNumberOfChildren() = 0;
    virtual std::wstring GetValue() = 0;
    virtual int GetID() = 0;
    virtual int GetParentID() = 0;
    // Hands a new row to the root, which answers the row it keeps for that
    // ID (an earlier one deletes the new one).
    virtual KQOutlineTreeItem* AddItem(KQOutlineTreeItem* item);

    KQOutlineKernel* GetRoot() const { return m_pRoot; }
    // The row of the ID in this row's subtree, depth first, in tree order;
    // the search makes the rows it visits. Null for -1 or an unknown ID.
    KQOutlineTreeItem* GetSubitemWithID(int id);
    // The child index of this row under its parent; -1 when it is not
    // among the parent's children.
    int IndexIn(KQOutlineTreeItem& parent);

    // A text cut to its first kMostCharacters characters, never between the
    // two halves of a character outside the Basic Multilingual Plane.
    static std::wstring Cut(std::wstring const& text);

protected:
    void SetRoot(KQOutlineKernel* root) { m_pRoot = root; }

private:
    KQOutlineKernel* m_pRoot;
};
