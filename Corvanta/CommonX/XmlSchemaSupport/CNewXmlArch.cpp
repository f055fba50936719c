/*
 * Writes XML as UTF-8 through a buffer into a save object that replaces the target file only when
 * Close commits it. Open starts the save and puts the declaration; tag, attribute and content
 * calls then append to the pending bytes, which are handed on once they reach 65536 and again at
 * Close. The caller must begin, fill and end tags in order, since names are not matched. Line
 * start, nesting level and the attribute flag are shared by these calls and steer indentation and
 * escaping. Without an open save, the output calls write nothing.
 */
#include "CNewXmlArch.h"

#include "CBase64.h"
#include "CQKSafeFileSave.h"
#include "Utf16Text.h"
#include "XmlTextEncoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8'?>\n";
// Bytes gathered before they are handed to the temporary file.
constexpr std::size_t kFlushSize = 1 << 16;

// ErrorText uses the numeric error code as the index, so the order of the entries must follow the
// codes.
constexpr std::array<wchar_t const*, 14> kErrorTexts = {
    L"",
    L"The parser is terminated.",
    L"Can't create object.",
    L"Can't allocate memory block.",
    L"Can't load parser's library.",
    L"Initialization error.",
    L"Can't open file.",
    L"Can't process command.",
    L"Parsing error occures.",
    L"Type mismatch.",
    L"This file contains a duplicate of an element that can exist only once. Ventomap has ignored the duplicate "
    L"element.",
    L"This file contains an element that exists not on it's place. Ventomap has ignored the missplaced element.",
    L"Required attribute is missing",
    L"An unknown error occures.",
};

const std::string kTabs(CNewXmlArch::kMaxTabs, '\t');

// The view points into the caller's buffer, which must live until the text has been put. A 64-bit
// integer needs at most 20 characters.
template <typename Integer>
std::string_view IntegerText(std::array<char, 32>& buffer, Integer value)
{
    auto const result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

}  // namespace

CNewXmlArch::CNewXmlArch() = default;

CNewXmlArch::~CNewXmlArch()
{
    // An archive dropped without Close keeps the previous file.
    Abort();
}

wchar_t const* CNewXmlArch::ErrorText(ErrCode code)
{
    return kErrorTexts[std::min<std::size_t>(static_cast<std::size_t>(code), kErrorTexts.size() - 1)];
}

bool CNewXmlArch::Open(std::wstring const& path, StoreMode mode, bool createLog)
{
    // Opening again drops an unfinished save without committing it.
    Abort();
    m_fileName = path;
    m_mode = mode;
    m_writeFailed = false;
    m_lineStart = false;
    m_level = 0;
    // Any other mode leaves the save empty and so ends in errOpenFile below.
    if (mode == modeStoring) {
        auto save = std::make_unique<CQKSafeFileSave>(path);
        if (save->IsReady())
            m_save = std::move(save);
    }
    if (!m_save) {
        m_error = errOpenFile;
        return false;
    }
    Put(kDeclaration);
    // The empty name makes CreateLog fall back to the file name set above.
    if (createLog)
        CreateLog(std::wstring());
    return true;
}

// Flush has to precede Commit, or the last pending bytes would be missing. A failed write skips
// the commit. The save is released either way, so a second Close answers false.
bool CNewXmlArch::Close()
{
    if (!m_save)
        return false;
    Flush();
    bool const written = !m_writeFailed && m_save->Commit();
    m_save.reset();
    m_pending.clear();
    m_lineStart = false;
    m_level = 0;
    if (!written)
        AddError(L"The file could not be written: " + m_fileName);
    return written;
}

void CNewXmlArch::Abort()
{
    m_save.reset();
    m_pending.clear();
    m_lineStart = false;
    m_level = 0;
}

CNewXmlArch::ErrCode CNewXmlArch::AddError(ErrCode code)
{
    ErrCode const kept = code > errUnknown ? errUnknown : code;
    if (kept != errNone)
        AddError(std::wstring(ErrorText(kept)));
    // The text overload has just set errUnknown, so the specific code is stored after it. Passing
    // errNone adds no entry and only resets the code.
    m_error = kept;
    return kept;
}

CNewXmlArch::ErrCode CNewXmlArch::AddError(std::wstring const& text)
{
    AppendEntry(text);
    m_error = errUnknown;
    return m_error;
}

// The collected errors end in CR LF, while the log receives the same entry as UTF-8 with a plain
// line feed.
void CNewXmlArch::AppendEntry(std::wstring const& text)
{
    std::wstring const entry = L"Error: " + text;
    m_errors += entry + L"\r\n";
    if (m_log.IsBegun())
        m_log.Write(platform::text::WideToUtf8(entry) + "\n");
}

void CNewXmlArch::CreateLog(std::wstring const& name)
{
    m_log.Begin(name.empty() ? m_fileName : name);
}

void CNewXmlArch::CloseLog() { m_log.End(); }

void CNewXmlArch::Put(std::string_view bytes)
{
    if (!m_save)
        return;
    m_pending.append(bytes);
    if (m_pending.size() >= kFlushSize)
        Flush();
}

// Pending bytes are dropped even after a failed write, so the buffer does not grow. The failure
// flag stays set until the next Open and makes Close report false.
void CNewXmlArch::Flush()
{
    if (!m_save || m_pending.empty())
        return;
    if (!m_writeFailed && !m_save->Write(m_pending))
        m_writeFailed = true;
    m_pending.clear();
}

void CNewXmlArch::PutText(std::wstring_view text)
{
    if (!m_save)
        return;
    xml_text::AppendEscaped(m_pending, text, m_inAttribute ? xml_text::EPlace::Attribute : xml_text::EPlace::Content);
    if (m_pending.size() >= kFlushSize)
        Flush();
}

// Gives the indentation once per line: the first call after EndLn clears the flag, and later calls
// on that line get an empty view. At level 2 the first call yields two tabs and the next none, so
// text directly after a tag is not padded. Levels beyond kMaxTabs indent no further.
std::string_view CNewXmlArch::MakeTabs()
{
    if (!m_lineStart)
        return {};
    m_lineStart = false;
    return std::string_view(kTabs).substr(0, std::min(m_level, kMaxTabs));
}

CNewXmlArch& CNewXmlArch::operator<<(std::string_view text)
{
    Put(text);
    return *this;
}

void CNewXmlArch::EndLn()
{
    Put("\n");
    m_lineStart = true;
}

void CNewXmlArch::SaveTagBegin(std::string_view name)
{
    Put(MakeTabs());
    Put("<");
    Put(name);
    // Raised after the tabs are taken, so the tag sits at its parent's inner level and its
    // children one deeper.
    ++m_level;
}

void CNewXmlArch::SaveContextBegin() { Put(">"); }

void CNewXmlArch::SaveContextCdataBegin() { Put("><![CDATA["); }

void CNewXmlArch::SaveTagEnd(std::string_view name)
{
    // Lowered before the tabs are taken, so an end tag on its own line aligns with its start tag.
    // If the start tag was written at level 1, the level is 2 inside it and 1 again here. The
    // guard keeps a surplus end from going below zero.
    if (m_level > 0)
        --m_level;
    Put(MakeTabs());
    Put("</");
    Put(name);
    Put(">");
    EndLn();
}

void CNewXmlArch::SaveTagCdataEnd(std::string_view name)
{
    if (m_level > 0)
        --m_level;
    Put(MakeTabs());
    Put("]]></");
    Put(name);
    Put(">");
    EndLn();
}

void CNewXmlArch::SaveTagEnd()
{
    if (m_level > 0)
        --m_level;
    Put("/>");
    EndLn();
}

// Until EndAttribute clears the flag, text is escaped for an attribute value, so the two calls
// must be paired.
void CNewXmlArch::BeginAttribute(std::string_view name)
{
    Put(" ");
    Put(name);
    Put("='");
    m_inAttribute = true;
}

void CNewXmlArch::EndAttribute()
{
    m_inAttribute = false;
    Put("'");
}

void CNewXmlArch::SaveTagContext(bool value)
{
    Put(MakeTabs());
    Put(value ? "TRUE" : "FALSE");
}

void CNewXmlArch::SaveTagContext(char value)
{
    Put(MakeTabs());
    Put(std::string_view(&value, 1));
}

void CNewXmlArch::SaveTagContext(int value)
{
    std::array<char, 32> buffer;
    Put(MakeTabs());
    Put(IntegerText(buffer, value));
}

void CNewXmlArch::SaveTagContext(short value) { SaveTagContext(static_cast<int>(value)); }

void CNewXmlArch::SaveTagContext(long value)
{
    std::array<char, 32> buffer;
    Put(MakeTabs());
    Put(IntegerText(buffer, value));
}

void CNewXmlArch::SaveTagContext(float value) { SaveTagContext(static_cast<double>(value)); }

void CNewXmlArch::SaveTagContext(double value)
{
    // Six decimals as "%f" gives in the "C" locale; to_chars ignores the
    // user's locale.
    std::array<char, 400> buffer;
    // The longest finite double has 309 digits before the point; sign, point and six decimals
    // bring it to 317, within the buffer. 1.5 becomes 1.500000.
    auto const result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    Put(MakeTabs());
    if (result.ec == std::errc())
        Put(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

// The lowest byte comes first: 0xFF8000 gives RGB(0,128,255). Any unsigned long argument selects
// this overload, so a plain number must be passed as another type.
void CNewXmlArch::SaveTagContext(unsigned long colour)
{
    char text[48];
    int const length = std::snprintf(text, sizeof text, "RGB(%lu,%lu,%lu)", colour & 0xFF, (colour >> 8) & 0xFF,
                                     (colour >> 16) & 0xFF);
    Put(MakeTabs());
    Put(std::string_view(text, static_cast<std::size_t>(length)));
}

void CNewXmlArch::SaveTagContext(char const* utf8)
{
    Put(MakeTabs());
    // This appends to the pending bytes directly instead of through Put, so it must test for an
    // open save and check the flush limit itself.
    if (utf8 && m_save) {
        xml_text::AppendEscaped(m_pending, std::string_view(utf8),
                                m_inAttribute ? xml_text::EPlace::Attribute : xml_text::EPlace::Content);
        if (m_pending.size() >= kFlushSize)
            Flush();
    }
}

void CNewXmlArch::SaveTagContext(wchar_t const* text)
{
    Put(MakeTabs());
    if (text)
        PutText(text);
}

void CNewXmlArch::SaveTagContext(std::wstring const& text)
{
    Put(MakeTabs());
    PutText(text);
}

void CNewXmlArch::SaveTagContext(void const* bytes, std::size_t size)
{
    Put(MakeTabs());
    if (!bytes)
        return;
    auto const* data = static_cast<unsigned char const*>(bytes);
    // Base64 turns three bytes into four characters, so kBase64Piece has to be a multiple of
    // three; otherwise padding would land between the pieces.
    for (std::size_t offset = 0; offset < size; offset += kBase64Piece)
        Put(CBase64::EncodeToString({data + offset, std::min(kBase64Piece, size - offset)}));
}

void CNewXmlArch::SaveTagCdataContext(std::wstring_view text)
{
    Put(MakeTabs());
    if (!m_save)
        return;
    xml_text::AppendCdataContent(m_pending, text);
    if (m_pending.size() >= kFlushSize)
        Flush();
}

void CNewXmlArch::SaveTagAttribute(std::string_view name, void const* bytes, std::size_t size)
{
    // Null bytes leave the attribute out altogether, while a non-null pointer with size 0 still
    // writes an empty value.
    if (name.empty() || !bytes)
        return;
    BeginAttribute(name);
    SaveTagContext(bytes, size);
    EndAttribute();
}

// Unlike the attribute form, null bytes still produce the element, with nothing between its tags.
void CNewXmlArch::SaveTag(std::string_view name, void const* bytes, std::size_t size)
{
    if (name.empty())
        return;
    SaveTagBegin(name);
    SaveContextBegin();
    SaveTagContext(bytes, size);
    SaveTagEnd(name);
}

// The begin and end calls must be the CDATA pair, since the end call also closes the section that
// the begin call opened.
void CNewXmlArch::SaveCdataTag(std::string_view name, std::wstring_view text)
{
    SaveTagBegin(name);
    SaveContextCdataBegin();
    SaveTagCdataContext(text);
    SaveTagCdataEnd(name);
}
