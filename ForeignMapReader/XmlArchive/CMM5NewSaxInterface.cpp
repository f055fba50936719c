/*
 * Turns the parser's events into data cells and handler calls. Element, text and message events
 * pass through Guarded, which converts exceptions into an archive error and stops the parser. A
 * registered element is pushed at its start and popped at its end, inside skipped subtrees too,
 * because a skip is remembered as a position in that stack. The archive's error code is the shared
 * stop signal: once it is not 0, the start, end and text events return without effect.
 */
#include "CMM5NewSaxInterface.h"

#include "CMM5NewParamCell.h"
#include "CMM5NewXmlArch.h"
#include "CMM5TagItem.h"
#include "CMM5TagTable.h"
#include "CXMLParserInterface.h"
#include "MM5Text.h"

#include <new>
#include <string_view>

namespace {

char const* AsText(unsigned char const* text)
{
    return reinterpret_cast<char const*>(text);
}

// The parser ends its messages with a line end; the archive adds its own.
std::string MessageLine(char const* message)
{
    std::string line = message;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

CMM5NewSaxInterface::CMM5NewSaxInterface(CMM5NewXmlArch& arch) : m_arch(arch) {}

CMM5NewSaxInterface::~CMM5NewSaxInterface() = default;

int CMM5NewSaxInterface::GetLineNumber() const
{
    return m_parser != nullptr ? m_parser->Line() : -1;
}

int CMM5NewSaxInterface::GetColumnNumber() const
{
    return m_parser != nullptr ? m_parser->Column() : -1;
}

int CMM5NewSaxInterface::FindHistoryTag(char const* name) const
{
    if (name == nullptr || m_stack.empty() || m_schema == nullptr)
        return -1;
    CMM5TagItem const* item = m_schema->Find(name);
    if (item == nullptr)
        return -1;
    // Searching from the top finds the innermost of several open elements with one name: with a,
    // b, a open, "a" gives 2, not 0.
    for (std::size_t n = m_stack.size(); n-- > 0;)
        if (m_stack[n] == item)
            return static_cast<int>(n);
    return -1;
}

bool CMM5NewSaxInterface::SkipTag(char const* name)
{
    int const position = FindHistoryTag(name);
    // A skip may be widened but not narrowed. With position 3 skipped, a request for position 1
    // replaces it, while one for position 5 is refused because that element already lies inside
    // the skipped subtree.
    if (position < 0 || (IsSkipping() && m_skip.position <= position))
        return false;
    m_skip = {name, position};
    return true;
}

bool CMM5NewSaxInterface::IsSkippedTag(char const* name) const
{
    if (!IsSkipping())
        return false;
    if (name == nullptr)
        return true;
    // An element of the same name nested in the skipped subtree sits at a higher position, so its
    // end does not finish the skip.
    return FindHistoryTag(name) == m_skip.position && m_skip.name == name;
}

void CMM5NewSaxInterface::ClearSkippedTag()
{
    m_skip = {};
}

bool CMM5NewSaxInterface::HasStopped()
{
    if (m_arch.GetErrorCode() == 0)
        return false;
    if (m_parser != nullptr)
        m_parser->Stop();
    return true;
}

void CMM5NewSaxInterface::OnStartDocument() {}

void CMM5NewSaxInterface::OnEndDocument()
{
    ClearSkippedTag();
}

void CMM5NewSaxInterface::OnStartElement(unsigned char const* name, unsigned char const* const* attributes)
{
    Guarded([&] { StartElement(name, attributes); });
}

void CMM5NewSaxInterface::StartElement(unsigned char const* name, unsigned char const* const* attributes)
{
    if (m_schema == nullptr || name == nullptr || HasStopped())
        return;
    char const* const tag = AsText(name);
    CMM5TagItem* item = m_schema->Find(tag);
    if (item == nullptr)
        return;
    CMM5TagItem const* parent = m_stack.empty() ? nullptr : m_stack.back();
    // Pushed before the skip test, since EndElement pops skipped elements as well. The parent is
    // read first; afterwards the top is the element itself.
    m_stack.push_back(item);
    if (IsSkipping())
        return;
    if (!item->IsParent(parent)) {
        Misplaced(tag);
        return;
    }
    CMM5NewParamCell cell(CMM5NewParamCell::eAll);
    // The list alternates names and values and ends at a null name; a null value is stored as
    // empty text.
    for (auto at = attributes; at != nullptr && at[0] != nullptr; at += 2)
        cell.SetAttribute(AsText(at[0]), at[1] != nullptr ? AsText(at[1]) : "");
    // The cell must be in place before the start handler runs, as the handler can fetch it through
    // the archive's LoadTag.
    item->SetData(cell);
    if (CMM5TagDelegateVoid* delegate = item->GetDelegate())
        delegate->OnStartElement(tag);
}

void CMM5NewSaxInterface::Misplaced(char const* name)
{
    static constexpr std::string_view kBefore = "Misplaced tag ";
    static constexpr std::string_view kAfter = " is ignored.";
    std::string warning(kBefore);
    // The fixed parts take 14 and 12 bytes and the terminator one, which leaves 229 of the 256
    // bytes for the name.
    warning += mm5::Utf8Prefix(name, kWarningSize - 1 - kBefore.size() - kAfter.size());
    warning += kAfter;
    m_arch.AddWarning(warning.c_str());
    SkipTag(name);
}

void CMM5NewSaxInterface::OnEndElement(unsigned char const* name)
{
    Guarded([&] { EndElement(name); });
}

void CMM5NewSaxInterface::EndElement(unsigned char const* name)
{
    if (m_schema == nullptr || name == nullptr || m_stack.empty() || HasStopped())
        return;
    char const* const tag = AsText(name);
    CMM5TagItem* item = m_schema->Find(tag);
    if (item == nullptr || item != m_stack.back())
        return;
    // Remembered before the skip is cleared, so that the skipped element's own end does not reach
    // its end handler.
    bool const skipped = IsSkipping();
    // Has to precede the pop: IsSkippedTag looks the element up in the stack.
    if (skipped && IsSkippedTag(tag))
        ClearSkippedTag();
    m_stack.pop_back();
    if (skipped)
        return;
    if (CMM5TagDelegateVoid* delegate = item->GetDelegate())
        delegate->OnEndElement(tag);
}

void CMM5NewSaxInterface::OnCharacters(unsigned char const* chars, int length)
{
    Guarded([&] { Characters(chars, length); });
}

void CMM5NewSaxInterface::Characters(unsigned char const* chars, int length)
{
    if (IsSkipping() || chars == nullptr || length <= 0 || m_stack.empty() || HasStopped())
        return;
    // The parser may deliver one run of text in several calls, so each part is appended.
    if (CMM5NewParamCell* cell = m_stack.back()->GetData())
        cell->AppendData(std::string_view(AsText(chars), static_cast<std::size_t>(length)));
}

void CMM5NewSaxInterface::OnWarning(char const* message)
{
    if (IsSkipping() || message == nullptr)
        return;
    Guarded([&] { m_arch.AddWarning(MessageLine(message).c_str()); });
}

void CMM5NewSaxInterface::OnError(char const* message)
{
    if (IsSkipping() || message == nullptr)
        return;
    Guarded([&] { m_arch.AddError(MessageLine(message).c_str()); });
}

// Nothing may unwind through the parser's C frames: a failure of a handler
// (memory running out included) fails the parse instead.
template <typename Event>
void CMM5NewSaxInterface::Guarded(Event&& event) noexcept
{
    try {
        event();
    } catch (std::bad_alloc const&) {
        m_arch.Fail(CMM5NewXmlArch::errAllocate);
    } catch (...) {
        m_arch.Fail(CMM5NewXmlArch::errUnknown);
    }
    // Catches errors that the event itself recorded without throwing, such as a handler's
    // AddError.
    if (m_arch.GetErrorCode() != 0 && m_parser != nullptr)
        m_parser->Stop();
}
