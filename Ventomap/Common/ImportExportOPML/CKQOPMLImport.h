#pragma once
// OPML outlines into a new page of a map kernel: each top-level outline a
// central topic with its tree below it, names from "text" (or "title" when
// the text is empty), notes, links, and links between outlines turned back
// into topic links. A body without outlines gives one empty central topic.

#include <unordered_map>
#include <utility>
#include <vector>

class CKQOPMLTree;
class IKJProject;
class IKJTask;
class IKQBranchPos;
class IQKKernel;
struct SKQOPMLOutline;

class CKQOPMLImport {
public:
    explicit CKQOPMLImport(IQKKernel* kernel) : m_kernel(kernel) {}

    // The page made; null (and nothing added) without a kernel.
    IKJProject* Import(CKQOPMLTree const& tree);

private:
    IKQBranchPos* CreateTopic(IKQBranchPos* parent, SKQOPMLOutline const& outline);
    void LinkTopics();

    IQKKernel* m_kernel;
    // Outline "id" number → the task made for the first outline with it.
    std::unordered_map<int, int> m_taskOfOutline;
    // Tasks whose outline links to an outline "id".
    std::vector<std::pair<IKJTask*, int>> m_topicLinks;
};
