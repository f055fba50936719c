#pragma once

#include <map>
#include <string>

class IQKStringManager;

// Interface texts a table registers by key: the handle each key got, so a
// lookup answers the translation once registered and the table's English
// text before that (tests that never register, a key left out).
class KQStringHandles {
public:
    void Register(IQKStringManager& strings, char const* key, wchar_t const* english);
    wchar_t const* Translated(char const* key, wchar_t const* english) const;

private:
    std::map<std::string, int> m_handles;
};
