#pragma once
// A module's interface texts registered by name, in the order of the
// module's own enumeration: the table of identifiers with their English defaults,
// and the handles the string manager gave them.
//
//     constexpr std::array<SKQNamedString, 2> kTexts = {{{"IDS_A", L"A"}, {"IDS_B", L"B"}}};
//     CKQNamedStrings<2>& Texts() { static CKQNamedStrings<2> texts(kTexts); return texts; }

#include "IQKStringManager.h"

#include <array>
#include <cstddef>

struct SKQNamedString {
    const char* identifier;
    const wchar_t* english;
};

template <std::size_t N>
class CKQNamedStrings {
public:
    explicit constexpr CKQNamedStrings(const std::array<SKQNamedString, N>& texts) : m_texts(texts) {}

    void Register(IQKStringManager& strings)
    {
        for (std::size_t i = 0; i < N; ++i) m_handles[i] = strings.RegisterString(m_texts[i].identifier, m_texts[i].english);
    }
    // 0 before registration and for an index beyond the table.
    int Handle(std::size_t index) const { return index < N ? m_handles[index] : 0; }
    // The text in the interface language; the English default before
    // registration.
    const wchar_t* Text(std::size_t index) const
    {
        if (index >= N) return L"";
        const int handle = m_handles[index];
        const wchar_t* text = handle != 0 ? IQKStringManager::GetInstance().GetString(handle) : nullptr;
        return text != nullptr ? text : m_texts[index].english;
    }

private:
    std::array<SKQNamedString, N> m_texts;
    std::array<int, N> m_handles{};
};
