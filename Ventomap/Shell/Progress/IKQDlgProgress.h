#pragma once
// The progress of a long operation, with weighted sub-ranges: a step of the
// operation is given a share of the whole range (the coefficient) and
// reports its own progress in its own steps, while the bar advances only
// within that share, never backwards and never past the share's end.
//
//     progress.SetSubRangeKoef(0.25);
//     progress.BeginSubRange(pages);
//     for (...) { ...; progress.NextSubStep(); }
//     progress.EndSubRange();

#include <string>

class IKQDlgProgress {
public:
    IKQDlgProgress() = default;
    IKQDlgProgress(const IKQDlgProgress&) = delete;
    IKQDlgProgress& operator=(const IKQDlgProgress&) = delete;
    virtual ~IKQDlgProgress() = default;

    virtual void NextStep() = 0;
    virtual int GetCurPos() = 0;
    virtual void SetCurPos(int position) = 0;
    // The length of the range (maximum less minimum).
    virtual int GetRangeMax() = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetStep(int step) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    // A run of the operation begins (the window may show, at once or after
    // a while) and ends; nothing by default.
    virtual void Show() {}
    virtual void Hide() {}
    // Whether the user asked the operation to stop (Cancel); an operation
    // that can stop asks between its steps, undoes what it did and leaves
    // no partial file.
    virtual bool IsCancelled() const { return false; }
    // The run under way offers Cancel (an operation that can stop says so
    // after it began); nothing by default.
    virtual void AllowCancel() {}
    // The operation is busy between reports: a chance to show the window
    // and keep it drawn; nothing by default.
    virtual void Pulse() {}

    // Starts a sub-range at the current position covering the coefficient's
    // share of the range, in steps sub-steps (0 steps: sub-steps of one unit).
    void BeginSubRange(int steps);
    // Moves to the sub-range's end unless already there.
    void EndSubRange();
    // Moves to the position of sub-step index, when that is ahead of the bar
    // and within the sub-range.
    void SetSubPos(int index);
    void NextSubStep();

    double GetSubRangeKoef() const { return m_dSubRangeKoef; }
    void SetSubRangeKoef(double koef) { m_dSubRangeKoef = koef; }

private:
    void MoveTo(int position);

    double m_dSubRangeKoef = 1.0;
    int m_nCurPos = 0;
    int m_nSubRangeStart = 0;
    int m_nSubRangeEnd = 0;
    int m_nSubStep = 0;
    double m_dSubStepIncrement = 1.0;
};
