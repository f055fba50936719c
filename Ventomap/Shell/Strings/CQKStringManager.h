#pragma once
// The string manager: registrations, the texts already resolved and the
// translation table of the chosen language. Each text is looked up in the
// table once and then served from its cache.

#include "CKQTranslationTable.h"
#include "EVJLanguage.h"
#include "IQKStringManager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class CQKStringManager : public IQKStringManager {
public:
    CQKStringManager() = default;

    // The language of the locale manager and the table in the data folder.
    void Init() override;
    // The table of the language under the data folder (ending with "/"):
    // "German.lproj/WQZVStringsDE.xml" or "French.lproj/WQZVStringsFR.xml";
    // English and any other language read no file. A missing, empty or
    // malformed table leaves the English defaults.
    void Init(EVJLanguage language, const std::wstring& dataFolder);

    int RegisterString(const char* identifier, const wchar_t* defaultText) override;
    int RegisterString(int number, const wchar_t* defaultText) override;
    const wchar_t* GetString(int handle) override;
    const wchar_t* GetStringByID(int number) override;

    // One table entry: the identifier as it stands, a number as "STRID_"
    // and six digits. False (and an empty text) when the table lacks it.
    virtual bool LoadString(const char* identifier, std::wstring& text);
    virtual bool LoadString(int number, std::wstring& text);

    bool HasTable() const { return m_table != nullptr; }
    // The table's id of a number: 6 gives "STRID_000006".
    static std::wstring NumberKey(int number);

private:
    bool LoadEntry(const std::wstring& key, std::wstring& text) const;

    std::map<int, std::wstring> m_handleCache;
    std::map<int, std::wstring> m_numberCache;
    std::map<int, std::wstring> m_numberDefaults;
    std::map<int, std::pair<std::string, std::wstring>> m_registrations;
    int m_lastHandle = 0;
    std::unique_ptr<CKQTranslationTable> m_table;
};
