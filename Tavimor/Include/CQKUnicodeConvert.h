#pragma once
// The framework's conversion set between wide text (UTF-16 units, one per
// wchar_t), UTF-8 and the system encoding (UTF-8 on Linux). Code pages are
// Core Foundation encoding numbers, passed on unchanged.
//
// Characters a target cannot hold become "?"; a source that is invalid in its
// encoding fails the whole conversion, never a partial result. Sizes follow
// CQKCFUnicodeConversion: the most written before the terminating NUL (for
// the wide results, 0 means the caller sized the buffer for the whole text).

#include "QKTypes.h"

class CQKUnicodeConvert {
public:
    // The Windows-shaped entry points; flags and the default character are
    // not used ("?" is the only default).
    static QKLong WideCharToMultiByte(QKULong codePage, QKULong flags, const wchar_t* text, QKLong length,
                                      char* buffer, QKLong size, const char* defaultChar, bool* usedDefault);
    static QKLong MultiByteToWideChar(QKULong codePage, QKULong flags, const char* bytes, QKLong length,
                                      wchar_t* buffer, QKLong size);

    // NUL-terminated texts between wide and the system encoding; 0 for null
    // arguments, else the characters converted.
    static QKLong _wcstombsz(char* buffer, const wchar_t* text, QKLong size);
    static QKLong _mbstowcsz(wchar_t* buffer, const char* bytes, QKLong size);

    // length characters (or bytes) into the buffer; the buffer, or null when
    // nothing was converted (an empty text, an invalid source, null
    // arguments). A failed conversion leaves the buffer empty.
    static char* _wcs2utf8(char* buffer, const wchar_t* text, QKLong length, QKLong size);
    static wchar_t* _utf82wcs(wchar_t* buffer, const char* bytes, QKLong length, QKLong size);
    static char* _mbs2utf8(char* buffer, const char* bytes, QKLong length, QKLong size);
    static char* _utf82mbs(char* buffer, const char* bytes, QKLong length, QKLong size);

    // New NUL-terminated arrays the caller frees with free(); null on
    // failure. A length of 0 takes the source up to its NUL. size (when
    // given) gets 0, then on success the elements of the result including
    // the terminator.
    static char* Convert_UTF8toMBCS(const char* text, QKULong length, QKULong* size);
    static char* Convert_MBCStoUTF8(const char* text, QKULong length, QKULong* size);
    static char* Convert_WIDEtoUTF8(const wchar_t* text, QKULong length, QKULong* size);
    static char* Convert_WIDEtoMBCS(const wchar_t* text, QKULong length, QKULong* size);
    static wchar_t* Convert_UTF8toWIDE(const char* text, QKULong length, QKULong* size);
    static wchar_t* Convert_MBCStoWIDE(const char* text, QKULong length, QKULong* size);

    // One character each way. _TChar2A's size is the buffer's whole capacity
    // (the NUL included; 0 below 2); _A2TChar's buffer holds two elements.
    static QKLong _TChar2A(wchar_t character, char* buffer, QKLong size, QKULong codePage);
    static QKLong _A2TChar(char byte, wchar_t* wideBuffer, QKULong codePage);

    static QKULong CharSetToCodePage(QKULong charSet);
    static QKULong CodePageToCharSet(QKULong codePage);
};
