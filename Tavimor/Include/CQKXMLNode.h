#pragma once
// An XML element with its ordered children, which it owns, and one search
// state for walking its children by name (FindFirstNode, FindNextNode).
// Children are held in a vector, so index access and walks over many
// siblings stay linear.

#include "CQKXMLTag.h"

#include <memory>
#include <string>
#include <vector>

class CQKXMLNode : public CQKXMLTag
{
public:
    CQKXMLNode() = default;
    explicit CQKXMLNode(std::wstring name);
    ~CQKXMLNode() override;
    CQKXMLNode(const CQKXMLNode&) = delete;
    CQKXMLNode& operator=(const CQKXMLNode&) = delete;

    QKLong GetNodeCount() const { return static_cast<QKLong>(m_children.size()); }
    CQKXMLNode* GetNode(QKLong index) const;
    CQKXMLNode* AddNode(const std::wstring& name);
    // Null when the index is above the count; the count appends.
    CQKXMLNode* InsertNode(QKLong index, const std::wstring& name);
    // The first child of that exact name, added when there is none; null
    // for an empty name.
    CQKXMLNode* ProvideNode(const std::wstring& name);
    // Appends a copy of the source's name, attributes and child structure
    // (texts are not copied); null for a null source.
    CQKXMLNode* AddCloneNode(const CQKXMLNode* source);
    void DeleteNode(QKLong index);
    void DeleteAllNodes();

    CQKXMLNode* FindFirstNode(const std::wstring& name);
    CQKXMLNode* FindFirstNode2(const std::wstring& name1, const std::wstring& name2);
    CQKXMLNode* FindNextNode();
    QKLong GetFindIndex() const { return m_findIndex; }

private:
    enum SearchMode : QKLong { kNoSearch = 0, kFirstName = 1, kEitherName = 2 };

    bool SearchNamesUsable() const;
    bool Matches(const CQKXMLNode& child) const;
    CQKXMLNode* FindFrom(QKLong start);

    std::vector<std::unique_ptr<CQKXMLNode>> m_children;
    std::wstring m_searchName1;
    std::wstring m_searchName2;
    QKLong m_searchMode = kNoSearch;
    QKLong m_findIndex = -1;
};
