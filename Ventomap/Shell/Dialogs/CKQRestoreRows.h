#pragma once
// The restore window's rows: the records as the window last copied them,
// and per row the name shown, its check mark and its record. The buttons'
// work is here, so the window only shows the rows and closes when a
// button says so.

#include <string>
#include <vector>

#include "CQKDocRestoreInfo.h"

class CKQRestoreDlgData;

class CKQRestoreRows {
public:
    struct SRow {
        std::wstring name;
        bool checked = true;
        std::size_t record = 0;
    };

    // The name a record is listed by: the key from after its last "/" up
    // to an extension's dot (a dot before the last "/" is a folder's), an
    // untitled key as "Untitled" and its number.
    static std::wstring RowName(std::wstring const& key);

    // Every record a checked row.
    void Fill(std::vector<CQKDocRestoreInfo> const& records);
    std::vector<SRow> const& Rows() const { return m_rows; }
    std::vector<CQKDocRestoreInfo> const& Records() const { return m_records; }
    void SetChecked(std::size_t row, bool checked);

    // Restore: checked rows' records are restored, the others keep their
    // action; the records go into the data. True: the window closes.
    bool PressRestore(CKQRestoreDlgData& data);
    // Delete: checked rows' records are deleted and their rows go; with
    // rows left the records go into the data and the window stays
    // (false), otherwise it closes as Restore does.
    bool PressDelete(CKQRestoreDlgData& data);

private:
    std::vector<CQKDocRestoreInfo> m_records;
    std::vector<SRow> m_rows;
};
