#pragma once
// One autosaved document found at launch: its entry's key, its copy's path
// and what to do with it.

#include <string>

#include "QKTypes.h"

enum EQKRestoreAction : QKLong {
    qkRestoreKeep = 0,
    qkRestoreDelete = 1,
    qkRestoreRestore = 2,
};

class CQKDocRestoreInfo {
public:
    CQKDocRestoreInfo() = default;
    CQKDocRestoreInfo(std::wstring name, std::wstring path, QKLong action = qkRestoreKeep)
        : m_Name(std::move(name)), m_Path(std::move(path)), m_Action(action)
    {
    }

    // The key in the "Autosaved files" block (the document's path or an
    // untitled key).
    std::wstring m_Name;
    // The autosave copy.
    std::wstring m_Path;
    QKLong m_Action = qkRestoreKeep;
};
