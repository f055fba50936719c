#pragma once
// The clipboard controller over one pasteboard (the desktop's clipboard,
// a drag's data). What is put while open is gathered and offered together:
// each put replaces the pasteboard's content by everything put so far.
// Text is UTF-8, pictures PNG, rich text RTF of our codec with its plain
// characters beside it as text.

#include <map>

#include "IQKClipboardController.h"
#include "IQKPasteboard.h"

class CQKClpBrdFormatManager;

class CQKClipboardController : public IQKClipboardController {
public:
    explicit CQKClipboardController(IQKPasteboard& pasteboard);
    CQKClipboardController(IQKPasteboard& pasteboard, CQKClpBrdFormatManager const& registry);

    bool IsFormatAvailable(unsigned format) override;
    unsigned GetPriorityFormat(unsigned const* formats, unsigned count) override;
    unsigned CountClipboardFormats() override;
    bool Open(OpenMode mode) override;
    bool Close() override;
    bool Empty() override;
    std::int64_t GetChangeCount() const override;
    unsigned long GetDataSize(unsigned format) override;
    bool GetData(unsigned format, void* buffer, unsigned long size) override;
    bool PutData(unsigned format, void const* data, unsigned long size) override;
    bool PutBitmap(GYBMContext const& bitmap) override;
    bool GetBitmap(GYBMContext** result) override;
    bool GetRTFText(wchar_t* buffer, unsigned long capacity) override;
    bool PutRTFText(wchar_t const* text) override;
    bool GetUnicodeString(wchar_t* buffer, unsigned long capacity) override;
    bool PutUnicodeString(wchar_t const* text) override;
    bool PutRichText(std::string const& rtf, std::wstring const& plain) override;
    std::optional<std::string> GetRichText() override;
    std::optional<std::wstring> GetText() override;

private:
    // The first offered type of the format, and its bytes.
    std::optional<std::string> OfferedType(unsigned format) const;
    std::optional<std::string> ReadFormat(unsigned format);
    // The bytes when the content is the one whose size was asked (if one
    // was) and they fit.
    std::optional<std::string> ReadSized(unsigned format, unsigned long size);
    bool Put(std::vector<SQKPasteboardItem> items);
    bool CopyWide(std::optional<std::wstring> const& text, unsigned format, wchar_t* buffer,
                  unsigned long capacity);

    IQKPasteboard& m_pasteboard;
    CQKClpBrdFormatManager const& m_registry;
    bool m_open = false;
    // A clipart item was put since the clipboard was opened.
    bool m_clipartPut = false;
    std::vector<SQKPasteboardItem> m_written;
    // The change count at which each format's size was last asked.
    std::map<unsigned, std::int64_t> m_sizedAt;
};
