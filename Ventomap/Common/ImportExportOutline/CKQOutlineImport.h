#pragma once
// Builds pages and topics in a map kernel from the records of a text
// outline: the file's first block and every block after ">>New Map" is a
// new page; a page's first topic is its central topic and every later one
// goes at the depth its level gives (at most one deeper than the topic
// before it), with its note and its one link. A page that receives a topic
// is named "Page" and its number among such pages.

#include <string_view>
#include <vector>

#include "KQHyperLink.h"

class CKQTextOutlineReader;
class IKJProject;
class IKQBranchPos;
class IQKKernel;
struct CZVOutlineRecord;

class CKQOutlineImport {
public:
    explicit CKQOutlineImport(IQKKernel* kernel) : m_kernel(kernel) {}

    // Every record into new pages, inside kernel updates, with the layout's
    // repositioning off; the pages made, in order (none without a kernel).
    std::vector<IKJProject*> Import(CKQTextOutlineReader& reader);

    // The kind a link read from an outline gets: an address with a known
    // scheme (or "www.") a URL, "mailto:" or an at sign before any full stop
    // an e-mail address, anything else a file. Blanks in front do not count.
    static EKQHyperLinkType LinkKind(std::wstring_view link);

private:
    IKJProject* NewPage();
    IKQBranchPos* ParentFor(int level);
    void CreateTopic(IKQBranchPos* parent, CZVOutlineRecord const& record);

    IQKKernel* m_kernel;
    IKQBranchPos* m_pageRoot = nullptr;
    // The topics from the central topic down to the one made last.
    std::vector<IKQBranchPos*> m_path;
};
