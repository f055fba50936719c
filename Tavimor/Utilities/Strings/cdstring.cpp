/*
 * Implements a wide string whose copies share one reference-counted buffer until one of them is
 * changed. The header with the count, length and capacity sits directly in front of the
 * characters, and m_pchData points at the characters. A count of -1 marks either a locked buffer,
 * which belongs to one string and is copied instead of shared, or the static nil buffer used for
 * empty strings. Methods that change text in place must therefore detach from other owners first,
 * through CopyBeforeWrite, AllocBeforeWrite or GetBuffer, and must not write to the nil buffer.
 */
#include "cdstring.h"

#include "QKStringFunctions.h"
#include "Utf16Text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

namespace {

// An empty string laid out like an allocated buffer, so that an empty cdstring has a readable
// header and a terminator without allocating. Its count of -1 keeps it out of reference counting.
struct NilBuffer {
    cdstringData header;
    wchar_t terminator;
};
// Header and characters must be adjacent, because the characters are looked for right behind the
// header; padding here would hide the terminator.
static_assert(offsetof(NilBuffer, terminator) == sizeof(cdstringData));

NilBuffer afxDataNil = {{-1, 0, 0, 0}, 0};

// std::clamp is undefined when low exceeds high, so high is raised to low if needed.
int Clip(int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); }

int SafeLength(const wchar_t* text) { return text == nullptr ? 0 : static_cast<int>(std::wcslen(text)); }

// Narrow text is UTF-8; bytes that are not become U+FFFD each, so no text is
// dropped whole for one bad byte.
std::wstring WidenNarrow(const char* text, int length)
{
    std::string_view bytes(text, static_cast<std::size_t>(length));
    if (auto wide = platform::text::Utf8ToWide(bytes)) return *wide;
    std::wstring out;
    // Once the text as a whole has failed to convert, every byte from 0x80 up is replaced: 41 C3
    // A9 FF gives an A and three U+FFFD.
    for (unsigned char c : bytes) out += c < 0x80 ? static_cast<wchar_t>(c) : L'\xFFFD';
    return out;
}

// wcschr also finds the terminator of the set. Without the test for 0, the loop in TrimLeft would
// run past the end of the string.
bool InSet(const wchar_t* set, wchar_t c) { return set != nullptr && c != 0 && std::wcschr(set, c) != nullptr; }

}  // namespace

const wchar_t* const afxPchNil = afxDataNil.header.data();

const wchar_t* AfxGetEmptyString() { return afxPchNil; }

// --- buffer management --------------------------------------------------

void cdstring::AllocBuffer(int length)
{
    // The old buffer is not released here; the caller must already have given it up or kept a
    // pointer to it.
    if (length <= 0) {
        Init();
        return;
    }
    // One extra element holds the terminator: a length of 5 takes the header plus 6 characters.
    // Apart from that terminator the characters are left unset for the caller to fill.
    const std::size_t bytes = sizeof(cdstringData) + (static_cast<std::size_t>(length) + 1) * sizeof(wchar_t);
    auto* data = static_cast<cdstringData*>(::operator new(bytes));
    *data = {1, length, length, 0};
    data->data()[length] = 0;
    m_pchData = data->data();
}

void cdstring::Release()
{
    if (!IsNil()) {
        cdstringData* data = GetData();
        // A locked buffer goes from -1 to -2 and is freed as well, which is right because it has a
        // single owner.
        if (--data->nRefs <= 0) ::operator delete(data);
    }
    Init();
}

// The text must not lie in this string's own buffer, because AllocBeforeWrite may free that buffer
// before the copy is made. Callers that cannot rule this out copy the text first.
void cdstring::AssignCopy(int length, const wchar_t* text)
{
    if (length <= 0) {
        if (GetData()->nRefs < 0 && !IsNil()) {
            GetData()->nDataLength = 0;  // a locked buffer stays this string's own
            m_pchData[0] = 0;
        } else {
            Release();
        }
        return;
    }
    AllocBeforeWrite(length);
    std::wmemcpy(m_pchData, text, static_cast<std::size_t>(length));
    GetData()->nDataLength = length;
    m_pchData[length] = 0;
}

// Gives this string a buffer of its own with the same text. The old one stays valid during the
// copy, since its count was above 1 and another owner still holds it.
void cdstring::CopyBeforeWrite()
{
    if (GetData()->nRefs > 1) {
        cdstringData* old = GetData();
        --old->nRefs;
        AllocBuffer(old->nDataLength);
        std::wmemcpy(m_pchData, old->data(), static_cast<std::size_t>(old->nDataLength) + 1);
    }
}

// Makes room for text that will be overwritten completely; unlike CopyBeforeWrite it does not keep
// the old contents when it takes a new buffer.
void cdstring::AllocBeforeWrite(int length)
{
    if (GetData()->nRefs > 1 || length > GetData()->nAllocLength || IsNil()) {
        Release();
        AllocBuffer(length);
    }
}

void cdstring::ConcatInPlace(int length, const wchar_t* text)
{
    if (length <= 0) return;
    cdstringData* data = GetData();
    // Appending in place needs sole ownership and enough capacity: 3 characters plus 4 fit a
    // capacity of 10. Otherwise the joined text is built completely before the old buffer is let
    // go.
    if (data->nRefs > 1 || data->nDataLength + length > data->nAllocLength || IsNil()) {
        cdstring joined = Concatenated(view(), {text, static_cast<std::size_t>(length)});
        *this = std::move(joined);
        return;
    }
    std::wmemcpy(m_pchData + data->nDataLength, text, static_cast<std::size_t>(length));
    data->nDataLength += length;
    m_pchData[data->nDataLength] = 0;
}

cdstring cdstring::Concatenated(std::wstring_view a, std::wstring_view b)
{
    cdstring out;
    out.AllocBuffer(static_cast<int>(a.size() + b.size()));
    if (!out.IsNil()) {
        std::wmemcpy(out.m_pchData, a.data(), a.size());
        std::wmemcpy(out.m_pchData + a.size(), b.data(), b.size());
    }
    return out;
}

// --- construction and assignment ------------------------------------------

cdstring::cdstring() { Init(); }

cdstring::cdstring(const cdstring& other)
{
    // A buffer with a count can be shared. A locked one has -1 and is copied, and the nil buffer,
    // also -1, simply leaves this string empty.
    if (other.GetData()->nRefs >= 0) {
        m_pchData = other.m_pchData;
        ++GetData()->nRefs;
    } else {
        Init();
        *this = other.m_pchData;
    }
}

// Takes over the buffer with its count unchanged, so a locked buffer stays locked in its new
// owner.
cdstring::cdstring(cdstring&& other) noexcept : m_pchData(other.m_pchData) { other.Init(); }

cdstring::cdstring(const wchar_t* text) : cdstring(text, SafeLength(text)) {}

cdstring::cdstring(const wchar_t* text, int length)
{
    // Init must come first, because AssignCopy reads the header behind m_pchData.
    Init();
    if (text != nullptr && length > 0) AssignCopy(length, text);
}

cdstring::cdstring(const char* text) : cdstring(text, text == nullptr ? 0 : static_cast<int>(std::strlen(text))) {}

// The length counts UTF-8 bytes; the resulting string can be shorter, as it counts wide
// characters.
cdstring::cdstring(const char* text, int length)
{
    Init();
    if (text != nullptr && length > 0) {
        std::wstring wide = WidenNarrow(text, length);
        AssignCopy(static_cast<int>(wide.size()), wide.data());
    }
}

cdstring::cdstring(wchar_t character, int repeat)
{
    Init();
    if (repeat > 0 && character != 0) {
        AllocBuffer(repeat);
        std::wmemset(m_pchData, character, static_cast<std::size_t>(repeat));
    }
}

cdstring::cdstring(std::wstring_view text)
{
    Init();
    AssignCopy(static_cast<int>(text.size()), text.data());
}

cdstring::~cdstring() { Release(); }

cdstring& cdstring::operator=(const cdstring& other)
{
    // Covers self-assignment as well as two strings that already share a buffer.
    if (m_pchData == other.m_pchData) return *this;
    // The nil buffer also has a negative count, so it has to be ruled out before the target counts
    // as locked.
    const bool targetLocked = GetData()->nRefs < 0 && !IsNil();
    if (targetLocked || other.GetData()->nRefs < 0) {
        // A locked buffer is never shared, nor is one shared into.
        AssignCopy(other.GetLength(), other.m_pchData);
    } else {
        Release();
        m_pchData = other.m_pchData;
        ++GetData()->nRefs;
    }
    return *this;
}

cdstring& cdstring::operator=(cdstring&& other) noexcept
{
    if (this != &other) {
        // A locked target keeps its own buffer and copies the text. Otherwise the buffers are
        // swapped after Release, which leaves the source empty.
        if (GetData()->nRefs < 0 && !IsNil()) {
            AssignCopy(other.GetLength(), other.m_pchData);
        } else {
            Release();
            std::swap(m_pchData, other.m_pchData);
        }
    }
    return *this;
}

cdstring& cdstring::operator=(const wchar_t* text)
{
    const int length = SafeLength(text);
    // The text may lie inside this string's own buffer.
    std::wstring copy(text, static_cast<std::size_t>(length));
    AssignCopy(length, copy.data());
    return *this;
}

cdstring& cdstring::operator=(const char* text) { return *this = cdstring(text); }

cdstring& cdstring::operator=(wchar_t character)
{
    const wchar_t text[2] = {character, 0};
    return *this = text;
}

void cdstring::Empty() { AssignCopy(0, nullptr); }

void cdstring::SetAt(int index, wchar_t character)
{
    // Indexes outside the text are ignored. This also keeps the nil buffer from being written to,
    // since its length is 0.
    if (index < 0 || index >= GetLength()) return;
    CopyBeforeWrite();
    m_pchData[index] = character;
}

int cdstring::Compare(const wchar_t* text) const { return std::wcscmp(m_pchData, text ? text : L""); }

// wcsicmp returns its sign reversed, so the negation restores the usual order: "a" against "b"
// gives -1.
int cdstring::CompareNoCase(const wchar_t* text) const { return -QKStr::wcsicmp(m_pchData, text ? text : L""); }

// --- concatenation ----------------------------------------------------------

cdstring& cdstring::operator+=(const cdstring& text)
{
    // For s += s this copy raises the count to 2, which makes ConcatInPlace build a new buffer
    // instead of growing the one it reads from.
    cdstring keep(text);  // the text may be this string
    ConcatInPlace(keep.GetLength(), keep.m_pchData);
    return *this;
}

cdstring& cdstring::operator+=(const wchar_t* text)
{
    std::wstring keep(text ? text : L"");
    ConcatInPlace(static_cast<int>(keep.size()), keep.data());
    return *this;
}

cdstring& cdstring::operator+=(wchar_t character)
{
    ConcatInPlace(1, &character);
    return *this;
}

// Appends with room to spare, for text built up in many steps. With 10 characters and 5 more, the
// new buffer holds 30, so the next 5 go in without another allocation.
void cdstring::Concat(int length, const wchar_t* text)
{
    if (text == nullptr || length <= 0) return;
    // The text may lie in the buffer that is replaced below.
    std::wstring keep(text, static_cast<std::size_t>(length));
    const int newLength = GetLength() + length;
    if (newLength >= GetData()->nAllocLength || GetData()->nRefs > 1) {
        cdstring grown;
        grown.AllocBuffer(newLength * 2);
        std::wmemcpy(grown.m_pchData, m_pchData, static_cast<std::size_t>(GetLength()));
        grown.GetData()->nDataLength = GetLength();
        grown.m_pchData[GetLength()] = 0;
        *this = std::move(grown);
    }
    ConcatInPlace(length, keep.data());
}

cdstring operator+(const cdstring& a, const cdstring& b) { return cdstring::Concatenated(a.view(), b.view()); }
cdstring operator+(const cdstring& a, const wchar_t* b) { return cdstring::Concatenated(a.view(), b ? b : L""); }
cdstring operator+(const wchar_t* a, const cdstring& b) { return cdstring::Concatenated(a ? a : L"", b.view()); }
cdstring operator+(const cdstring& a, wchar_t b) { return cdstring::Concatenated(a.view(), {&b, 1}); }
cdstring operator+(wchar_t a, const cdstring& b) { return cdstring::Concatenated({&a, 1}, b.view()); }

// --- extraction ---------------------------------------------------------------

cdstring cdstring::Mid(int first, int count) const
{
    first = Clip(first, 0, GetLength());
    // The count is limited to what follows the clipped start: Mid(3, 10) of "hello" takes 2
    // characters and gives "lo". A request for the whole text returns a copy of this string, which
    // can share the buffer.
    count = Clip(count, 0, GetLength() - first);
    if (first == 0 && count == GetLength()) return *this;
    return cdstring(m_pchData + first, count);
}

cdstring cdstring::Mid(int first) const { return Mid(first, GetLength()); }
cdstring cdstring::Left(int count) const { return Mid(0, count); }

cdstring cdstring::Right(int count) const
{
    count = Clip(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

cdstring cdstring::SpanIncluding(const wchar_t* set) const
{
    // A null set matches nothing here and gives an empty string, while SpanExcluding with a null
    // set returns the whole text.
    return Left(set == nullptr ? 0 : static_cast<int>(std::wcsspn(m_pchData, set)));
}

cdstring cdstring::SpanExcluding(const wchar_t* set) const
{
    return Left(set == nullptr ? GetLength() : static_cast<int>(std::wcscspn(m_pchData, set)));
}

// --- searching ------------------------------------------------------------

int cdstring::Find(wchar_t character) const { return Find(character, 0); }

int cdstring::Find(wchar_t character, int start) const
{
    start = std::max(start, 0);
    if (start >= GetLength()) return -1;
    std::size_t at = view().find(character, static_cast<std::size_t>(start));
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

int cdstring::Find(const wchar_t* text) const { return Find(text, 0); }

int cdstring::Find(const wchar_t* text, int start) const
{
    start = std::max(start, 0);
    // A start equal to the length is allowed, unlike in the search for a character: an empty text
    // is found there, so looking for "" from 3 in "abc" gives 3.
    if (text == nullptr || start > GetLength()) return -1;
    std::size_t at = view().find(text, static_cast<std::size_t>(start));
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

int cdstring::ReverseFind(wchar_t character) const
{
    std::size_t at = view().rfind(character);
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

int cdstring::FindOneOf(const wchar_t* set) const
{
    if (set == nullptr) return -1;
    std::size_t at = view().find_first_of(set);
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

// --- changing in place ------------------------------------------------------

void cdstring::MakeUpper()
{
    // Strings that share the buffer must not see the change. The same step opens MakeLower and
    // MakeReverse.
    CopyBeforeWrite();
    if (!IsNil()) QKStr::wcsupr(m_pchData);
}

void cdstring::MakeLower()
{
    CopyBeforeWrite();
    if (!IsNil()) QKStr::wcslwr(m_pchData);
}

void cdstring::MakeReverse()
{
    CopyBeforeWrite();
    if (!IsNil()) QKStr::wcsrev(m_pchData);
}

void cdstring::TrimLeft()
{
    const wchar_t* p = m_pchData;
    while (*p != 0 && QKStr::IsSpace(*p)) ++p;
    // The pointer serves just to count the leading spaces; Delete detaches the buffer if it is
    // shared and moves the rest forward.
    Delete(0, static_cast<int>(p - m_pchData));
}

void cdstring::TrimLeft(wchar_t character)
{
    const wchar_t set[2] = {character, 0};
    TrimLeft(set);
}

void cdstring::TrimLeft(const wchar_t* set)
{
    const wchar_t* p = m_pchData;
    while (InSet(set, *p)) ++p;
    Delete(0, static_cast<int>(p - m_pchData));
}

void cdstring::TrimRight()
{
    int end = GetLength();
    while (end > 0 && QKStr::IsSpace(m_pchData[end - 1])) --end;
    Delete(end, GetLength() - end);
}

void cdstring::TrimRight(wchar_t character)
{
    const wchar_t set[2] = {character, 0};
    TrimRight(set);
}

void cdstring::TrimRight(const wchar_t* set)
{
    int end = GetLength();
    while (end > 0 && InSet(set, m_pchData[end - 1])) --end;
    Delete(end, GetLength() - end);
}

int cdstring::Remove(wchar_t character)
{
    std::wstring text(view());
    const auto removed = std::erase(text, character);
    if (removed > 0) *this = text.c_str();
    return static_cast<int>(removed);
}

int cdstring::Replace(wchar_t oldCharacter, wchar_t newCharacter)
{
    if (oldCharacter == newCharacter) return 0;
    int count = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == oldCharacter) {
            // Detaching waits for the first match, so a string without one keeps sharing its
            // buffer. On later matches the call changes nothing.
            CopyBeforeWrite();
            m_pchData[i] = newCharacter;
            ++count;
        }
    }
    return count;
}

int cdstring::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    const std::wstring_view from = oldText ? oldText : L"";
    const std::wstring_view to = newText ? newText : L"";
    if (from.empty()) return 0;
    std::wstring text;
    int count = 0;
    std::size_t pos = 0;
    // The search goes on behind each match and never looks at inserted text: replacing "a" with
    // "aa" in "aba" gives "aabaa" and a count of 2. This string stays untouched until the end, so
    // both arguments may point into it.
    for (std::size_t at; (at = view().find(from, pos)) != std::wstring_view::npos; pos = at + from.size()) {
        text.append(view().substr(pos, at - pos)).append(to);
        ++count;
    }
    if (count > 0) {
        text.append(view().substr(pos));
        *this = cdstring(std::wstring_view(text));
    }
    return count;
}

// Replaces the first match only and returns its position, or -1 if there is none. Replacing "-"
// with "+" in "a-b-c" gives "a+b-c" and returns 1.
int cdstring::Replace(const cdstring& oldText, const cdstring& newText)
{
    if (oldText.IsEmpty()) return -1;
    const int at = Find(oldText.m_pchData);
    if (at < 0) return -1;
    // The new text may be this very string, which Delete is about to change.
    cdstring keepNew(newText);
    Delete(at, oldText.GetLength());
    Insert(at, keepNew.m_pchData);
    return at;
}

int cdstring::Insert(int index, wchar_t character)
{
    const wchar_t text[2] = {character, 0};
    return Insert(index, text);
}

int cdstring::Insert(int index, const wchar_t* text)
{
    const int length = SafeLength(text);
    if (length == 0) return GetLength();
    // A negative index inserts at the front and one past the end appends. The result is built
    // apart, so the text may come from this string, and the new length is returned.
    index = Clip(index, 0, GetLength());
    std::wstring joined(view());
    joined.insert(static_cast<std::size_t>(index), text, static_cast<std::size_t>(length));
    *this = cdstring(std::wstring_view(joined));
    return GetLength();
}

// Returns the length before the deletion: Delete(1, 3) on "hello" leaves "ho" and returns 5.
int cdstring::Delete(int index, int count)
{
    const int before = GetLength();
    index = Clip(index, 0, before);
    count = Clip(count, 0, before - index);
    if (count > 0) {
        CopyBeforeWrite();
        // The extra element moves the terminator along with the tail. The capacity stays as it
        // was.
        std::wmemmove(m_pchData + index, m_pchData + index + count, static_cast<std::size_t>(before - index - count) + 1);
        GetData()->nDataLength = before - count;
    }
    return before;
}

void cdstring::SN2SR()
{
    if (Find(L'\n') < 0) return;
    std::wstring text;
    for (int i = 0; i < GetLength(); ++i) {
        // A carriage return is skipped when a line feed follows, and the line feed then becomes
        // the carriage return: "a\r\nb\nc" gives "a\rb\rc". Looking one ahead is valid at the last
        // character, where it reads the terminator.
        if (m_pchData[i] == L'\r' && m_pchData[i + 1] == L'\n') continue;
        text += m_pchData[i] == L'\n' ? L'\r' : m_pchData[i];
    }
    *this = cdstring(std::wstring_view(text));
}

void cdstring::SR2SN() { Replace(L'\r', L'\n'); }

// --- direct buffer access -----------------------------------------------------

wchar_t* cdstring::GetBuffer(int minimumLength)
{
    // An empty string asked for 0 characters gets the nil buffer back, which must not be written
    // to. Callers that write need to ask for the length they use and then call ReleaseBuffer to
    // set the new length.
    if (GetData()->nRefs > 1 || minimumLength > GetData()->nAllocLength) {
        const int oldLength = GetLength();
        cdstring old;
        std::swap(old.m_pchData, m_pchData);  // released when old goes
        // The larger of the two lengths is taken so that the existing text survives a small
        // request.
        AllocBuffer(std::max(minimumLength, oldLength));
        if (!IsNil()) {
            std::wmemcpy(m_pchData, old.m_pchData, static_cast<std::size_t>(oldLength) + 1);
            GetData()->nDataLength = oldLength;
        }
    }
    return m_pchData;
}

wchar_t* cdstring::GetBufferSetLength(int length)
{
    length = std::max(length, 0);
    GetBuffer(length);
    if (!IsNil()) {
        // When the string grows, the characters between the old and the new end are unset until
        // the caller fills them.
        GetData()->nDataLength = length;
        m_pchData[length] = 0;
    }
    return m_pchData;
}

void cdstring::ReleaseBuffer(int length)
{
    CopyBeforeWrite();
    if (IsNil()) return;
    // A negative length means the text ends at its first terminator. A length beyond the capacity
    // is cut back to it, so the terminator stays inside the buffer.
    if (length < 0) length = static_cast<int>(std::wcslen(m_pchData));
    length = std::min(length, GetData()->nAllocLength);
    GetData()->nDataLength = length;
    m_pchData[length] = 0;
}

wchar_t* cdstring::LockBuffer()
{
    // GetBuffer first separates a shared buffer, so the lock marks one that belongs to this string
    // alone. An empty string without a buffer is not locked.
    wchar_t* text = GetBuffer(0);
    if (!IsNil()) GetData()->nRefs = -1;
    return text;
}

void cdstring::UnlockBuffer()
{
    // A locked buffer has one owner, so its count restarts at 1.
    if (!IsNil()) GetData()->nRefs = 1;
}

void cdstring::FreeExtra()
{
    if (GetData()->nDataLength != GetData()->nAllocLength && !IsNil()) {
        // The copy is made before Release frees the old buffer. It starts with a count of 1, so a
        // lock has to be set again, and pointers into the old buffer are no longer valid.
        cdstring exact(m_pchData, GetLength());
        const bool locked = GetData()->nRefs < 0;
        Release();
        std::swap(m_pchData, exact.m_pchData);
        if (locked) GetData()->nRefs = -1;
    }
}

// Sets the length from the first terminator, for use after the characters were written directly.
void cdstring::VerifyLen()
{
    if (!IsNil()) GetData()->nDataLength = static_cast<int>(std::wcslen(m_pchData));
}

// --- formatting -------------------------------------------------------------

void cdstring::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void cdstring::FormatV(const wchar_t* format, va_list arguments)
{
    if (format == nullptr) {
        Empty();
        return;
    }
    // vswprintf cannot say how much room it needs: grow until it fits.
    for (std::size_t size = 256; size <= (std::size_t{1} << 26); size *= 2) {
        std::vector<wchar_t> buffer(size);
        // Each attempt uses up its argument list, so it works on a copy. A result of 300
        // characters fails at 256 and fits at 512.
        va_list copy;
        va_copy(copy, arguments);
        const int written = QKStr::_vsntprintf(buffer.data(), size, format, copy);
        va_end(copy);
        if (written >= 0) {
            *this = cdstring(buffer.data(), written);
            return;
        }
    }
    // Reached when even 2^26 characters were not enough, or when formatting fails at every size
    // for another reason.
    Empty();
}

void cdstring::Format(int /*formatId*/, ...) { Empty(); }

bool cdstring::LoadString(const wchar_t* key)
{
    *this = key;
    return true;
}

bool cdstring::LoadString(int /*id*/) { return false; }

bool operator==(const cdstring& a, const cdstring& b) { return a.view() == b.view(); }
bool operator==(const cdstring& a, const wchar_t* b) { return a.view() == std::wstring_view(b ? b : L""); }
