/*
 * Moves preference values between an open archive block and a Values structure, driven by one
 * static table of rows. A row pairs a key with a rule for its stored value and a function that
 * returns a reference to the field, so ReadRow and WriteRow need no code for single keys. Read and
 * Write open the block, run through the rows in table order and close it again; a new preference
 * needs a field and a row.
 */
#include "CKQPreferenceTable.h"

#include <array>
#include <limits>

namespace {

using Values = CKQPreferenceTable::Values;

enum class Kind {
    Integer,       // taken when it lies within [min, max]
    Flag,          // any integer; above 0 reads as 1, else 0
    Text,          // any text
    NonEmptyText,  // any text but the empty one, which is stored as the font default
};

// One of number and text is set and the other is null; ReadRow and WriteRow choose the numeric or
// the text path by testing number. The limits count for Kind::Integer alone.
struct Row {
    const wchar_t* key;
    Kind kind;
    QKLong min;
    QKLong max;
    QKLong& (*number)(Values&);
    std::wstring& (*text)(Values&);
};

// Makes one plain function per structure member. Rows hold functions rather than member pointers
// because the symbol set and the map style lie in Values itself, outside preferences.
template <QKLong SKQAppPreferences::*Field>
QKLong& Number(Values& values)
{
    return values.preferences.*Field;
}

template <std::wstring SKQAppPreferences::*Field>
std::wstring& Text(Values& values)
{
    return values.preferences.*Field;
}

QKLong& SymbolSet(Values& values)
{
    return values.symbolSetStyle;
}

std::wstring& MapStyle(Values& values)
{
    return values.mapStyle;
}

constexpr QKLong kAny = 0;

Row Ranged(const wchar_t* key, QKLong min, QKLong max, QKLong& (*field)(Values&))
{
    return {key, Kind::Integer, min, max, field, nullptr};
}

Row Unbounded(const wchar_t* key, QKLong& (*field)(Values&))
{
    // The full range of the type lets any stored integer pass the range test in ReadRow, so no
    // further Kind is needed.
    return Ranged(key, std::numeric_limits<QKLong>::min(), std::numeric_limits<QKLong>::max(), field);
}

Row Flag(const wchar_t* key, QKLong& (*field)(Values&))
{
    return {key, Kind::Flag, kAny, kAny, field, nullptr};
}

Row Words(const wchar_t* key, Kind kind, std::wstring& (*field)(Values&))
{
    return {key, kind, kAny, kAny, nullptr, field};
}

// In the order the keys are read and written.
const std::array<Row, 17>& Rows()
{
    using P = SKQAppPreferences;
    // Keep the 17 equal to the number of rows: a larger number still compiles and leaves a last
    // row with a null key and null accessors, which the loops would then use.
    static const std::array<Row, 17> rows = {
        Ranged(L"StartupAction", 0, 3, &Number<&P::m_nStartupAction>),
        Ranged(L"NewDocAction", 0, 1, &Number<&P::m_nNewDocAction>),
        Words(L"TemplatePath", Kind::Text, &Text<&P::m_strTemplatePath>),
        Words(L"TemplateFolderPath", Kind::Text, &Text<&P::m_strTemplateFolderPath>),
        Flag(L"UseNickName", &Number<&P::m_bUseNickName>),
        Words(L"NickName", Kind::Text, &Text<&P::m_strNickName>),
        Flag(L"AutosaveEnabled", &Number<&P::m_bAutosaveEnabled>),
        Ranged(L"AutosaveInterval", 0, 120, &Number<&P::m_nAutosaveInterval>),
        Ranged(L"DefaultView", 0, 3, &Number<&P::m_nDefaultView>),
        Unbounded(L"QSymbolSetStyle", &SymbolSet),
        Words(L"TopicNameFontName", Kind::NonEmptyText, &Text<&P::m_strTopicNameFontName>),
        Unbounded(L"TopicNameFontSize", &Number<&P::m_nTopicNameFontSize>),
        Unbounded(L"TopicNameFontColor", &Number<&P::m_nTopicNameFontColor>),
        Flag(L"TopicNameFontBold", &Number<&P::m_bTopicNameFontBold>),
        Flag(L"TopicNameFontItalic", &Number<&P::m_bTopicNameFontItalic>),
        Ranged(L"MeasurementUnits", 0, 1, &Number<&P::m_nMeasurementUnits>),
        Words(L"MapStyle", Kind::Text, &MapStyle),
    };
    return rows;
}

void ReadRow(CQKPreferencesArch& archive, const Row& row, Values& values)
{
    if (row.number != nullptr) {
        // The stored value lands in a local first, so the field changes only after the key was
        // found and its value accepted.
        QKLong value = 0;
        if (!archive.ReadValue(row.key, value)) return;
        // A stored 5 reads as 1 and -3 as 0. For a ranged key such as AutosaveInterval (0 to 120),
        // 120 is taken, while 121 leaves the field as it was.
        if (row.kind == Kind::Flag)
            row.number(values) = value > 0 ? 1 : 0;
        else if (value >= row.min && value <= row.max)
            row.number(values) = value;
        return;
    }
    std::wstring value;
    if (!archive.ReadValue(row.key, value)) return;
    // An empty stored font name leaves the field alone, in the same way as a missing key.
    if (row.kind == Kind::NonEmptyText && value.empty()) return;
    row.text(values) = std::move(value);
}

void WriteRow(CQKPreferencesArch& archive, const Row& row, Values& values)
{
    if (row.number != nullptr) {
        // Numbers go out as they stand; the ranges and the reduction of flags to 0 or 1 are
        // applied on reading.
        archive.WriteValue(row.key, row.number(values));
        return;
    }
    const std::wstring& value = row.text(values);
    // An empty font name does not survive a round trip: it is written as the default name, and the
    // next Read brings that name back into the field.
    archive.WriteValue(row.key, row.kind == Kind::NonEmptyText && value.empty()
                                    ? std::wstring(CKQPreferenceTable::kDefaultFontName)
                                    : value);
}

}  // namespace

bool CKQPreferenceTable::Read(CQKPreferencesArch& archive, Values& values)
{
    if (!archive.OpenBlock(kBlock)) return false;
    for (const Row& row : Rows()) ReadRow(archive, row, values);
    archive.CloseBlock();
    return true;
}

bool CKQPreferenceTable::Write(CQKPreferencesArch& archive, const Values& values)
{
    if (!archive.OpenBlock(kBlock)) return false;
    Values written = values;  // the accessors hand out references
    for (const Row& row : Rows()) WriteRow(archive, row, written);
    archive.CloseBlock();
    return true;
}
