#pragma once
// One printed view: a page's map draw manager or outline grid, and where
// its pages fall in the document's run of printed pages.

#include <vector>

class CQKView;

struct SKQPrintViewItem {
    CQKView* view = nullptr;  // not owned
    // Document page numbers (from 1) of this view's first and last page;
    // 0 until paginated.
    int firstPage = 0;
    int lastPage = 0;
    // A map: the x coordinates of the column boundaries. An outline: the
    // indent of each grid row, by row index.
    std::vector<double> columns;
    // A map: the y coordinates of the row boundaries. An outline: the
    // grid rows at which pages begin, from 0 up to the row count.
    std::vector<double> rows;
    // A map: map units to printer units.
    double scale = 1.0;

    bool Encloses(int page) const { return firstPage > 0 && page >= firstPage && page <= lastPage; }
};
