/*
 * Resolves registered texts to the interface language. Registration stores the English default
 * under a handle or number, Init loads the language's table, and the first fetch takes the table's
 * entry or else the default and caches the result. Later fetches answer from the cache alone, so a
 * text fetched before Init is not looked up again.
 */
#include "CQKStringManager.h"

#include "IKQAppFunctions.h"
#include "IVJLocaleManager.h"

#include <cstdio>

namespace {

// The table of each translated language, under the data folder.
const wchar_t* TableOf(EVJLanguage language)
{
    switch (language) {
    case eVJLanguageGerman:
        return L"German.lproj/WQZVStringsDE.xml";
    case eVJLanguageFrench:
        return L"French.lproj/WQZVStringsFR.xml";
    default:
        return nullptr;
    }
}

std::wstring Widen(const char* identifier)
{
    // Identifiers are ASCII names.
    std::wstring wide;
    // The cast keeps a byte above 127 from widening to a negative value where char is signed.
    for (const char* c = identifier; *c != 0; ++c) wide.push_back(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

void CQKStringManager::Init()
{
    Init(IVJLocaleManager::GetInstance().GetLanguage(), IKQAppFunctions::GetKQAppFunctions()->GetAppPath());
}

void CQKStringManager::Init(EVJLanguage language, const std::wstring& dataFolder)
{
    // The old table goes first, so a language without a table, or a failed load, ends with none.
    m_table.reset();
    const wchar_t* table = TableOf(language);
    if (table == nullptr) return;
    auto loaded = std::make_unique<CKQTranslationTable>();
    if (loaded->LoadFile(dataFolder + table)) m_table = std::move(loaded);
}

int CQKStringManager::RegisterString(const char* identifier, const wchar_t* defaultText)
{
    if (identifier == nullptr || *identifier == 0) return m_lastHandle;
    ++m_lastHandle;
    m_registrations.emplace(m_lastHandle,
                            std::make_pair(std::string(identifier), std::wstring(defaultText ? defaultText : L"")));
    return m_lastHandle;
}

int CQKStringManager::RegisterString(int number, const wchar_t* defaultText)
{
    // Registering a number again replaces its default, but a text already in the cache stays as it
    // was.
    if (defaultText != nullptr) m_numberDefaults[number] = defaultText;
    return number;
}

const wchar_t* CQKStringManager::GetString(int handle)
{
    if (const auto cached = m_handleCache.find(handle); cached != m_handleCache.end()) return cached->second.c_str();
    const auto registered = m_registrations.find(handle);
    if (registered == m_registrations.end()) return nullptr;
    std::wstring text;
    // A failed LoadString leaves the text empty, so the default is assigned only after it.
    if (!LoadString(registered->second.first.c_str(), text)) text = registered->second.second;
    // Entries of a std::map stay in place when others are added, and none is erased or changed
    // here, which keeps the returned pointer valid.
    return m_handleCache.emplace(handle, std::move(text)).first->second.c_str();
}

const wchar_t* CQKStringManager::GetStringByID(int number)
{
    if (const auto cached = m_numberCache.find(number); cached != m_numberCache.end()) return cached->second.c_str();
    const auto registered = m_numberDefaults.find(number);
    if (registered == m_numberDefaults.end()) return nullptr;
    std::wstring text;
    if (!LoadString(number, text)) text = registered->second;
    return m_numberCache.emplace(number, std::move(text)).first->second.c_str();
}

bool CQKStringManager::LoadString(const char* identifier, std::wstring& text)
{
    return LoadEntry(Widen(identifier), text);
}

bool CQKStringManager::LoadString(int number, std::wstring& text)
{
    return LoadEntry(NumberKey(number), text);
}

bool CQKStringManager::LoadEntry(const std::wstring& key, std::wstring& text) const
{
    text.clear();
    if (m_table == nullptr) return false;
    const std::wstring* found = m_table->Find(key);
    if (found == nullptr) return false;
    text = *found;
    return true;
}

std::wstring CQKStringManager::NumberKey(int number)
{
    char digits[16];
    // Zeros pad to at least six digits, so 450 gives "000450"; a longer number keeps all its
    // digits.
    std::snprintf(digits, sizeof digits, "%06d", number);
    return L"STRID_" + Widen(digits);
}
