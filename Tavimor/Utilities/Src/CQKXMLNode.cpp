/*
 * Implements a tree element that owns its children and adds, finds and removes them. A search
 * stores its mode and names, and m_findIndex keeps the place of the child last found, or -1 for
 * none, from which FindNextNode continues. Inserting and deleting children correct that index, so
 * a running search keeps its place.
 */
#include "CQKXMLNode.h"

CQKXMLNode::CQKXMLNode(std::wstring name) : CQKXMLTag(std::move(name)) {}

CQKXMLNode::~CQKXMLNode()
{
    DeleteAllNodes();
}

void CQKXMLNode::DeleteAllNodes()
{
    // Deep trees are taken apart level by level, so deleting a tree never
    // recurses as deep as the tree is.
    std::vector<std::unique_ptr<CQKXMLNode>> pending = std::move(m_children);
    m_children.clear();
    while (!pending.empty()) {
        std::unique_ptr<CQKXMLNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the list before their parent is destroyed at the end of this round,
        // so its destructor finds none to descend into.
        for (auto& child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
    m_findIndex = -1;
}

CQKXMLNode* CQKXMLNode::GetNode(QKLong index) const
{
    if (index < 0 || index >= GetNodeCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

CQKXMLNode* CQKXMLNode::AddNode(const std::wstring& name)
{
    m_children.push_back(std::make_unique<CQKXMLNode>(name));
    return m_children.back().get();
}

CQKXMLNode* CQKXMLNode::InsertNode(QKLong index, const std::wstring& name)
{
    // An index equal to the number of children is accepted and appends.
    if (index < 0 || index > GetNodeCount())
        return nullptr;
    // If child 2 was the last match, inserting at 0, 1 or 2 makes it child 3.
    if (m_findIndex != -1 && index <= m_findIndex)
        ++m_findIndex;
    auto at = m_children.insert(m_children.begin() + index, std::make_unique<CQKXMLNode>(name));
    return at->get();
}

CQKXMLNode* CQKXMLNode::ProvideNode(const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    // Among several children of this name the first is returned.
    for (const auto& child : m_children)
        if (child->GetName() == name)
            return child.get();
    return AddNode(name);
}

CQKXMLNode* CQKXMLNode::AddCloneNode(const CQKXMLNode* source)
{
    if (source == nullptr)
        return nullptr;
    CQKXMLNode* root = AddNode(source->GetName());
    // Copied with an explicit list of pending pairs, not by recursion.
    std::vector<std::pair<const CQKXMLNode*, CQKXMLNode*>> pending{{source, root}};
    while (!pending.empty()) {
        // The pair is taken by value, since pop_back destroys the entry.
        auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& attribute : from->Attributes())
            to->AddAttribute(attribute);
        // Siblings keep their order although the list is worked from its end, because all of them
        // are added here before any is taken up.
        for (const auto& child : from->m_children)
            pending.emplace_back(child.get(), to->AddNode(child->GetName()));
    }
    return root;
}

void CQKXMLNode::DeleteNode(QKLong index)
{
    if (index < 0 || index >= GetNodeCount())
        return;
    if (m_findIndex != -1) {
        if (index < m_findIndex) {
            --m_findIndex;
        } else if (index == m_findIndex) {
            // Fall back to the previous match, so the next FindNextNode
            // continues with the child that moves into this place.
            QKLong previous = index - 1;
            // For children a, b, a, a with child 2 found and deleted, this passes over b and stops
            // at 0. The next search starts at 1 and finds the last a, now child 2.
            while (previous >= 0 && !Matches(*m_children[static_cast<size_t>(previous)]))
                --previous;
            m_findIndex = previous;
        }
    }
    std::unique_ptr<CQKXMLNode> removed = std::move(m_children[static_cast<size_t>(index)]);
    m_children.erase(m_children.begin() + index);
}

bool CQKXMLNode::SearchNamesUsable() const
{
    switch (m_searchMode) {
    case kFirstName:
        return !m_searchName1.empty();
    case kEitherName:
        return !m_searchName1.empty() && !m_searchName2.empty();
    default:
        return true;
    }
}

bool CQKXMLNode::Matches(const CQKXMLNode& child) const
{
    switch (m_searchMode) {
    case kFirstName:
        return child.GetName() == m_searchName1;
    case kEitherName:
        return child.GetName() == m_searchName1 || child.GetName() == m_searchName2;
    default:
        return false;
    }
}

CQKXMLNode* CQKXMLNode::FindFrom(QKLong start)
{
    for (QKLong i = start; i < GetNodeCount(); ++i) {
        if (Matches(*m_children[static_cast<size_t>(i)])) {
            m_findIndex = i;
            return m_children[static_cast<size_t>(i)].get();
        }
    }
    // From -1 the next FindNextNode starts again at child 0, so a loop has to stop at the first
    // null.
    m_findIndex = -1;
    return nullptr;
}

CQKXMLNode* CQKXMLNode::FindFirstNode(const std::wstring& name)
{
    m_searchMode = kFirstName;
    m_searchName1 = name;
    m_findIndex = -1;
    // The empty name has been stored already, so FindNextNode returns null as well until a new
    // search is begun.
    if (name.empty())
        return nullptr;
    return FindFrom(0);
}

CQKXMLNode* CQKXMLNode::FindFirstNode2(const std::wstring& name1, const std::wstring& name2)
{
    m_searchMode = kEitherName;
    m_searchName1 = name1;
    m_searchName2 = name2;
    m_findIndex = -1;
    if (name1.empty() || name2.empty())
        return nullptr;
    return FindFrom(0);
}

CQKXMLNode* CQKXMLNode::FindNextNode()
{
    if (m_searchMode > kEitherName || !SearchNamesUsable())
        return nullptr;
    return FindFrom(m_findIndex + 1);
}
