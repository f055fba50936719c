#pragma once
// The 8-bit text of the older document model. Texts share one buffer
// until one of them changes (copy before write); every empty text shares
// one static buffer. Lengths and positions count bytes; the bytes are
// kept as the document wrote them (MacRoman in old documents), converted
// only where a text leaves the loader.
//
// Positions outside the text are answered, not trusted: GetAt gives 0 and
// SetAt changes nothing there.

#include <compare>
#include <cstddef>

class CString {
public:
    CString();
    // Null, or a value of 0xFFFF or less (a resource number), is empty.
    CString(char const* text);
    CString(char const* text, int length);
    CString(char character, int count);
    // The 2n bytes of n 16-bit units as they are.
    CString(unsigned short const* units, int count);
    CString(CString const& other);
    ~CString();

    CString& operator=(CString const& other);
    CString& operator=(char const* text);
    CString& operator=(char character);

    int GetLength() const;
    bool IsEmpty() const { return GetLength() == 0; }
    operator char const*() const { return m_chars; }
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char character);

    CString& operator+=(CString const& text);
    CString& operator+=(char const* text);
    CString& operator+=(char character);
    friend CString operator+(CString const& left, CString const& right);
    friend CString operator+(CString const& left, char const* right);
    friend CString operator+(char const* left, CString const& right);
    friend CString operator+(CString const& left, char right);
    friend CString operator+(char left, CString const& right);

    // Negative starts and counts count as 0; a start past the end gives the
    // empty text; the count is cut to what remains.
    CString Mid(int start, int count) const;
    CString Mid(int start) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Find(char character, int start = 0) const;
    // -1 when not found or when start lies beyond the text.
    int Find(char const* text, int start = 0) const;
    int ReverseFind(char character) const;
    int FindOneOf(char const* set) const;

    int Compare(char const* text) const;
    int CompareNoCase(char const* text) const;
    int Collate(char const* text) const;
    friend bool operator==(CString const& left, CString const& right) { return left.Compare(right) == 0; }
    friend bool operator==(CString const& left, char const* right) { return left.Compare(right) == 0; }
    friend std::strong_ordering operator<=>(CString const& left, CString const& right)
    {
        return left.Compare(right) <=> 0;
    }
    friend std::strong_ordering operator<=>(CString const& left, char const* right)
    {
        return left.Compare(right) <=> 0;
    }

    // A to Z only; other bytes stay.
    void MakeLower();
    // Inserts at index cut to 0..length; the new length.
    int Insert(int index, char character);
    int Insert(int index, char const* text);
    // The length before the removal.
    int Delete(int index, int count = 1);
    int Replace(char from, char to);
    // Left to right without overlap; a null or empty `from` replaces
    // nothing, a null `to` removes.
    int Replace(char const* from, char const* to);
    void Empty();

    // A private buffer of at least `length` bytes holding the text, to be
    // written directly and ended with ReleaseBuffer; null without memory.
    char* GetBuffer(int length);
    // The length becomes `length`, or the buffer's strlen for -1 or a
    // length beyond the buffer.
    void ReleaseBuffer(int length = -1);

    // printf formatting in the "C" locale.
    void Format(char const* format, ...) __attribute__((format(printf, 2, 3)));
    // There are no text resources: 0, the text unchanged.
    int LoadString(unsigned int id);

private:
    struct Header;

    Header* GetHeader() const;
    bool IsShared() const;
    void Assign(char const* text, int length);
    // A buffer of its own for `length` bytes (no spare room), the text's
    // first `keep` bytes copied into it.
    bool Reallocate(int length, int keep);
    void MakeUnique();
    void SetLength(int length);
    void Release();

    char* m_chars;
};
