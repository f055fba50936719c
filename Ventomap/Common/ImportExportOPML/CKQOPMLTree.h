#pragma once
// The outlines of one OPML file, as read or about to be written. Record 0
// is the body; every record names its children by index, so a tree of any
// depth is built, walked and freed without recursion.

#include <cstddef>
#include <string>
#include <vector>

struct SKQOPMLOutline {
    std::wstring text;
    std::wstring title;
    std::wstring id;
    std::wstring note;
    // The "url" attribute; present even when empty once the file had one.
    std::wstring url;
    bool hasUrl = false;
    std::vector<std::size_t> children;
};

class CKQOPMLTree {
public:
    static constexpr std::size_t kBody = 0;

    CKQOPMLTree() : m_outlines(1) {}

    // A new last child of the parent; its index (references to records
    // may move when one is added).
    std::size_t Add(std::size_t parent)
    {
        m_outlines.emplace_back();
        std::size_t const index = m_outlines.size() - 1;
        m_outlines[parent].children.push_back(index);
        return index;
    }

    SKQOPMLOutline& operator[](std::size_t index) { return m_outlines[index]; }
    SKQOPMLOutline const& operator[](std::size_t index) const { return m_outlines[index]; }
    // The body included.
    std::size_t Count() const { return m_outlines.size(); }

    std::wstring title;      // the head's "title"
    std::wstring ownerName;  // the head's "ownerName"

private:
    std::vector<SKQOPMLOutline> m_outlines;
};
