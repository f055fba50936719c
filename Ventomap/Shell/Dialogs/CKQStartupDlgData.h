#pragma once
// The start-up window's data: the "don't show this window again" mark.

#include "CQKDlgData.h"

class CKQStartupDlgData : public CQKDlgData {
public:
    bool DontShow() const { return m_nDontShow != 0; }
    void SetDontShow(bool dontShow) { m_nDontShow = dontShow ? 1 : 0; }

private:
    int m_nDontShow = 0;
};
