#pragma once
// The framework's reference-counted wide string. Copies share one buffer until
// one of them is written to (copy on write); every empty string shares one
// static buffer. Not thread-safe: strings belong to one thread at a time.
//
// Wide text holds UTF-16 code units; narrow text is UTF-8. Indexes and lengths
// are in code units; negative positions count as 0 and lengths are clipped to
// the text.

#include "QKTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

// Header in front of the characters of every buffer.
struct cdstringData {
    QKLong nRefs;        // -1: the shared empty buffer or a locked one
    QKLong nDataLength;  // characters, without the terminator
    QKLong nAllocLength; // capacity, without the terminator
    QKLong nReserved;

    wchar_t* data() { return reinterpret_cast<wchar_t*>(this + 1); }
};

extern const wchar_t* const afxPchNil;
const wchar_t* AfxGetEmptyString();

class cdstring {
public:
    cdstring();
    cdstring(const cdstring& other);
    cdstring(cdstring&& other) noexcept;
    cdstring(const wchar_t* text);
    cdstring(const wchar_t* text, int length);
    cdstring(const char* text);
    cdstring(const char* text, int length);
    cdstring(wchar_t character, int repeat = 1);
    explicit cdstring(std::wstring_view text);
    ~cdstring();

    cdstring& operator=(const cdstring& other);
    cdstring& operator=(cdstring&& other) noexcept;
    cdstring& operator=(const wchar_t* text);
    cdstring& operator=(const char* text);
    cdstring& operator=(wchar_t character);

    int GetLength() const { return GetData()->nDataLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    operator const wchar_t*() const { return m_pchData; }
    std::wstring_view view() const { return {m_pchData, static_cast<std::size_t>(GetLength())}; }
    wchar_t GetAt(int index) const { return m_pchData[index]; }
    wchar_t operator[](int index) const { return m_pchData[index]; }
    void SetAt(int index, wchar_t character);

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    cdstring& operator+=(const cdstring& text);
    cdstring& operator+=(const wchar_t* text);
    cdstring& operator+=(wchar_t character);
    // Appends, doubling the capacity whenever the text outgrows it.
    void Concat(int length, const wchar_t* text);

    friend cdstring operator+(const cdstring& a, const cdstring& b);
    friend cdstring operator+(const cdstring& a, const wchar_t* b);
    friend cdstring operator+(const wchar_t* a, const cdstring& b);
    friend cdstring operator+(const cdstring& a, wchar_t b);
    friend cdstring operator+(wchar_t a, const cdstring& b);

    cdstring Mid(int first, int count) const;
    cdstring Mid(int first) const;
    cdstring Left(int count) const;
    cdstring Right(int count) const;
    cdstring SpanIncluding(const wchar_t* set) const;
    cdstring SpanExcluding(const wchar_t* set) const;

    int Find(wchar_t character) const;
    int Find(wchar_t character, int start) const;
    int Find(const wchar_t* text) const;
    int Find(const wchar_t* text, int start) const;
    int ReverseFind(wchar_t character) const;
    int FindOneOf(const wchar_t* set) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimLeft(wchar_t character);
    void TrimLeft(const wchar_t* set);
    void TrimRight();
    void TrimRight(wchar_t character);
    void TrimRight(const wchar_t* set);
    int Remove(wchar_t character);
    int Replace(wchar_t oldCharacter, wchar_t newCharacter);
    // Every occurrence, left to right, non-overlapping; returns the count.
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    // The first occurrence only; returns its index or -1.
    int Replace(const cdstring& oldText, const cdstring& newText);
    int Insert(int index, wchar_t character);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);
    // Line ends to carriage returns (CR LF and LF become CR), and back to LF.
    void SN2SR();
    void SR2SN();

    wchar_t* GetBuffer(int minimumLength);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int length = -1);
    wchar_t* LockBuffer();
    void UnlockBuffer();
    void FreeExtra();
    void VerifyLen();

    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list arguments);
    // There is no string table: the result is always empty.
    void Format(int formatId, ...);

    // The localised text for a key; without translations the key itself.
    bool LoadString(const wchar_t* key);
    // Numbered strings are not supported: always false.
    bool LoadString(int id);

private:
    cdstringData* GetData() const { return reinterpret_cast<cdstringData*>(m_pchData) - 1; }
    bool IsNil() const { return m_pchData == afxPchNil; }
    void Init() { m_pchData = const_cast<wchar_t*>(afxPchNil); }
    void AllocBuffer(int length);
    void Release();
    void AssignCopy(int length, const wchar_t* text);
    void CopyBeforeWrite();
    void AllocBeforeWrite(int length);
    void ConcatInPlace(int length, const wchar_t* text);

    static cdstring Concatenated(std::wstring_view a, std::wstring_view b);

    wchar_t* m_pchData;
};

bool operator==(const cdstring& a, const cdstring& b);
bool operator==(const cdstring& a, const wchar_t* b);
