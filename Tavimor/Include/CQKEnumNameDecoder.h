#pragma once
// Display names of the values of a small enumeration, one (long, short) pair
// per value. The owner class fills the table in its InitializeArray through
// AddName; the table is filled on first use, once, so no start-up order
// matters. Values without a name keep null names.

#include <array>

struct UnitNamesStructure {
    const wchar_t* m_LongName = nullptr;
    const wchar_t* m_ShortName = nullptr;
};

template <typename E, int N, typename Owner>
class CQKEnumNameDecoder {
public:
    static void AddName(E value, const wchar_t* longName, const wchar_t* shortName)
    {
        const int index = static_cast<int>(value);
        if (index >= 0 && index < N) Table().m_Names[index] = {longName, shortName};
    }

    static const wchar_t* GetLongName(E value) { return Get(value).m_LongName; }
    static const wchar_t* GetShortName(E value) { return Get(value).m_ShortName; }
    static constexpr int Count() { return N; }

private:
    struct Names {
        std::array<UnitNamesStructure, N> m_Names{};
        bool m_Initialized = false;
    };

    static Names& Table()
    {
        static Names names;
        return names;
    }

    static UnitNamesStructure Get(E value)
    {
        Names& names = Table();
        if (!names.m_Initialized) {
            names.m_Initialized = true;
            Owner::InitializeArray();
        }
        const int index = static_cast<int>(value);
        return index >= 0 && index < N ? names.m_Names[index] : UnitNamesStructure{};
    }
};

template <typename E, int N, typename Owner>
using CQKUnitNameDecoder = CQKEnumNameDecoder<E, N, Owner>;
