/*
 * Feeds XML to a push parser chunk by chunk and turns its events into calls on the schema's
 * delegates. Parse drives a run: it resets the state, feeds the parser and records parser trouble
 * as an error. The element and text events pass through Guarded into StartElement, AppendText and
 * EndElement, which share m_history, the stack of open registered elements, and a skip mark that
 * is an index into it. The first error code is kept and ends both the chunk loop and the handling
 * of later events. SetSchema has to be called before a read.
 */
#include "CXmlTagReader.h"

#include "CNewParamCell.h"
#include "CTagDelegate.h"
#include "CTagItem.h"
#include "CTagTable.h"

#include "CXMLParserInterface.h"
#include "FileSystemPath.h"
#include "Utf16Text.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Control characters cannot stand in XML 1.0, so writers carry them as the
// private-use characters U+E000 to U+E01F; U+E00E stands for a line break.
void RestoreControls(std::wstring& text)
{
    for (wchar_t& c : text) {
        // The line break test below works on the masked value: U+E009 & 0x1F gives 9, a tab, while
        // U+E00E gives 0x0E and then becomes a line break.
        if (c >= 0xE000 && c <= 0xE01F)
            c = static_cast<wchar_t>(c & 0x1F);
        if (c == 0x0E)
            c = L'\n';
    }
}

std::wstring Wide(std::string_view utf8)
{
    // Text that cannot be converted gives an empty string, not an error.
    std::optional<std::wstring> wide = platform::text::Utf8ToWide(utf8);
    return wide ? std::move(*wide) : std::wstring();
}

// Closes the file when the read is over.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

CXmlTagReader::~CXmlTagReader() = default;

void CXmlTagReader::SetSchema(CTagTable* schema, char const* root)
{
    m_schema = schema;
    m_root = root != nullptr ? root : "";
}

void CXmlTagReader::Reset()
{
    m_history.clear();
    ClearSkippedTag();
    m_sawRoot = false;
    m_error = CNewXmlArch::errNone;
    m_errors.clear();
    m_warnings.clear();
}

void CXmlTagReader::Fail(ErrCode code, std::wstring const& text)
{
    // The first code stays, as it names the cause, while the messages of later failures are still
    // appended.
    if (m_error == CNewXmlArch::errNone)
        m_error = code > CNewXmlArch::errUnknown ? CNewXmlArch::errUnknown : code;
    m_errors += L"Error: " + (text.empty() ? std::wstring(CNewXmlArch::ErrorText(code)) : text) + L"\r\n";
    // m_parser is set only while Parse is feeding chunks; a failure before or after that has
    // nothing to stop.
    if (m_parser != nullptr)
        m_parser->Stop();
}

template <typename ReadChunk>
CXmlTagReader::ErrCode CXmlTagReader::Parse(ReadChunk readChunk)
{
    Reset();
    if (m_schema == nullptr) {
        Fail(CNewXmlArch::errInitialization, {});
        return m_error;
    }
    std::unique_ptr<char[]> buffer(new char[kChunkSize]);
    std::size_t count = readChunk(buffer.get());
    // Empty input leaves before a parser exists, because finishing a parser that received nothing
    // would count as malformed XML.
    if (count == 0)
        return m_error;
    CXMLParserInterfacePTR binding;
    CSAXInterface::Initialize();
    std::unique_ptr<CXMLPushParser> parser = binding->CreatePushParserCtxt(this, nullptr, 0);
    if (!parser) {
        Fail(CNewXmlArch::errLoadLibrary, {});
        return m_error;
    }
    m_parser = parser.get();
    bool good = true;
    while (good && count > 0 && m_error == CNewXmlArch::errNone) {
        good = parser->ParseChunk(buffer.get(), static_cast<int>(count), false);
        count = readChunk(buffer.get());
    }
    // The empty final chunk tells the parser that the input is over; without it, elements still
    // open at the end would go unnoticed.
    if (good && m_error == CNewXmlArch::errNone)
        good = parser->ParseChunk(nullptr, 0, true);
    // A handler's error also stops the parser, so the parse message is added only when no other
    // error explains the stop.
    if ((!good || HasParseError()) && m_error == CNewXmlArch::errNone) {
        std::string message = GetFirstParseError();
        std::wstring text = L"The file is not well-formed XML (line " + std::to_wstring(parser->Line()) + L")";
        if (!message.empty())
            text += L": " + Wide(message);
        Fail(CNewXmlArch::errParsing, text);
    }
    // The parser is destroyed on return, so the pointer is cleared first; this also makes LoadTag
    // return null from here on.
    m_parser = nullptr;
    m_history.clear();
    return m_error;
}

CXmlTagReader::ErrCode CXmlTagReader::Read(std::wstring const& path)
{
    const std::optional<std::string> name = platform::filesystem::ToFileSystem(path);
    std::unique_ptr<std::FILE, FileCloser> file(name ? std::fopen(name->c_str(), "rb") : nullptr);
    if (!file) {
        Reset();
        Fail(CNewXmlArch::errOpenFile, L"The file could not be opened: " + path);
        return m_error;
    }
    bool readFailed = false;
    // A failed read looks like the end of the input to Parse, so the flag remembers it for the
    // check afterwards. If the cut-off document already gave a parse error, that code is kept.
    const ErrCode result = Parse([&](char* buffer) {
        const std::size_t count = std::fread(buffer, 1, kChunkSize, file.get());
        readFailed = readFailed || std::ferror(file.get()) != 0;
        return count;
    });
    if (readFailed && result == CNewXmlArch::errNone)
        Fail(CNewXmlArch::errOpenFile, L"The file could not be read: " + path);
    return m_error;
}

CXmlTagReader::ErrCode CXmlTagReader::ReadBytes(std::string_view bytes)
{
    std::size_t position = 0;
    return Parse([&](char* buffer) {
        // The remainder shrinks to 0, which ends the loop in Parse: 100000 bytes arrive as 65536,
        // 34464 and 0.
        const std::size_t count = std::min(kChunkSize, bytes.size() - position);
        bytes.copy(buffer, count, position);
        position += count;
        return count;
    });
}

template <typename Event>
void CXmlTagReader::Guarded(Event event)
{
    // Events that still arrive after an error are dropped, so no handler works on a run that has
    // failed.
    if (m_error != CNewXmlArch::errNone)
        return;
    try {
        event();
    } catch (int code) {
        // A thrown int is taken as an error code. Zero or less would read as no error and let the
        // parse go on, so it becomes errUnknown; Fail caps values that are too high.
        Fail(static_cast<ErrCode>(code <= 0 ? CNewXmlArch::errUnknown : code), {});
    } catch (std::exception const& error) {
        Fail(CNewXmlArch::errUnknown, Wide(error.what()));
    } catch (...) {
        Fail(CNewXmlArch::errUnknown, {});
    }
}

void CXmlTagReader::OnStartDocument()
{
    ClearSkippedTag();
}

void CXmlTagReader::OnEndDocument()
{
    ClearSkippedTag();
}

void CXmlTagReader::OnStartElement(unsigned char const* name, unsigned char const* const* attributes)
{
    Guarded([&] { StartElement(reinterpret_cast<char const*>(name), attributes); });
}

void CXmlTagReader::OnEndElement(unsigned char const* name)
{
    Guarded([&] { EndElement(reinterpret_cast<char const*>(name)); });
}

void CXmlTagReader::OnCharacters(unsigned char const* chars, int length)
{
    Guarded([&] { AppendText(chars, length, false); });
}

void CXmlTagReader::OnCdataBlock(unsigned char const* chars, int length)
{
    Guarded([&] { AppendText(chars, length, true); });
}

void CXmlTagReader::StartElement(char const* name, unsigned char const* const* attributes)
{
    if (m_schema == nullptr || name == nullptr)
        return;
    CTagItem* item = m_schema->Find(name);
    if (item == nullptr)
        return;
    // Null means that no registered element is open, which is also the case inside an unregistered
    // outermost element.
    CTagItem* parent = m_history.empty() ? nullptr : m_history.back();
    // Pushed before the checks, even if the element is then skipped: SkipTag has to find it in the
    // history, and its end tag has to find an entry to pop.
    m_history.push_back(item);
    if (IsSkippedTag())
        return;
    const bool wrongRoot = parent == nullptr && !m_root.empty() && m_root != name;
    if (wrongRoot || !item->IsParent(parent)) {
        AddWarning(L"Misplaced tag " + Wide(name) + L" is ignored.");
        SkipTag(name);
        return;
    }
    if (parent == nullptr)
        m_sawRoot = true;
    // Direct children are enough, since deeper cells are cleared when their own parent starts.
    // This comes before SetData because an element registered under itself is among its own
    // children.
    for (CTagItem* child : item->GetChildren())
        child->ClearData();
    std::vector<std::wstring> pairs;
    // The array alternates names and values and ends with a null name, hence the step of 2.
    for (unsigned char const* const* a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        pairs.push_back(Wide(reinterpret_cast<char const*>(a[0])));
        pairs.push_back(a[1] != nullptr ? Wide(reinterpret_cast<char const*>(a[1])) : std::wstring());
    }
    // Set before the start handler runs, so that the handler can already load the attributes.
    item->SetData(CNewParamCell(CNewParamCell::kAll, {}, std::move(pairs)));
    if (CTagDelegateVoid* delegate = item->GetDelegate())
        delegate->OnStartElement(Wide(name).c_str());
}

void CXmlTagReader::EndElement(char const* name)
{
    if (m_schema == nullptr || m_history.empty() || name == nullptr)
        return;
    CTagItem* item = m_schema->Find(name);
    // An unregistered element was never pushed, so its end tag must not pop anything.
    if (item == nullptr || item != m_history.back())
        return;
    if (IsSkippedTag()) {
        // Tested before the pop, while the element is still in the history. With b skipped at
        // index 1 and another b open at index 2, the inner end tag finds 2 and the skip goes on;
        // the outer one finds 1 and ends it.
        if (IsSkippedTag(name))
            ClearSkippedTag();
        m_history.pop_back();
        return;
    }
    // Popped before the end handler, so GetLevel counts only the ancestors there; the element's
    // cell stays readable.
    m_history.pop_back();
    if (CTagDelegateVoid* delegate = item->GetDelegate())
        delegate->OnEndElement(Wide(name).c_str());
}

CNewParamCell* CXmlTagReader::CurrentCell() const
{
    if (IsSkippedTag() || m_history.empty())
        return nullptr;
    // Text inside an unregistered element goes to its nearest registered ancestor, which is the
    // top of the history.
    return m_history.back()->GetData();
}

void CXmlTagReader::AppendText(unsigned char const* chars, int length, bool cdata)
{
    if (chars == nullptr || length <= 0)
        return;
    CNewParamCell* cell = CurrentCell();
    if (cell == nullptr)
        return;
    std::wstring text = Wide(std::string_view(reinterpret_cast<char const*>(chars), static_cast<std::size_t>(length)));
    RestoreControls(text);
    // CDATA is character data like any other; the pieces of both kinds join
    // in their order, and the CDATA pieces are also kept on their own.
    if (cdata)
        cell->AppendCdata(text);
    cell->AppendText(text);
}

CNewParamCell const* CXmlTagReader::LoadTag(char const* name) const
{
    // Cells stay in the schema after a parse, so this check keeps old data from being handed out.
    if (m_parser == nullptr || m_schema == nullptr)
        return nullptr;
    CTagItem* item = m_schema->Find(name);
    return item != nullptr ? item->GetData() : nullptr;
}

void CXmlTagReader::UnloadTag(char const* name)
{
    if (m_schema == nullptr)
        return;
    CTagItem* item = m_schema->Find(name);
    if (item == nullptr)
        return;
    item->ClearData();
    // Has no effect when the element is not open; then only its data is dropped.
    SkipTag(name);
}

int CXmlTagReader::FindHistoryTag(char const* name) const
{
    if (name == nullptr || m_history.empty() || m_schema == nullptr)
        return -1;
    CTagItem* item = m_schema->Find(name);
    if (item == nullptr)
        return -1;
    // Runs from the top down, so the innermost of several open elements with one name is found.
    for (std::size_t i = m_history.size(); i-- > 0;)
        if (m_history[i] == item)
            return static_cast<int>(i);
    return -1;
}

bool CXmlTagReader::SkipTag(char const* name)
{
    const int index = FindHistoryTag(name);
    if (index < 0)
        return false;
    // A skip nearer the root already covers everything inside it, so only an outer element may
    // move the mark: with the mark at 3, index 1 replaces it and index 4 is refused.
    if (m_skippedIndex >= 0 && index >= m_skippedIndex)
        return false;
    m_skippedName = name;
    m_skippedIndex = index;
    return true;
}

bool CXmlTagReader::IsSkippedTag(char const* name) const
{
    if (m_skippedIndex < 0)
        return false;
    if (name == nullptr)
        return true;
    return FindHistoryTag(name) == m_skippedIndex && m_skippedName == name;
}

void CXmlTagReader::ClearSkippedTag()
{
    m_skippedName.clear();
    m_skippedIndex = -1;
}
