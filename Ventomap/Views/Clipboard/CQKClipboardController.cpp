/*
 * Puts text, RTF, pictures and raw program formats on the pasteboard and reads them back. Puts
 * need an Open first: each goes through Put, which adds the new items to m_written and writes the
 * whole set again. Reads need no Open; they ask the registry for a format's type names and take
 * the first one the pasteboard offers. m_sizedAt links GetDataSize to a later GetData or
 * GetUnicodeString, so that a size measured on one clipboard content is not used on another.
 */
#include "CQKClipboardController.h"

#include <algorithm>
#include <cstring>

#include "ClipboardFormats.h"
#include "CQKClpBrdFormatManager.h"
#include "KQClipartOrigin.h"
#include "GYBMContext.h"
#include "GYPngCodec.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace clipboard_controller {

// Owns the one controller the process shares; null until one is installed.
std::unique_ptr<IQKClipboardController>& Installed()
{
    static std::unique_ptr<IQKClipboardController> controller;
    return controller;
}

// Our RTF is 7-bit; anything else in a wide RTF text goes as UTF-8.
std::string RtfBytes(std::wstring_view rtf)
{
    return platform::text::WideToUtf8(rtf);
}

// Text from another program may not be UTF-8: what is not becomes U+FFFD
// rather than failing the paste.
std::wstring TextFromBytes(std::string const& bytes)
{
    if (auto wide = platform::text::Utf8ToWide(bytes))
        return *wide;
    std::wstring text;
    // The whole text is decoded again byte by byte, so valid sequences are lost too: the bytes 41
    // C3 A9 FF give A and three U+FFFD.
    for (unsigned char c : bytes)
        text.push_back(c < 0x80 ? static_cast<wchar_t>(c) : L'\uFFFD');
    return text;
}

// A built-in format's first type, the one written.
std::string WrittenType(CQKClpBrdFormatManager const& registry, std::wstring_view format)
{
    std::vector<std::string> const types = registry.GetFormatName(registry.FindFormat(format));
    return types.empty() ? std::string() : types.front();
}

}  // namespace clipboard_controller

IQKClipboardController* IQKClipboardController::GetClipboardController()
{
    return clipboard_controller::Installed().get();
}

// The earlier controller is destroyed here, so pointers got from GetClipboardController before
// this call must not be used again.
void IQKClipboardController::InstallClipboardController(std::unique_ptr<IQKClipboardController> controller)
{
    clipboard_controller::Installed() = std::move(controller);
}

CQKClipboardController::CQKClipboardController(IQKPasteboard& pasteboard)
    : CQKClipboardController(pasteboard, CQKClpBrdFormatManager::GetInstance())
{
}

CQKClipboardController::CQKClipboardController(IQKPasteboard& pasteboard, CQKClpBrdFormatManager const& registry)
    : m_pasteboard(pasteboard), m_registry(registry)
{
}

bool CQKClipboardController::IsFormatAvailable(unsigned format)
{
    // 0 stands for no match, so format 0 is never available.
    return GetPriorityFormat(&format, 1) != 0;
}

unsigned CQKClipboardController::GetPriorityFormat(unsigned const* formats, unsigned count)
{
    if (formats == nullptr || count == 0)
        return 0;
    // The caller's order decides, not the pasteboard's: with {7, 5} and both on offer the result
    // is 7.
    std::vector<std::string> const offered = m_pasteboard.Types();
    for (unsigned i = 0; i < count; ++i)
        for (std::string const& type : m_registry.GetFormatName(formats[i]))
            if (std::find(offered.begin(), offered.end(), type) != offered.end())
                return formats[i];
    return 0;
}

unsigned CQKClipboardController::CountClipboardFormats()
{
    return static_cast<unsigned>(m_pasteboard.Types().size());
}

bool CQKClipboardController::Open(OpenMode mode)
{
    m_open = true;
    m_clipartPut = false;
    // Only a write open empties the clipboard first; if that fails, false is returned though
    // m_open stays set.
    return mode != kOpenWrite || Empty();
}

// Reports copied clipart only now, because every further put writes the pasteboard again and could
// change the count.
bool CQKClipboardController::Close()
{
    m_open = false;
    // What is on the clipboard now names this process's clipart.
    if (m_clipartPut)
        KQClipartOrigin::Copied(GetChangeCount());
    m_clipartPut = false;
    return true;
}

bool CQKClipboardController::Empty()
{
    m_written.clear();
    return m_pasteboard.Write({});
}

std::int64_t CQKClipboardController::GetChangeCount() const
{
    return m_pasteboard.ChangeCount();
}

std::optional<std::string> CQKClipboardController::OfferedType(unsigned format) const
{
    std::vector<std::string> const offered = m_pasteboard.Types();
    for (std::string const& type : m_registry.GetFormatName(format))
        if (std::find(offered.begin(), offered.end(), type) != offered.end())
            return type;
    return std::nullopt;
}

std::optional<std::string> CQKClipboardController::ReadFormat(unsigned format)
{
    std::optional<std::string> const type = OfferedType(format);
    return type ? m_pasteboard.Read(*type) : std::nullopt;
}

unsigned long CQKClipboardController::GetDataSize(unsigned format)
{
    // Taken before the read, so a change during it leaves an old count and makes the later read
    // fail instead of using this size.
    std::int64_t const changes = m_pasteboard.ChangeCount();
    std::optional<std::string> const data = ReadFormat(format);
    if (!data || data->empty())
        return 0;
    m_sizedAt[format] = changes;
    unsigned long const bytes = static_cast<unsigned long>(data->size());
    return m_registry.IsUnicodeString(format) ? bytes * 4 : bytes;
}

std::optional<std::string> CQKClipboardController::ReadSized(unsigned format, unsigned long size)
{
    // Refuses when the clipboard changed after GetDataSize for this format; a format never sized
    // is read unchecked. Data longer than size fails below rather than being cut.
    auto const sized = m_sizedAt.find(format);
    if (sized != m_sizedAt.end() && sized->second != m_pasteboard.ChangeCount())
        return std::nullopt;
    std::optional<std::string> data = ReadFormat(format);
    if (!data || data->size() > size)
        return std::nullopt;
    return data;
}

// Copies the pasteboard's bytes as they are, with no terminator and no count of what was copied. A
// Unicode string arrives here as UTF-8, not as wchar_t.
bool CQKClipboardController::GetData(unsigned format, void* buffer, unsigned long size)
{
    if (buffer == nullptr || size == 0 || format == 0)
        return false;
    std::optional<std::string> const data = ReadSized(format, size);
    if (!data)
        return false;
    std::memcpy(buffer, data->data(), data->size());
    return true;
}

bool CQKClipboardController::Put(std::vector<SQKPasteboardItem> items)
{
    if (!m_open)
        return false;
    std::vector<SQKPasteboardItem> written = m_written;
    for (auto& item : items) {
        // An item of the same type is replaced, so a type occurs once in the set. After
        // PutRichText, a PutUnicodeString swaps the plain text and keeps the RTF.
        std::erase_if(written, [&](SQKPasteboardItem const& w) { return w.first == item.first; });
        written.push_back(std::move(item));
    }
    if (!m_pasteboard.Write(written))
        return false;
    // Kept only after the write succeeded, so after a failed put the next one still builds on the
    // last set written.
    m_written = std::move(written);
    return true;
}

bool CQKClipboardController::PutData(unsigned format, void const* data, unsigned long size)
{
    // Raw bytes are refused for built-in formats; text, RTF and pictures go through their own put
    // methods, which convert them.
    if (!m_open || format == 0 || data == nullptr || size == 0 || m_registry.IsBuiltIn(format))
        return false;
    std::vector<std::string> const types = m_registry.GetFormatName(format);
    if (types.empty())
        return false;
    bool const put = Put({{types.front(), std::string(static_cast<char const*>(data), size)}});
    if (put && format == cbdf_id_CBF_KQ_CLIPART)
        m_clipartPut = true;
    return put;
}

bool CQKClipboardController::PutUnicodeString(wchar_t const* text)
{
    if (!m_open || text == nullptr || *text == 0)
        return false;
    std::string const utf8 = platform::text::WideToUtf8(text);
    return Put({{clipboard_controller::WrittenType(m_registry, kQKUnicodeStringFormat), utf8}});
}

bool CQKClipboardController::CopyWide(std::optional<std::wstring> const& text, unsigned format, wchar_t* buffer,
                                      unsigned long capacity)
{
    // Capacity counts wchar_t with the terminator: abc needs 4, and 3 fails without touching the
    // buffer.
    if (buffer == nullptr || !text || text->size() + 1 > capacity)
        return false;
    // Checked after the caller has read the text, so a change before or during that read is caught
    // as well.
    auto const sized = m_sizedAt.find(format);
    if (sized != m_sizedAt.end() && sized->second != m_pasteboard.ChangeCount())
        return false;
    std::copy(text->begin(), text->end(), buffer);
    buffer[text->size()] = 0;
    return true;
}

std::optional<std::wstring> CQKClipboardController::GetText()
{
    std::optional<std::string> const bytes = ReadFormat(m_registry.FindFormat(kQKUnicodeStringFormat));
    if (!bytes)
        return std::nullopt;
    return clipboard_controller::TextFromBytes(*bytes);
}

bool CQKClipboardController::GetUnicodeString(wchar_t* buffer, unsigned long capacity)
{
    return CopyWide(GetText(), m_registry.FindFormat(kQKUnicodeStringFormat), buffer, capacity);
}

// Both forms go in one Put, so the pasteboard is written once and programs that cannot read RTF
// can take the plain text.
bool CQKClipboardController::PutRichText(std::string const& rtf, std::wstring const& plain)
{
    if (!m_open || rtf.empty())
        return false;
    std::string const utf8 = platform::text::WideToUtf8(plain);
    std::vector<SQKPasteboardItem> items{{clipboard_controller::WrittenType(m_registry, kQKRtfTextFormat), rtf}};
    if (!utf8.empty())
        items.emplace_back(clipboard_controller::WrittenType(m_registry, kQKUnicodeStringFormat), utf8);
    return Put(std::move(items));
}

bool CQKClipboardController::PutRTFText(wchar_t const* text)
{
    if (!m_open || text == nullptr || *text == 0)
        return false;
    // Text that is already RTF is kept as it is; other text is wrapped in RTF. The plain form is
    // then read back from the RTF, so markup in the input does not end up in it.
    std::u16string const units = platform::text::WideToUtf16(text);
    std::u16string const rtf = platform::rtf::RtfReader::IsRtf(units)
                                   ? units
                                   : platform::rtf::RtfWriter::Write(platform::text::AttributedText(
                                         platform::text::PlatformString(units)));
    std::wstring const plain = platform::text::Utf16ToWide(platform::rtf::RtfReader::PlainText(rtf));
    return PutRichText(clipboard_controller::RtfBytes(platform::text::Utf16ToWide(rtf)), plain);
}

std::optional<std::string> CQKClipboardController::GetRichText()
{
    return ReadFormat(m_registry.FindFormat(kQKRtfTextFormat));
}

bool CQKClipboardController::GetRTFText(wchar_t* buffer, unsigned long capacity)
{
    std::optional<std::string> const rtf = GetRichText();
    if (!rtf)
        return false;
    return CopyWide(clipboard_controller::TextFromBytes(*rtf), 0, buffer, capacity);
}

bool CQKClipboardController::PutBitmap(GYBMContext const& bitmap)
{
    if (!m_open || !bitmap.IsValid())
        return false;
    std::optional<std::string> const png =
        GYPngCodec::Encode(bitmap.GetImagePixels(), bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetBytesPerRow());
    if (!png)
        return false;
    return Put({{clipboard_controller::WrittenType(m_registry, kQKImageFormat), *png}});
}

// On success the caller owns the bitmap; on failure *result is left as it was.
bool CQKClipboardController::GetBitmap(GYBMContext** result)
{
    if (result == nullptr)
        return false;
    std::optional<std::string> const png = ReadFormat(m_registry.FindFormat(kQKImageFormat));
    if (!png)
        return false;
    // Decode refuses pictures beyond the decoded-picture limits before
    // allocating their pixels.
    GYSurfacePtr surface = GYPngCodec::Decode(reinterpret_cast<unsigned char const*>(png->data()), png->size());
    if (!surface)
        return false;
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Adopt(std::move(surface)))
        return false;
    *result = bitmap.release();
    return true;
}
