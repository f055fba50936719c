/*
 * A byte string whose copies share one counted buffer until one of them is changed. The object
 * holds only a pointer to its characters; the count, length and capacity lie in a header just
 * before them. Changes go through Reallocate or MakeUnique to get a private buffer, then write,
 * then set the length, which also restores the terminator. Empty texts point to one static buffer
 * that is neither counted nor written, so header access is guarded by a test for it.
 */
#include "CString.h"

#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "CClassicLocale.h"
#include "InterlockedCount.h"

struct CString::Header {
    long references;
    int length;
    // Characters the block has room for, not counting the terminator.
    int allocated;

    char* Chars() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// The one buffer every empty text shares: never counted, never freed.
struct SharedEmpty {
    long references = -1;
    int length = 0;
    int allocated = 0;
    char chars[1] = {0};
};
SharedEmpty g_empty;

char* EmptyChars()
{
    return g_empty.chars;
}

// Caps a length at 1073741823, so that two capped lengths still add up within an int.
int ClampedLength(std::size_t length)
{
    return static_cast<int>(std::min<std::size_t>(length, INT32_MAX / 2));
}

}  // namespace

// Must not be used on the shared empty buffer; callers test for that first.
CString::Header* CString::GetHeader() const
{
    return reinterpret_cast<Header*>(m_chars) - 1;
}

bool CString::IsShared() const
{
    return m_chars != EmptyChars() && GetHeader()->references > 1;
}

CString::CString() : m_chars(EmptyChars()) {}

CString::CString(char const* text) : m_chars(EmptyChars())
{
    // A pointer value up to 0xFFFF, null among them, is taken as no text and never read.
    if (reinterpret_cast<std::uintptr_t>(text) > 0xFFFF)
        Assign(text, ClampedLength(std::strlen(text)));
}

CString::CString(char const* text, int length) : m_chars(EmptyChars())
{
    if (text != nullptr && length > 0)
        Assign(text, length);
}

CString::CString(char character, int count) : m_chars(EmptyChars())
{
    // A real block is needed before SetLength, which does nothing on the shared empty buffer.
    if (count > 0 && Reallocate(count, 0)) {
        std::memset(m_chars, character, static_cast<std::size_t>(count));
        SetLength(count);
    }
}

// Stores the units as raw bytes in host order, so 3 units give a length of 6. The limit on count
// keeps the doubling within an int.
CString::CString(unsigned short const* units, int count) : m_chars(EmptyChars())
{
    if (units != nullptr && count > 0 && count <= INT32_MAX / 4)
        Assign(reinterpret_cast<char const*>(units), count * 2);
}

// Starts out empty so that the assignment has a valid buffer to release.
CString::CString(CString const& other) : m_chars(EmptyChars())
{
    *this = other;
}

CString::~CString()
{
    Release();
}

CString& CString::operator=(CString const& other)
{
    // Covers self-assignment, where releasing first could free the very buffer about to be taken.
    if (m_chars == other.m_chars)
        return *this;
    Release();
    m_chars = other.m_chars;
    if (m_chars != EmptyChars())
        InterlockedIncrement(&GetHeader()->references);
    return *this;
}

CString& CString::operator=(char const* text)
{
    // The text may point into this object's own buffer, so it is copied before anything is
    // released.
    std::string const copy = text != nullptr ? std::string(text) : std::string();
    Assign(copy.data(), ClampedLength(copy.size()));
    return *this;
}

CString& CString::operator=(char character)
{
    Assign(&character, 1);
    return *this;
}

int CString::GetLength() const
{
    return m_chars == EmptyChars() ? 0 : GetHeader()->length;
}

char CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_chars[index] : '\0';
}

void CString::SetAt(int index, char character)
{
    if (index < 0 || index >= GetLength())
        return;
    // Other strings sharing the buffer must not see the change.
    MakeUnique();
    m_chars[index] = character;
}

CString& CString::operator+=(CString const& text)
{
    CString const keep(text);  // the same buffer may be appended to itself
    return *this += static_cast<char const*>(keep);
}

CString& CString::operator+=(char const* text)
{
    if (text == nullptr || *text == '\0')
        return *this;
    // Copied first, since Reallocate may free the buffer the text lies in. If memory runs out, the
    // string stays as it was.
    std::string const added(text);
    int const old = GetLength();
    int const length = old + ClampedLength(added.size());
    if (!Reallocate(length, old))
        return *this;
    std::memcpy(m_chars + old, added.data(), static_cast<std::size_t>(length - old));
    SetLength(length);
    return *this;
}

CString& CString::operator+=(char character)
{
    char const text[2] = {character, '\0'};
    // A zero character would look like an empty text to the other overload, so it is appended here
    // and counts towards the length.
    if (character == '\0') {
        int const old = GetLength();
        if (Reallocate(old + 1, old)) {
            m_chars[old] = '\0';
            SetLength(old + 1);
        }
        return *this;
    }
    return *this += text;
}

CString operator+(CString const& left, CString const& right)
{
    CString sum(left);
    sum += right;
    return sum;
}

CString operator+(CString const& left, char const* right)
{
    CString sum(left);
    sum += right;
    return sum;
}

CString operator+(char const* left, CString const& right)
{
    CString sum(left);
    sum += right;
    return sum;
}

CString operator+(CString const& left, char right)
{
    CString sum(left);
    sum += right;
    return sum;
}

CString operator+(char left, CString const& right)
{
    CString sum(left, 1);
    sum += right;
    return sum;
}

CString CString::Mid(int start, int count) const
{
    start = std::max(start, 0);
    count = std::max(count, 0);
    int const length = GetLength();
    if (start >= length)
        return CString();
    // Comparing with length - start avoids adding start and count, which could overflow. On a text
    // of 5, Mid(3, 10) gives the last 2 characters.
    return CString(m_chars + start, std::min(count, length - start));
}

CString CString::Mid(int start) const
{
    return Mid(start, GetLength());
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int CString::Find(char character, int start) const
{
    int const length = GetLength();
    for (int at = std::max(start, 0); at < length; ++at)
        if (m_chars[at] == character)
            return at;
    return -1;
}

// The search ends at the first zero byte, even if the stored length goes further.
int CString::Find(char const* text, int start) const
{
    int const length = GetLength();
    if (text == nullptr || start > length)
        return -1;
    char const* found = std::strstr(m_chars + std::max(start, 0), text);
    return found != nullptr ? static_cast<int>(found - m_chars) : -1;
}

int CString::ReverseFind(char character) const
{
    for (int at = GetLength() - 1; at >= 0; --at)
        if (m_chars[at] == character)
            return at;
    return -1;
}

int CString::FindOneOf(char const* set) const
{
    if (set == nullptr)
        return -1;
    std::size_t const at = std::strcspn(m_chars, set);
    // strcspn gives the text's length when nothing matches, which becomes -1 here.
    return at < static_cast<std::size_t>(GetLength()) ? static_cast<int>(at) : -1;
}

int CString::Compare(char const* text) const
{
    return std::strcmp(m_chars, text != nullptr ? text : "");
}

int CString::CompareNoCase(char const* text) const
{
    return strcasecmp(m_chars, text != nullptr ? text : "");
}

int CString::Collate(char const* text) const
{
    return std::strcoll(m_chars, text != nullptr ? text : "");
}

void CString::MakeLower()
{
    MakeUnique();
    // Changes only A to Z, whatever the locale.
    for (int at = 0; at < GetLength(); ++at)
        if (m_chars[at] >= 'A' && m_chars[at] <= 'Z')
            m_chars[at] = static_cast<char>(m_chars[at] - 'A' + 'a');
}

int CString::Insert(int index, char character)
{
    char const text[2] = {character, '\0'};
    return Insert(index, text);
}

// The index is clamped into the text, and the answer is the resulting length. A zero character
// from the other overload arrives as an empty text and inserts nothing.
int CString::Insert(int index, char const* text)
{
    int const old = GetLength();
    if (text == nullptr || *text == '\0')
        return old;
    std::string const inserted(text);
    index = std::clamp(index, 0, old);
    std::string whole(m_chars, static_cast<std::size_t>(old));
    whole.insert(static_cast<std::size_t>(index), inserted);
    Assign(whole.data(), ClampedLength(whole.size()));
    return GetLength();
}

// Answers the length from before the deletion. Deleting 2 at index 1 of "abcdef" moves 3
// characters down, leaves "adef" and answers 6.
int CString::Delete(int index, int count)
{
    int const old = GetLength();
    index = std::max(index, 0);
    if (index >= old || count <= 0)
        return old;
    count = std::min(count, old - index);
    MakeUnique();
    std::memmove(m_chars + index, m_chars + index + count, static_cast<std::size_t>(old - index - count));
    SetLength(old - count);
    return old;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (int at = 0; at < GetLength(); ++at) {
        if (m_chars[at] != from)
            continue;
        // Done only at a match, so a text without one goes on sharing its buffer.
        MakeUnique();
        m_chars[at] = to;
        ++count;
    }
    return count;
}

int CString::Replace(char const* from, char const* to)
{
    // An empty search text would match at the same place forever.
    if (from == nullptr || *from == '\0')
        return 0;
    std::string const old(m_chars, static_cast<std::size_t>(GetLength()));
    std::string const needle(from);
    std::string const replacement(to != nullptr ? to : "");
    std::string result;
    int count = 0;
    std::size_t at = 0;
    // The search goes on in the old text behind each match, so replacements are not searched
    // again: "a" to "aa" in "aaa" gives six letters and a count of 3.
    for (std::size_t found = old.find(needle); found != std::string::npos; found = old.find(needle, at)) {
        result.append(old, at, found - at).append(replacement);
        at = found + needle.size();
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(old, at, std::string::npos);
    Assign(result.data(), ClampedLength(result.size()));
    return count;
}

void CString::Empty()
{
    Release();
}

// Gives a private buffer with room for at least length characters and a terminator, or null if
// memory runs out. After writing to it the caller needs ReleaseBuffer, as the stored length is not
// updated by itself.
char* CString::GetBuffer(int length)
{
    int const old = GetLength();
    int const wanted = std::max(length, old);
    if (IsShared() || m_chars == EmptyChars() || GetHeader()->allocated < wanted) {
        if (!Reallocate(wanted, old))
            return nullptr;
    }
    return m_chars;
}

void CString::ReleaseBuffer(int length)
{
    if (m_chars == EmptyChars())
        return;
    int const allocated = GetHeader()->allocated;
    // An unusable length is replaced by the distance to the first zero byte, searched no further
    // than the capacity.
    if (length == -1 || length > allocated || length < 0)
        length = static_cast<int>(strnlen(m_chars, static_cast<std::size_t>(allocated)));
    SetLength(length);
}

void CString::Format(char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The result is complete before Assign touches the buffer, so an argument may be this string's
    // own text.
    std::string const text = CClassicLocale::VFormat(format, arguments);
    va_end(arguments);
    Assign(text.data(), ClampedLength(text.size()));
}

// Loads nothing and leaves the text unchanged.
int CString::LoadString(unsigned int)
{
    return 0;
}

void CString::Assign(char const* text, int length)
{
    if (length <= 0) {
        Release();
        return;
    }
    std::string const copy(text, static_cast<std::size_t>(length));  // text may lie in this buffer
    if (!Reallocate(length, 0))
        return;
    std::memcpy(m_chars, copy.data(), copy.size());
    SetLength(length);
}

// Makes the buffer private with room for length characters, keeping the first `keep` of them. The
// caller then writes and calls SetLength. On failure nothing has changed.
bool CString::Reallocate(int length, int keep)
{
    // A private buffer that is large enough is reused, and its stored length stays until
    // SetLength.
    if (m_chars != EmptyChars() && !IsShared() && GetHeader()->allocated >= length && keep <= length)
        return true;
    void* block = ::operator new(sizeof(Header) + static_cast<std::size_t>(length) + 1, std::nothrow);
    if (block == nullptr)
        return false;
    auto* header = new (block) Header{1, 0, length};
    keep = std::min({keep, GetLength(), length});
    // Copied before Release, which may free the old block.
    std::memcpy(header->Chars(), m_chars, static_cast<std::size_t>(keep));
    header->Chars()[keep] = '\0';
    header->length = keep;
    Release();
    m_chars = header->Chars();
    return true;
}

void CString::MakeUnique()
{
    if (IsShared())
        Reallocate(GetLength(), GetLength());
}

// The length must not exceed the capacity, as the terminator is written behind it.
void CString::SetLength(int length)
{
    if (m_chars == EmptyChars())
        return;
    GetHeader()->length = length;
    m_chars[length] = '\0';
}

void CString::Release()
{
    if (m_chars == EmptyChars())
        return;
    Header* header = GetHeader();
    // Reset before the count drops, so the object is already a valid empty text and a second
    // Release does nothing. The last holder frees the block.
    m_chars = EmptyChars();
    if (InterlockedDecrement(&header->references) <= 0) {
        header->~Header();
        ::operator delete(header);
    }
}
