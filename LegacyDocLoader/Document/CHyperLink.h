#pragma once
// The hyperlink of a paint: a link kind (-1 broken, 4 a page of this
// document named by m_nPage, 0 to 3 given by the address text) and the
// option flag, second byte and second text that the hyperlink chunk fills.

#include <cstdint>

#include "CString.h"

class CHyperLink {
public:
    virtual ~CHyperLink() = default;

    bool Eq(CHyperLink const* other)
    {
        *this = *other;
        return true;
    }

    int m_nType = 1;
    CString m_Address;
    int m_nPage = -1;
    std::uint8_t m_option = 1;
    std::uint8_t m_second = 0;
    CString m_secondText;
};
