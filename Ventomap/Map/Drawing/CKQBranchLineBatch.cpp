#include "CKQBranchLineBatch.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"

CKQBranchLineBatch::Scope::Scope(CKQBranchLineBatch* batch)
    : m_batch(batch), m_exceptions(std::uncaught_exceptions())
{
    if (m_batch != nullptr)
        m_batch->Open();
}

CKQBranchLineBatch::Scope::~Scope()
{
    if (m_batch != nullptr)
        m_batch->Close(std::uncaught_exceptions() > m_exceptions);
}

bool CKQBranchLineBatch::DeferSubBounds(CKQTopicDrawing* parent)
{
    if (!IsOpen() || parent == nullptr)
        return false;
    if (m_noted.insert(parent).second)
        m_parents.push_back(parent);
    return true;
}

bool CKQBranchLineBatch::DeferLine(CKQTopicTail* line)
{
    if (!IsOpen() || line == nullptr)
        return false;
    if (!line->IsInLineBatch()) {
        line->SetInLineBatch(true);
        m_lines.push_back(line);
    }
    return true;
}

void CKQBranchLineBatch::Close(bool abandoned)
{
    if (m_depth <= 0 || --m_depth > 0)
        return;
    if (!abandoned) {
        Flush();
        return;
    }
    m_parents.clear();
    m_noted.clear();
    ReleaseLines(m_lines);
    m_lines.clear();
}

void CKQBranchLineBatch::ReleaseLines(std::vector<CKQTopicTail*> const& lines)
{
    for (CKQTopicTail* line : lines)
        line->SetInLineBatch(false);
}

void CKQBranchLineBatch::Flush()
{
    std::vector<CKQTopicDrawing*> parents = std::move(m_parents);
    std::vector<CKQTopicTail*> const lines = std::move(m_lines);
    std::unordered_set<CKQTopicDrawing*> noted = std::move(m_noted);
    m_parents.clear();
    m_noted.clear();
    m_lines.clear();

    // A line joins the parent it leads to now: the batch may have moved it.
    std::unordered_map<CKQTopicDrawing*, std::vector<CKQTopicTail*>> linesOf;
    linesOf.reserve(lines.size());
    for (CKQTopicTail* line : lines) {
        line->SetInLineBatch(false);
        if (line->IsDelete())
            continue;
        CKQTopicDrawing* parent = line->GetDestinationTopic();
        if (parent == nullptr || parent->IsDelete()) {
            line->UpdateAll(false);
            continue;
        }
        linesOf[parent].push_back(line);
        if (noted.insert(parent).second)
            parents.push_back(parent);
    }
    std::erase_if(parents, [](CKQTopicDrawing* parent) { return parent->IsDelete(); });

    // Deepest first, each parent's extents once, after its lines' ends
    // and before their begin points, which may read the extents.
    // Each parent's depth is kept beside it, so the sort compares numbers
    // rather than looking both up for every comparison.
    std::unordered_map<CKQTopicDrawing const*, int> depths;
    depths.reserve(parents.size());
    std::vector<std::pair<int, CKQTopicDrawing*>> byDepth;
    byDepth.reserve(parents.size());
    std::vector<CKQTopicDrawing const*> chain;
    for (CKQTopicDrawing* parent : parents)
        byDepth.emplace_back(DepthOf(parent, depths, chain), parent);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](auto const& a, auto const& b) { return a.first > b.first; });
    std::vector<CKQTopicTail*> const none;
    for (auto const& [depth, parent] : byDepth) {
        auto const found = linesOf.find(parent);
        FlushParent(parent, found != linesOf.end() ? found->second : none);
    }
}

// Remembered, so that a long chain of parents is walked once; a drawing
// met again on the way up (a cycle no page should hold) ends the walk.
// The chain is the caller's, reused from one parent to the next.
int CKQBranchLineBatch::DepthOf(CKQTopicDrawing const* parent, std::unordered_map<CKQTopicDrawing const*, int>& depths,
                                std::vector<CKQTopicDrawing const*>& chain)
{
    constexpr int kWalking = -1;
    chain.clear();
    int depth = 0;
    for (CKQTopicDrawing const* step = parent; step != nullptr; step = step->GetParentTopic()) {
        auto const [known, fresh] = depths.try_emplace(step, kWalking);
        if (!fresh) {
            depth = std::max(known->second, 0);
            break;
        }
        chain.push_back(step);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        depths[*it] = ++depth;
    return depth;
}

void CKQBranchLineBatch::FlushParent(CKQTopicDrawing* parent, std::vector<CKQTopicTail*> const& lines)
{
    for (CKQTopicTail* line : lines)
        line->UpdateEnd();
    bool const moved = parent->RecalcSubBoundsNow();
    // Lines spread along the side sit by the extents: when these moved,
    // every line of the parent takes its place again.
    if (moved && parent->IsSpreadingLines()) {
        for (CKQTopicTail* line : parent->GetLiveChildTails())
            line->UpdateBeginAndBound();
        return;
    }
    for (CKQTopicTail* line : lines)
        line->UpdateBeginAndBound();
}
