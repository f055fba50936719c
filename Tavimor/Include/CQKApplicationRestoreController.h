#pragma once
// At launch: reads the "Autosaved files" block, drops entries whose copies
// are gone, lets the delegate choose per document, and carries the choices
// out. A restored document is reopened from its copy under the name it had,
// marked modified, and keeps the copy and its entry until it is saved or
// autosaved again.

#include <vector>

#include "CQKDocRestoreInfo.h"

class IQKRestoreDelegate;

class CQKApplicationRestoreController {
public:
    CQKApplicationRestoreController() = default;
    CQKApplicationRestoreController(CQKApplicationRestoreController const&) = delete;
    CQKApplicationRestoreController& operator=(CQKApplicationRestoreController const&) = delete;

    static CQKApplicationRestoreController& GetSharedApplicationRestoreController();

    // Not owned; a later call replaces it, null removes it.
    void SetDelegate(IQKRestoreDelegate* delegate) { m_delegate = delegate; }
    IQKRestoreDelegate* GetDelegate() const { return m_delegate; }

    // True when at least one document was restored.
    bool DoRestore();
    // False when no document could be opened from the copy; the entry and
    // the copy then stay for a later launch.
    bool Restore(CQKDocRestoreInfo record);
    void Delete(CQKDocRestoreInfo record);

    std::vector<CQKDocRestoreInfo> const& GetRecords() const { return m_records; }

    // The name a restored document shows: the untitled marker at the start
    // of the key becomes "Untitled".
    static std::wstring DisplayName(std::wstring const& key);

private:
    void CollectRecords();

    std::vector<CQKDocRestoreInfo> m_records;
    IQKRestoreDelegate* m_delegate = nullptr;
};
