/*
 * Writes XML element by element to a stream, or from a node tree to a string or file, and parses
 * XML into a tree that a cursor walks. Writers end in Emit, which prefers m_buffer to m_output,
 * while m_tags holds the open elements. An element is opened with SaveTagBegin, given its
 * attributes, then its content after SaveContextBegin, and closed with SaveTagEnd. Parser events
 * build m_parsedRoot with the help of m_nodeStack, and OnEndDocument makes it m_root. Loading
 * moves m_cursor, a path of child indexes from the root.
 */
#include "CQKXMLArch.h"

#include "CBase64.h"
#include "CQKSafeFileSave.h"
#include "FileSystemPath.h"
#include "IQKFile.h"
#include "Utf16Text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8'?>";
const std::wstring kDefaultRootName = L"Root";

std::string Utf8(std::wstring_view text)
{
    return platform::text::WideToUtf8(text);
}

std::wstring Wide(const unsigned char* bytes, std::size_t length)
{
    if (bytes == nullptr)
        return {};
    // Text that cannot be converted becomes an empty string, so callers cannot tell it from empty
    // input.
    return platform::text::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes), length))
        .value_or(std::wstring());
}

std::wstring Wide(const unsigned char* bytes)
{
    return bytes != nullptr ? Wide(bytes, std::strlen(reinterpret_cast<const char*>(bytes))) : std::wstring();
}

// Characters that XML 1.0 cannot carry at all, not even as references: a
// file holding one would not parse again, so they are left out.
bool IsXmlCharacter(wchar_t c)
{
    if (c < 0x20)
        return c == L'\t' || c == L'\n' || c == L'\r';
    return c != 0xFFFE && c != 0xFFFF;
}

bool IsWhiteSpaceOnly(const std::wstring& text)
{
    // True for an empty string as well, which WriteNode relies on to pass over elements without
    // text.
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; });
}

template <typename T>
std::string Decimal(T value)
{
    // The longest 64-bit integers take 20 characters, sign included, so to_chars has room enough
    // and its error code is not looked at.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "%lg": six significant digits, exponent form below 1e-4 or from 1e6.
std::string General(double value)
{
    char buffer[32];
    // Further digits are lost: 3.14159265 becomes 3.14159 and 1234567 becomes 1.23457e+06.
    // to_chars ignores the locale, so the separator is a point everywhere.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace

// The cast gives the null pointer a type, so the base constructor that takes a stream is chosen.
CQKXMLArch::CQKXMLArch()
    : CQKArch(static_cast<IQKBaseFileStream*>(nullptr), smStore), m_root(std::make_unique<CQKXMLNode>(kDefaultRootName))
{
}

CQKXMLArch::CQKXMLArch(IQKBaseFileStream* file, EQKStoreMode mode)
    : CQKArch(file, mode), m_output(file), m_root(std::make_unique<CQKXMLNode>(kDefaultRootName))
{
    // Goes out ahead of any element, but only if the stream is already open at this moment.
    if (IsStoring())
        Emit(kDeclaration);
}

CQKXMLArch::~CQKXMLArch()
{
    // Elements left open are closed here, innermost first, so the stream has to outlive the
    // archive.
    if (IsStoring())
        while (!m_tags.empty())
            SaveTagEnd();
}

// ---------------------------------------------------------------- output

bool CQKXMLArch::HasOutput() const
{
    return m_buffer != nullptr || (m_output != nullptr && m_output->IsOpen());
}

void CQKXMLArch::Emit(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // The buffer takes precedence, which lets ToXMLString use the same writers as a stream without
    // anything reaching the file.
    if (m_buffer != nullptr)
        m_buffer->append(bytes);
    else if (m_output != nullptr && m_output->IsOpen()) {
        auto const size = static_cast<QKULong>(bytes.size());
        if (m_output->Write(bytes.data(), size, IQKBaseFile::dtBytes) < size)
            SetError(EQKArchError::WriteFailed);
    }
}

void CQKXMLArch::EmitEscaped(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // Going byte by byte is correct for UTF-8: the bytes of a multi-byte character are all above
    // 0x7F and match none of the cases.
    for (char c : utf8) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\t':
        case '\n':
        case '\r':
            // An XML parser turns a raw tab or line break in an attribute value into a space,
            // while a numeric reference keeps it. A tab is then written as reference number 9.
            if (m_inAttributeValue && m_attributeBreaksAsReferences)
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
            else
                out += c;
            break;
        default: out += c; break;
        }
    }
    Emit(out);
}

void CQKXMLArch::EmitText(std::wstring_view text)
{
    if (std::all_of(text.begin(), text.end(), IsXmlCharacter)) {
        EmitEscaped(Utf8(text));
        return;
    }
    std::wstring kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), IsXmlCharacter);
    EmitEscaped(Utf8(kept));
}

void CQKXMLArch::WriteTabs(std::size_t count)
{
    static const std::string tabs(kMaxIndent, '\t');
    // Indentation stops growing at kMaxIndent; deeper elements line up at that depth.
    Emit(std::string_view(tabs).substr(0, std::min(count, kMaxIndent)));
}

IQKBaseFileStream& CQKXMLArch::operator<<(const char* value)
{
    // The bytes go out raw, without escaping, so the caller has to pass well-formed XML.
    if (value != nullptr)
        Emit(value);
    return *this;
}

// ---------------------------------------------------------------- element writer

void CQKXMLArch::SaveTagBegin(const std::wstring& name)
{
    // Nothing is pushed on m_tags without output, and while that stack is empty the content and
    // end calls do nothing either.
    if (!HasOutput())
        return;
    // The parent's start tag has to be finished before a child can stand inside it; for the
    // outermost element this does nothing.
    SaveContextBegin();
    Emit("\n");
    WriteTabs(m_tags.size());
    Emit("<");
    Emit(Utf8(name));
    m_tags.push_back({false, name});
    // Lasts until the next SaveTagEnd, which then knows that no child was closed in between and
    // keeps the end tag on the same line.
    m_justOpened = true;
}

void CQKXMLArch::SaveContextBegin()
{
    // Further calls for the same element do nothing, so the bracket is written once however often
    // content is announced.
    if (m_tags.empty() || m_tags.back().contentBegun)
        return;
    Emit(">");
    m_tags.back().contentBegun = true;
}

void CQKXMLArch::SaveTagEnd()
{
    if (m_tags.empty())
        return;
    const CQKXMLArchTagInfo tag = std::move(m_tags.back());
    // Popped before indenting, so that m_tags.size() is the depth of the closing element. With a
    // child holding "1" inside a root, the child opens after one tab and ends on its own line, and
    // the root's end tag follows with no tab.
    m_tags.pop_back();
    if (!m_justOpened)
        WriteTabs(m_tags.size());
    // If content never began, the start tag is still unfinished and is closed in the short form.
    if (tag.contentBegun) {
        Emit("</");
        Emit(Utf8(tag.name));
        Emit(">\n");
    } else {
        Emit("/>\n");
    }
    m_justOpened = false;
}

void CQKXMLArch::SaveTagEnd(const std::wstring& name)
{
    auto open = std::find_if(m_tags.rbegin(), m_tags.rend(),
                             [&name](const CQKXMLArchTagInfo& tag) { return tag.name == name; });
    if (open == m_tags.rend())
        return;
    // Keeps the elements outside the innermost match. With A, B and C open and the name B, the
    // distance from the match to the end is 2, so depth is 1: C and B are closed and A stays open.
    const std::size_t depth = static_cast<std::size_t>(m_tags.rend() - open) - 1;
    while (m_tags.size() > depth)
        SaveTagEnd();
}

void CQKXMLArch::SaveTabs()
{
    if (HasOutput())
        WriteTabs(m_tags.size());
}

void CQKXMLArch::SaveTagContext(const void* bytes, QKULong size)
{
    // The content writers do not finish the start tag, because the attribute writers also use them
    // between the quotes. For element content, SaveContextBegin has to be called first.
    if (m_tags.empty() || bytes == nullptr || size == 0)
        return;
    // The Base64 alphabet has no character that XML needs escaped, so the text goes straight to
    // Emit.
    Emit(CBase64::EncodeToString(std::span(static_cast<const unsigned char*>(bytes), size)));
}

void CQKXMLArch::SaveTagContext(const wchar_t* text)
{
    if (!m_tags.empty() && text != nullptr)
        EmitText(text);
}

void CQKXMLArch::SaveTagContext(const std::wstring& text)
{
    if (!m_tags.empty())
        EmitText(text);
}

void CQKXMLArch::SaveTagContext(char value)
{
    // The system's 8-bit encoding is UTF-8: a byte above 0x7F alone is no
    // character and is written as nothing.
    if (!m_tags.empty() && static_cast<unsigned char>(value) < 0x80)
        EmitText(std::wstring(1, static_cast<wchar_t>(value)));
}

void CQKXMLArch::SaveTagContext(int value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(unsigned int value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(long value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(unsigned long value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(long long value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(unsigned long long value)
{
    if (!m_tags.empty())
        EmitNumber(Decimal(value));
}

void CQKXMLArch::SaveTagContext(double value)
{
    if (!m_tags.empty())
        EmitNumber(General(value));
}

bool CQKXMLArch::BeginAttribute(const std::wstring& name)
{
    // Attributes fit only into a start tag that is still unfinished. After content or a child has
    // begun the answer is false, and the attribute writers then write nothing.
    if (m_tags.empty() || m_tags.back().contentBegun)
        return false;
    Emit(" ");
    Emit(Utf8(name));
    Emit("=\"");
    return true;
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, const void* bytes, QKULong size)
{
    if (BeginAttribute(name)) {
        // Null or empty bytes still produce the attribute, with an empty value.
        SaveTagContext(bytes, size);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, const wchar_t* text)
{
    if (BeginAttribute(name)) {
        // Raised for this value only, so tabs and line breaks in element text keep their plain
        // form.
        m_inAttributeValue = true;
        SaveTagContext(text);
        m_inAttributeValue = false;
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, const std::wstring& text)
{
    if (BeginAttribute(name)) {
        m_inAttributeValue = true;
        SaveTagContext(text);
        m_inAttributeValue = false;
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, char value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, int value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, unsigned int value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, long value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, unsigned long value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, long long value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, unsigned long long value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

void CQKXMLArch::SaveTagAttribute(const std::wstring& name, double value)
{
    if (BeginAttribute(name)) {
        SaveTagContext(value);
        Emit("\"");
    }
}

// ---------------------------------------------------------------- tree writer

void CQKXMLArch::WriteNode(const CQKXMLNode& node)
{
    // Depth first without recursion, so a deep tree cannot exhaust the
    // stack: each entry is a node and the index of its next child.
    std::vector<std::pair<const CQKXMLNode*, QKLong>> pending{{&node, -1}};
    while (!pending.empty()) {
        auto& [current, next] = pending.back();
        // An index of -1 marks a node whose start tag is not written yet; from 0 on it counts the
        // children already taken up.
        if (next == -1) {
            SaveTagBegin(current->GetName());
            for (const auto& [name, value] : current->Attributes())
                SaveTagAttribute(name, value);
            // Done for nodes without content too, so they are written as a start and an end tag
            // and not in the short form.
            SaveContextBegin();
            // Parsing collects the whitespace between children in the parent's text, and writing
            // it back would add to the new indentation. Other text is written ahead of all
            // children, wherever it stood among them.
            if (!IsWhiteSpaceOnly(current->GetText()))
                SaveTagContext(current->GetText());
            next = 0;
        }
        if (next < current->GetNodeCount()) {
            // The index is advanced before emplace_back, which may move the entries and leave the
            // references current and next dangling.
            const CQKXMLNode* child = current->GetNode(next++);
            pending.emplace_back(child, -1);
        } else {
            SaveTagEnd();
            pending.pop_back();
        }
    }
}

std::string CQKXMLArch::ToXMLString()
{
    std::string bytes;
    // The former target is put back at the end, so an archive on a stream goes on writing there.
    std::string* previous = m_buffer;
    m_buffer = &bytes;
    Emit(kDeclaration);
    WriteNode(*m_root);
    m_buffer = previous;
    return bytes;
}

bool CQKXMLArch::WriteXML(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    // Saving never destroys the previous file: the bytes replace it only
    // once they are complete and on disk.
    CQKSafeFileSave save(path);
    return save.IsReady() && save.Write(ToXMLString()) && save.Commit();
}

// ---------------------------------------------------------------- blocks and the read cursor

CQKXMLNode* CQKXMLArch::NodeAtCursor() const
{
    CQKXMLNode* node = m_root.get();
    // An empty cursor stands for the root. Otherwise each entry picks a child one level down: {1,
    // 0} is the first child of the root's second child. A path past the last child gives null,
    // which marks the end of the data.
    for (QKULong index : m_cursor) {
        node = node->GetNode(static_cast<QKLong>(index));
        if (node == nullptr)
            return nullptr;
    }
    return node;
}

CQKXMLNode* CQKXMLArch::ParentOfCursor() const
{
    CQKXMLNode* node = m_root.get();
    // Leaves out the last entry; an empty cursor and one with a single entry both give the root.
    for (std::size_t i = 0; node != nullptr && i + 1 < m_cursor.size(); ++i)
        node = node->GetNode(static_cast<QKLong>(m_cursor[i]));
    return node;
}

CQKXMLArch& CQKXMLArch::operator<<(const CQKXMLTag& tag)
{
    if (IsStoring() && HasOutput()) {
        CQKXMLNode node(tag.GetName());
        // Assigning through the base type copies the tag part alone, so the element is written
        // without children.
        static_cast<CQKXMLTag&>(node) = tag;
        WriteNode(node);
    }
    return *this;
}

CQKXMLArch& CQKXMLArch::operator>>(CQKXMLTag& tag)
{
    if (IsStoring())
        return *this;
    const CQKXMLNode* node = NodeAtCursor();
    if (node == nullptr) {
        tag.SetName(std::wstring());  // the end-of-data mark
        return *this;
    }
    tag.Clear();
    tag = static_cast<const CQKXMLTag&>(*node);
    // Tags are read in document order: first into the children, then on to the next sibling, or to
    // that of the nearest ancestor that has one.
    if (node->GetNodeCount() > 0) {
        m_cursor.push_back(0);
    } else if (m_cursor.empty()) {
        m_cursor.push_back(0);  // the childless root: nothing follows
    } else {
        // For a root with two childless children the cursor goes from empty to {0}, {1} and {2}.
        // The last matches no node, so the following read reports the end.
        ++m_cursor.back();
        const CQKXMLNode* parent = ParentOfCursor();
        if (parent == nullptr || m_cursor.back() >= static_cast<QKULong>(parent->GetNodeCount()))
            CloseLoadBlock();
    }
    return *this;
}

bool CQKXMLArch::OpenBlock(const std::wstring& name)
{
    CQKXMLTag tag(name);
    return OpenBlock(tag);
}

bool CQKXMLArch::OpenBlock(CQKXMLTag& tag)
{
    if (IsStoring()) {
        if (!HasOutput())
            return false;
        // The element stays open for content and nested blocks until CloseBlock.
        SaveTagBegin(tag.GetName());
        for (const auto& [name, value] : tag.Attributes())
            SaveTagAttribute(name, value);
        return true;
    }
    const CQKXMLNode* node = NodeAtCursor();
    // A childless node is refused, because reading it would move the cursor past it and not into
    // it. On false, both the cursor and the tag are unchanged.
    if (node == nullptr || node->GetNodeCount() == 0 || node->GetName() != tag.GetName())
        return false;
    *this >> tag;
    return true;
}

bool CQKXMLArch::CloseBlock()
{
    if (IsStoring()) {
        if (!HasOutput())
            return false;
        SaveTagEnd();
        return true;
    }
    // In loading mode false also means that no sibling was left to move to, not that the block
    // stayed open.
    return CloseLoadBlock();
}

bool CQKXMLArch::CloseLoadBlock()
{
    // Leaves the open element for its next sibling, climbing further while
    // the element left was its parent's last child.
    while (m_cursor.size() > 1) {
        // From {0, 2, 1} this goes to {0, 3}; if the parent has only 3 children, the next round
        // goes on to {1}.
        m_cursor.pop_back();
        ++m_cursor.back();
        const CQKXMLNode* parent = ParentOfCursor();
        if (parent != nullptr && m_cursor.back() < static_cast<QKULong>(parent->GetNodeCount()))
            return true;
    }
    // The single entry left may now lie past the root's last child, which the next read reports as
    // the end of the data.
    return false;
}

// ---------------------------------------------------------------- parsing

CXMLParseResult CQKXMLArch::ParseFile(const wchar_t* path)
{
    CXMLParserInterfacePTR parser;
    // The archive itself receives the parser's events, so a successful parse changes m_root and
    // rewinds the cursor.
    return parser->ParseFile(*this, path);
}

CXMLParseResult CQKXMLArch::ParseMemory(std::string_view bytes)
{
    CXMLParserInterfacePTR parser;
    return parser->ParseMemory(*this, bytes);
}

void CQKXMLArch::OnStartDocument()
{
    m_nodeStack.clear();
    m_parsedRoot.reset();
}

void CQKXMLArch::OnStartElement(const unsigned char* name, const unsigned char* const* attributes)
{
    if (HasParseError())
        return;
    CQKXMLNode* node = nullptr;
    if (m_nodeStack.empty()) {
        m_parsedRoot = std::make_unique<CQKXMLNode>(Wide(name));
        node = m_parsedRoot.get();
    } else {
        // Nodes are held by pointer in their parent, so those on the stack stay where they are
        // when a list of children grows.
        node = m_nodeStack.back()->AddNode(Wide(name));
    }
    m_nodeStack.push_back(node);
    // Names and values alternate in the array, and a null name ends it.
    for (auto a = attributes; a != nullptr && a[0] != nullptr; a += 2)
        node->AddAttribute(Wide(a[0]), Wide(a[1]));
}

void CQKXMLArch::OnCharacters(const unsigned char* chars, int length)
{
    // Appended, not assigned, because a parser may deliver one stretch of text in several calls.
    if (!m_nodeStack.empty() && length > 0)
        m_nodeStack.back()->Text() += Wide(chars, static_cast<std::size_t>(length));
}

void CQKXMLArch::OnEndElement(const unsigned char* name)
{
    // The root stays on the stack until OnEndDocument. Comparing names keeps the stack in step
    // when OnStartElement returned early and pushed nothing.
    if (m_nodeStack.size() > 1 && m_nodeStack.back()->GetName() == Wide(name))
        m_nodeStack.pop_back();
}

void CQKXMLArch::OnEndDocument()
{
    // Only a complete, well-formed document replaces the tree; what a
    // failed parse built is dropped.
    if (m_parsedRoot && !HasParseError()) {
        m_root = std::move(m_parsedRoot);
        // The indexes belong to the old tree, so reading starts again at the new root.
        m_cursor.clear();
    }
    m_parsedRoot.reset();
    m_nodeStack.clear();
}
