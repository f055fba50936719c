/*
 * Keeps the handle of each registered key. Registration uses the manager passed in while look-up
 * asks the global instance, so both must be the same manager for a handle to fit.
 */
#include "KQStringHandles.h"

#include "IQKStringManager.h"

void KQStringHandles::Register(IQKStringManager& strings, char const* key, wchar_t const* english)
{
    m_handles[key] = strings.RegisterString(key, english);
}

wchar_t const* KQStringHandles::Translated(char const* key, wchar_t const* english) const
{
    auto const found = m_handles.find(key);
    if (found == m_handles.end())
        return english;
    wchar_t const* text = IQKStringManager::GetInstance().GetString(found->second);
    // A registered key whose text comes back null also falls back to English.
    return text != nullptr ? text : english;
}
