#pragma once
// What abandons the open of an older document: the format's own exception
// (an unknown class code) and the faults of a damaged file that the reader
// refuses instead of reading on with stale values (a count whose entries
// cannot fit in the bytes left, a record running past the end, nesting too
// deep, a negative length). The open catches it and keeps nothing.

#include <stdexcept>

class LegacyFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
