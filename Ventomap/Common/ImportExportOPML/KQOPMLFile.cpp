/*
 * Converts between OPML text and the outline tree, with an XML archive in between. Both read
 * functions parse into an archive and share ResultOf, which copies the nodes into a tree through
 * TreeOf; both write functions fill an archive through BuildDocument and differ only in where the
 * result goes. The walks use their own stacks, so nesting depth costs no call depth. Node pointers
 * belong to the archive, which must stay alive until the copying is done.
 */
#include "KQOPMLFile.h"

#include <utility>
#include <vector>

#include "CQKXMLArch.h"

namespace {

std::wstring Attribute(CQKXMLNode const& node, wchar_t const* name)
{
    std::wstring value;
    node.GetAttribute(name, value);
    return value;
}

// The first child of that name, without the node's search state.
CQKXMLNode* FirstChild(CQKXMLNode const& node, std::wstring const& name)
{
    for (QKLong n = 0; n < node.GetNodeCount(); ++n)
        if (CQKXMLNode* child = node.GetNode(n); child != nullptr && child->GetName() == name)
            return child;
    return nullptr;
}

void ReadOutline(CQKXMLNode const& node, SKQOPMLOutline& outline)
{
    outline.text = Attribute(node, L"text");
    outline.title = Attribute(node, L"title");
    outline.id = Attribute(node, L"id");
    outline.note = Attribute(node, L"note");
    // Keeps an empty "url" apart from a missing one, which the text alone could not do.
    outline.hasUrl = node.GetAttribute(L"url", outline.url);
}

CKQOPMLTree TreeOf(CQKXMLNode const& root)
{
    CKQOPMLTree tree;
    if (CQKXMLNode* head = FirstChild(root, L"head")) {
        if (CQKXMLNode* title = FirstChild(*head, L"title"))
            tree.title = title->GetText();
        if (CQKXMLNode* owner = FirstChild(*head, L"ownerName"))
            tree.ownerName = owner->GetText();
    }
    CQKXMLNode* body = FirstChild(root, L"body");
    // A file without a body still succeeds, giving its head texts and no outlines.
    if (body == nullptr)
        return tree;
    std::vector<std::pair<CQKXMLNode const*, std::size_t>> pending = {{body, CKQOPMLTree::kBody}};
    while (!pending.empty()) {
        auto const [node, record] = pending.back();
        pending.pop_back();
        // Children are taken last to first, so they come off in order.
        std::vector<std::pair<CQKXMLNode const*, std::size_t>> children;
        for (QKLong n = 0; n < node->GetNodeCount(); ++n) {
            CQKXMLNode const* child = node->GetNode(n);
            // Any other element is passed over together with everything inside it.
            if (child == nullptr || child->GetName() != L"outline")
                continue;
            std::size_t const index = tree.Add(record);
            // The reference is used only for this call, since the next Add may move the records.
            ReadOutline(*child, tree[index]);
            children.emplace_back(child, index);
        }
        // For A with child A1, followed by B with child B1, the records are A 1, B 2, A1 3 and B1
        // 4.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return tree;
}

SKQOPMLReadResult ResultOf(CXMLParseResult const& parse, CQKXMLArch const& arch)
{
    SKQOPMLReadResult result;
    // On failure the tree keeps just its empty body, so callers have to look at the result's
    // message and not only at the tree.
    if (parse.Succeeded() && arch.GetRootNode() != nullptr) {
        result.tree = TreeOf(*arch.GetRootNode());
        return result;
    }
    result.message = parse.message;
    // The line is passed on only for malformed XML; any other failure reports 0.
    result.line = parse.status == EXMLParseStatus::Malformed ? parse.line : 0;
    return result;
}

void WriteOutline(CQKXMLNode& node, SKQOPMLOutline const& outline)
{
    // Empty values are left out, so an outline without content becomes an element without
    // attributes.
    auto const set = [&node](wchar_t const* name, std::wstring const& value) {
        if (!value.empty())
            node.AddAttribute(name, value);
    };
    set(L"text", outline.text);
    set(L"title", outline.title);
    set(L"id", outline.id);
    // Decided by the text and not by hasUrl, so an outline read with an empty "url" is written
    // without one.
    if (!outline.url.empty()) {
        node.AddAttribute(L"type", L"link");
        node.AddAttribute(L"url", outline.url);
    }
    set(L"note", outline.note);
}

void BuildDocument(CQKXMLArch& arch, CKQOPMLTree const& tree)
{
    CQKXMLNode& root = *arch.GetRootNode();
    root.DeleteAllNodes();
    root.SetName(L"opml");
    root.AddAttribute(L"version", L"1.0");
    CQKXMLNode* head = root.AddNode(L"head");
    if (!tree.title.empty())
        head->AddNode(L"title")->SetText(tree.title);
    if (!tree.ownerName.empty())
        head->AddNode(L"ownerName")->SetText(tree.ownerName);
    // The stack holds node pointers while further elements are added, which relies on AddNode
    // leaving existing nodes where they are.
    std::vector<std::pair<std::size_t, CQKXMLNode*>> pending = {{CKQOPMLTree::kBody, root.AddNode(L"body")}};
    while (!pending.empty()) {
        auto const [record, node] = pending.back();
        pending.pop_back();
        // A record's children are all added in one go, so siblings keep their order although the
        // stack takes the last one first.
        for (std::size_t const child : tree[record].children) {
            CQKXMLNode* element = node->AddNode(L"outline");
            WriteOutline(*element, tree[child]);
            pending.emplace_back(child, element);
        }
    }
}

}  // namespace

SKQOPMLReadResult KQReadOPMLFile(std::wstring const& path)
{
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    CXMLParseResult const parse = arch.ParseFile(path.c_str());
    // The tree is copied out here, before the archive and its nodes go away on return.
    return ResultOf(parse, arch);
}

SKQOPMLReadResult KQReadOPML(std::string_view bytes)
{
    CQKXMLArch arch(nullptr, CQKArch::smLoad);
    CXMLParseResult const parse = arch.ParseMemory(bytes);
    return ResultOf(parse, arch);
}

bool KQWriteOPMLFile(std::wstring const& path, CKQOPMLTree const& tree)
{
    CQKXMLArch arch;
    // An XML reader turns a literal line break in an attribute into a blank. Written as character
    // references, the breaks of a note of several lines survive being read back.
    arch.SetAttributeBreaksAsReferences(true);
    BuildDocument(arch, tree);
    return arch.WriteXML(path);
}

std::string KQOPMLBytes(CKQOPMLTree const& tree)
{
    CQKXMLArch arch;
    // Set as in KQWriteOPMLFile, so that line breaks are treated alike in memory and on disk.
    arch.SetAttributeBreaksAsReferences(true);
    BuildDocument(arch, tree);
    return arch.ToXMLString();
}
