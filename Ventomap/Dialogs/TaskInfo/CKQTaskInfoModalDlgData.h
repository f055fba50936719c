#pragma once
// The data of the modal task dialog (dialog 2): plain options without value
// states, which nothing of the application reads yet.

#include <string>

#include "CQKDlgData.h"

class CKQTaskInfoModalDlgData : public CQKDlgData {
public:
    void SetCurrentDate(bool value) { m_bCurrentDate = value; }
    void SetExportValid(bool value) { m_bExportValid = value; }
    void SetUseIcon(bool value) { m_bUseIcon = value; }
    void SetIgnore(bool value) { m_bIgnore = value; }
    void SetDontShow(bool value) { m_bDontShow = value; }
    void SetDuration(int value) { m_nDuration = value; }
    void SetRelationType(int value) { m_nRelationType = value; }
    void SetMultiPage(int value) { m_nMultiPage = value; }
    void SetDate(std::wstring const& value) { m_sDate = value; }
    void SetResources(std::wstring const& value) { m_sResources = value; }

    bool m_bCurrentDate = true;
    bool m_bExportValid = false;
    bool m_bUseIcon = false;
    bool m_bIgnore = false;
    bool m_bDontShow = false;
    int m_nDuration = 0;
    int m_nRelationType = 0;
    int m_nMultiPage = 0;
    std::wstring m_sDate;
    std::wstring m_sResources;
};
