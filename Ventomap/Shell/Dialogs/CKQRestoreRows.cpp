/*
 * Turns restore records into checked rows and button presses into actions on those records. Rows
 * refer to records by index, so a deleted record is only marked and stays in its place until the
 * next Fill.
 */
#include "CKQRestoreRows.h"

#include <string_view>

#include "CKQRestoreDlgData.h"
#include "CQKAutosaveStore.h"

std::wstring CKQRestoreRows::RowName(std::wstring const& key)
{
    std::size_t const slash = key.find_last_of(L'/');
    std::wstring name = slash == std::wstring::npos ? key : key.substr(slash + 1);
    // The folder is already cut, and only the last dot counts: "a.b/Plan.v2.ext" becomes
    // "Plan.v2".
    if (std::size_t const dot = name.find_last_of(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    std::wstring_view const marker = CQKAutosaveStore::kUntitledMarker;
    if (name.find(marker) != std::wstring::npos)
        name.replace(0, marker.size(), L"Untitled");
    return name;
}

void CKQRestoreRows::Fill(std::vector<CQKDocRestoreInfo> const& records)
{
    m_records = records;
    m_rows.clear();
    m_rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        m_rows.push_back({RowName(records[i].m_Name), true, i});
}

void CKQRestoreRows::SetChecked(std::size_t row, bool checked)
{
    if (row < m_rows.size())
        m_rows[row].checked = checked;
}

bool CKQRestoreRows::PressRestore(CKQRestoreDlgData& data)
{
    for (SRow const& row : m_rows)
        if (row.checked)
            m_records[row.record].m_Action = qkRestoreRestore;
    data.SetDocRestoreInfo(m_records);
    return true;
}

bool CKQRestoreRows::PressDelete(CKQRestoreDlgData& data)
{
    for (SRow const& row : m_rows)
        if (row.checked)
            m_records[row.record].m_Action = qkRestoreDelete;
    // Only rows go: deleting the second of three leaves rows with records 0 and 2, which still fit
    // m_records.
    std::erase_if(m_rows, [](SRow const& row) { return row.checked; });
    // With no rows left PressRestore marks nothing; it hands over the records, deletions included,
    // and returns true.
    if (m_rows.empty())
        return PressRestore(data);
    data.SetDocRestoreInfo(m_records);
    return false;
}
