#include "CKQBranchLineBatch.h"

#include <algorithm>
#include <exception>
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

namespace branch_line_batch {

// Takes the batch's marks off the parents it noted.
void ReleaseParents(std::vector<CKQTopicDrawing*> const& parents)
{
    for (CKQTopicDrawing* parent : parents)
        parent->SetLineBatchSlot(0);
}

// Takes the batch's marks off its parents and off every drawing its end
// counted the depth of, however the end is left: a mark left behind would
// keep a drawing out of the next batch.
class Unmark {
public:
    Unmark(std::vector<CKQTopicDrawing*> const& parents, std::vector<CKQTopicDrawing*> const& counted)
        : m_parents(parents), m_counted(counted)
    {
    }
    ~Unmark()
    {
        ReleaseParents(m_parents);
        for (CKQTopicDrawing* drawing : m_counted)
            drawing->SetLineBatchDepth(0);
    }
    Unmark(Unmark const&) = delete;
    Unmark& operator=(Unmark const&) = delete;

private:
    std::vector<CKQTopicDrawing*> const& m_parents;
    std::vector<CKQTopicDrawing*> const& m_counted;
};

}  // namespace branch_line_batch

bool CKQBranchLineBatch::DeferSubBounds(CKQTopicDrawing* parent)
{
    if (!IsOpen() || parent == nullptr)
        return false;
    NoteParent(m_parents, parent);
    return true;
}

int CKQBranchLineBatch::NoteParent(std::vector<CKQTopicDrawing*>& parents, CKQTopicDrawing* parent)
{
    if (parent->GetLineBatchSlot() == 0) {
        parents.push_back(parent);
        parent->SetLineBatchSlot(static_cast<int>(parents.size()));
    }
    return parent->GetLineBatchSlot();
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
    branch_line_batch::ReleaseParents(m_parents);
    m_parents.clear();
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
    m_parents.clear();
    m_lines.clear();

    std::vector<CKQTopicTail*> alone;
    // The lines by parent, in the order of the parents' places, each
    // parent's lines from linesFrom[place] in the order they were noted.
    std::vector<CKQTopicTail*> grouped;
    std::vector<std::size_t> linesFrom;
    // Each parent's depth is kept beside its place, so the sort compares
    // numbers rather than looking both up for every comparison.
    std::vector<std::pair<int, std::size_t>> byDepth;
    std::vector<CKQTopicDrawing*> counted;
    {
        branch_line_batch::Unmark const unmark(parents, counted);
        // A line joins the parent it leads to now: the batch may have moved it.
        std::vector<int> placeOf(lines.size(), 0);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            CKQTopicTail* line = lines[n];
            line->SetInLineBatch(false);
            if (line->IsDelete())
                continue;
            CKQTopicDrawing* parent = line->GetDestinationTopic();
            if (parent == nullptr || parent->IsDelete()) {
                alone.push_back(line);
                continue;
            }
            placeOf[n] = NoteParent(parents, parent);
        }
        linesFrom.assign(parents.size() + 1, 0);
        for (int const place : placeOf)
            if (place > 0)
                ++linesFrom[static_cast<std::size_t>(place)];
        for (std::size_t k = 1; k < linesFrom.size(); ++k)
            linesFrom[k] += linesFrom[k - 1];
        grouped.resize(linesFrom.back());
        std::vector<std::size_t> next(linesFrom.begin(), linesFrom.end() - 1);
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (placeOf[n] > 0)
                grouped[next[static_cast<std::size_t>(placeOf[n] - 1)]++] = lines[n];

        byDepth.reserve(parents.size());
        for (std::size_t k = 0; k < parents.size(); ++k)
            if (!parents[k]->IsDelete())
                byDepth.emplace_back(DepthOf(parents[k], counted), k);
    }

    for (CKQTopicTail* line : alone)
        line->UpdateAll(false);
    // Deepest first, each parent's extents once, after its lines' ends
    // and before their begin points, which may read the extents.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](auto const& a, auto const& b) { return a.first > b.first; });
    for (auto const& [depth, k] : byDepth)
        FlushParent(parents[k], std::span(grouped).subspan(linesFrom[k], linesFrom[k + 1] - linesFrom[k]));
}

// Remembered on the drawings, so that a long chain of parents is walked
// once; a drawing met again on the way up (a cycle no page should hold)
// ends the walk. Every drawing given a depth joins `counted`, to be
// unmarked when the batch ends.
int CKQBranchLineBatch::DepthOf(CKQTopicDrawing* parent, std::vector<CKQTopicDrawing*>& counted)
{
    constexpr int kWalking = -1;
    std::size_t const chain = counted.size();
    int depth = 0;
    for (CKQTopicDrawing* step = parent; step != nullptr; step = step->GetParentTopic()) {
        if (int const known = step->GetLineBatchDepth(); known != 0) {
            depth = std::max(known, 0);
            break;
        }
        step->SetLineBatchDepth(kWalking);
        counted.push_back(step);
    }
    for (std::size_t n = counted.size(); n > chain; --n)
        counted[n - 1]->SetLineBatchDepth(++depth);
    return depth;
}

void CKQBranchLineBatch::FlushParent(CKQTopicDrawing* parent, std::span<CKQTopicTail* const> lines)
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
