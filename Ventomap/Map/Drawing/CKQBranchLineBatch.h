#pragma once
// The branch lines and sub-topic extents a page refresh touches, brought in
// step once when the refresh ends. A parent's extents read every line of
// its sub-topics, so recomputing them for each sub-topic a batch adds costs
// the square of the parent's width; the batch notes the parents and lines
// instead, and at its end runs each line once and each parent's extents
// once, deepest parents first.
//
// Outside a batch nothing is deferred: the drawings recompute at once.

#include <span>
#include <vector>

class CKQTopicDrawing;
class CKQTopicTail;

class CKQBranchLineBatch {
public:
    // Opens a batch, or a nested one that the outermost closes. Left by an
    // exception, the outermost drops what it noted instead of running it.
    class Scope {
    public:
        explicit Scope(CKQBranchLineBatch* batch);
        ~Scope();
        Scope(Scope const&) = delete;
        Scope& operator=(Scope const&) = delete;

    private:
        CKQBranchLineBatch* m_batch;
        int m_exceptions;
    };

    bool IsOpen() const { return m_depth > 0; }
    // False outside a batch: the caller then recomputes at once.
    bool DeferSubBounds(CKQTopicDrawing* parent);
    bool DeferLine(CKQTopicTail* line);

private:
    void Open() { ++m_depth; }
    void Close(bool abandoned);
    void Flush();
    // Unmarks lines the batch held (see DeferLine).
    static void ReleaseLines(std::vector<CKQTopicTail*> const& lines);
    // The parent's place among `parents`, counted from 1: noted at the end
    // of them, and marked on the drawing, when it is not there yet.
    static int NoteParent(std::vector<CKQTopicDrawing*>& parents, CKQTopicDrawing* parent);
    void FlushParent(CKQTopicDrawing* parent, std::span<CKQTopicTail* const> lines);
    static int DepthOf(CKQTopicDrawing* parent, std::vector<CKQTopicDrawing*>& counted);

    int m_depth = 0;
    // Each parent once: a noted parent carries its place here as the
    // batch's mark.
    std::vector<CKQTopicDrawing*> m_parents;
    // Each line once: a noted line carries the batch's mark.
    std::vector<CKQTopicTail*> m_lines;
};
