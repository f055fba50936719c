#pragma once
// Where the pages of a printed outline begin. Every page is measured the
// same way, from the printable top: a row that would end below the
// printable bottom begins the next page, and that page already holds it.
// A row taller than a whole page gets a page of its own.

#include <vector>

class KQOutlinePagination {
public:
    // The heights of the grid's rows by index; rows that are not printed
    // (header rows) are marked in `skipped` and take no room. The answer
    // starts with 0, lists every row that begins a page after the first,
    // and ends with the row count.
    static std::vector<int> PageStarts(std::vector<double> const& heights, std::vector<bool> const& skipped,
                                       double printableHeight);
};
