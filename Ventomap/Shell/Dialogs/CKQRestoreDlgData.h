#pragma once
// The restore window's data: the autosaved documents found at launch,
// each with the action chosen for it.

#include <vector>

#include "CQKDlgData.h"
#include "CQKDocRestoreInfo.h"

class CKQRestoreDlgData : public CQKDlgData {
public:
    std::vector<CQKDocRestoreInfo> const& GetDocRestoreInfo() const { return m_records; }
    void SetDocRestoreInfo(std::vector<CQKDocRestoreInfo> const& records) { m_records = records; }

private:
    std::vector<CQKDocRestoreInfo> m_records;
};
