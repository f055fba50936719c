#pragma once
// The application's own values of the "Preferences" block, with their
// defaults. The preferences dialog copies them and writes them back. The
// symbol set lives in the symbol manager and the map style in the theme
// list; CKQPreferenceTable names the keys and the accepted values.

#include "QKTypes.h"

#include <string>

struct SKQAppPreferences {
    // 0 the start-up window, 1 a new document as m_nNewDocAction says,
    // 2 the most recent document, 3 nothing.
    QKLong m_nStartupAction = 0;
    // 0 a blank document, 1 one from the template at m_strTemplatePath.
    QKLong m_nNewDocAction = 0;
    std::wstring m_strTemplatePath;
    std::wstring m_strTemplateFolderPath;
    QKLong m_bUseNickName = 1;
    std::wstring m_strNickName;
    QKLong m_bAutosaveEnabled = 1;
    // Minutes; 0 means no autosave.
    QKLong m_nAutosaveInterval = 3;
    // The view mode of a page that has none of its own, 0 to 3.
    QKLong m_nDefaultView = 0;
    // Empty until the user chooses one; stored as "Arial" then.
    std::wstring m_strTopicNameFontName;
    QKLong m_nTopicNameFontSize = 12;
    // A colour word, opaque black.
    QKLong m_nTopicNameFontColor = static_cast<QKLong>(0xFF000000u);
    QKLong m_bTopicNameFontBold = 0;
    QKLong m_bTopicNameFontItalic = 0;
    // One of the two unit systems, 0 or 1.
    QKLong m_nMeasurementUnits = 0;
};
