#pragma once
// The clipart browser beside a page's map, as the page and its window see
// it: the dialog data it shows (its view mode and chosen collection) and
// the few steps that change them. The browser itself lives with the
// dialogs; a page without one holds none.

#include "CQKBaseValueState.h"

class IKQClipartPane {
public:
    virtual ~IKQClipartPane() = default;

    // Whether the browser has its dialog data yet; the other questions
    // are only asked then.
    virtual bool HasDlgData() const = 0;
    virtual int GetViewMode() const = 0;
    virtual int GetCurrentClipart() const = 0;

    virtual void EraseImageList() = 0;
    virtual void SetCurrentClipart(int index, EValueState state) = 0;
    virtual void SetViewMode(int mode, EValueState state) = 0;
    // Tells the browser's window the mode to show.
    virtual void DoChangeMode(int mode) = 0;
    // Refills the browser's controls from its data.
    virtual void DlgData2Controls() = 0;
};
