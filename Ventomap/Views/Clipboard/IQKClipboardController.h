#pragma once
// Writes and reads data of the registered clipboard formats: open for
// writing (which empties the clipboard), put, close; reading needs no
// opening. Every read is bounded by the size the caller gives and fails
// when the content changed since its size was asked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GYBMContext;

class IQKClipboardController {
public:
    enum OpenMode : int { kOpenWrite = 0, kOpenRead = 1 };

    virtual ~IQKClipboardController() = default;

    virtual bool IsFormatAvailable(unsigned format) = 0;
    // The first of the formats, in the caller's order of preference, that
    // is offered; 0 when none.
    virtual unsigned GetPriorityFormat(unsigned const* formats, unsigned count) = 0;
    virtual unsigned CountClipboardFormats() = 0;
    virtual bool Open(OpenMode mode) = 0;
    virtual bool Close() = 0;
    virtual bool Empty() = 0;
    virtual std::int64_t GetChangeCount() const = 0;
    // Bytes; for text four bytes per byte of its UTF-8 (room for it as wide
    // characters).
    virtual unsigned long GetDataSize(unsigned format) = 0;
    virtual bool GetData(unsigned format, void* buffer, unsigned long size) = 0;
    // Own formats only (not the three built-in ones); needs the open state.
    virtual bool PutData(unsigned format, void const* data, unsigned long size) = 0;
    virtual bool PutBitmap(GYBMContext const& bitmap) = 0;
    // The caller owns the bitmap.
    virtual bool GetBitmap(GYBMContext** result) = 0;
    // Rich text as the model holds it (RTF, or plain characters); the
    // capacity counts wide characters with the terminating zero.
    virtual bool GetRTFText(wchar_t* buffer, unsigned long capacity) = 0;
    virtual bool PutRTFText(wchar_t const* text) = 0;
    virtual bool GetUnicodeString(wchar_t* buffer, unsigned long capacity) = 0;
    virtual bool PutUnicodeString(wchar_t const* text) = 0;

    // For editors: RTF bytes of our codec with their plain characters, put
    // as rich text and as text together; read back as they came.
    virtual bool PutRichText(std::string const& rtf, std::wstring const& plain) = 0;
    virtual std::optional<std::string> GetRichText() = 0;
    virtual std::optional<std::wstring> GetText() = 0;

    // The process-wide controller over the desktop's clipboard, installed
    // by the window layer at start-up; null without one.
    static IQKClipboardController* GetClipboardController();
    static void InstallClipboardController(std::unique_ptr<IQKClipboardController> controller);
};
