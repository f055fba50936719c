/*
 * Turns outline lines into records in one forward pass with one line of lookahead. ReadRecord
 * takes the first line that is not blank as a page start or a title, then gathers continuation,
 * note and link lines until one belongs to the next record; that line is put back already
 * measured. Measuring updates the indentation symbol and the number depth, so a line must be
 * measured once and in order, and the depth must be reset before the next line is read.
 */
#include "CKQTextOutlineReader.h"

#include <algorithm>
#include <string_view>

#include "KQDecimalDigit.h"
#include "KQTextOutlineMarkers.h"

namespace kq_text_outline_reader {

// The count of numbers in an outline number at the start of the text
// (tabs and blanks before it skipped), with what follows it after one
// blank; 0 when the text starts with no number. A number ends at a blank,
// a tab or the end of the line, with an optional full stop before it.
int SplitOutlineNumber(std::wstring const& text, std::wstring& rest)
{
    std::size_t at = text.find_first_not_of(L" \t");
    if (at == std::wstring::npos || !KQIsDecimalDigit(text[at]))
        return 0;
    int count = 0;
    while (true) {
        while (at < text.size() && KQIsDecimalDigit(text[at]))
            ++at;
        ++count;
        // A full stop separates numbers only when a digit follows it, so "1.2. Plan" gives 2
        // numbers and the rest "Plan".
        if (at + 1 < text.size() && text[at] == L'.' && KQIsDecimalDigit(text[at + 1]))
            ++at;
        else
            break;
    }
    if (at < text.size() && text[at] == L'.')
        ++at;
    // Text running straight on means the digits belong to the title: "3rd floor" returns 0 and
    // leaves rest unchanged.
    if (at < text.size() && text[at] != L' ' && text[at] != L'\t')
        return 0;
    rest = text.substr(std::min(at + 1, text.size()));
    return count;
}

}  // namespace kq_text_outline_reader

using namespace kq_text_outline_reader;

CKQTextOutlineReader::CKQTextOutlineReader(std::vector<std::wstring> lines, int outlineType)
    : m_lines(std::move(lines)), m_outlineType(outlineType)
{
}

CKQTextOutlineReader::ELineType CKQTextOutlineReader::TypeOf(std::wstring const& line)
{
    std::wstring_view const view(line);
    if (view.starts_with(kOutlineNoteMarker))
        return eNote;
    if (view.starts_with(kOutlineNewMapMarker))
        return eNewMap;
    if (view.starts_with(kOutlineLinkMarker))
        return eLink;
    return eText;
}

CKQTextOutlineReader::Line CKQTextOutlineReader::Measure(std::wstring whole)
{
    Line line;
    line.type = TypeOf(whole);
    line.whole = std::move(whole);
    if (line.type != eText)
        return line;
    std::wstring const& text = line.whole;
    // The first indented text line settles the symbol for all lines after it; once it is a tab,
    // the leading blanks of a later line stay in its text.
    if (m_indentSymbol == 0 && !text.empty() && (text[0] == L'\t' || text[0] == L' '))
        m_indentSymbol = text[0];
    if (m_indentSymbol != 0) {
        std::size_t const depth = std::min(text.find_first_not_of(m_indentSymbol), text.size());
        line.level = static_cast<int>(depth);
        line.text = text.substr(depth);
    } else {
        line.text = text;
    }
    if (m_outlineType != eNumbered)
        return line;
    std::wstring rest;
    int const numbers = SplitOutlineNumber(line.text, rest);
    if (numbers == 0)
        return line;
    line.text = std::move(rest);
    if (m_indentSymbol == 0) {
        line.numbered = true;
        m_numberDepth = std::min(numbers, m_numberDepth + 1);
        line.level = m_numberDepth;
    }
    return line;
}

bool CKQTextOutlineReader::Next(Line& line)
{
    if (m_putBack) {
        line = std::move(*m_putBack);
        // An optional that was moved from still holds a value, so without the reset the same line
        // would come back for ever.
        m_putBack.reset();
        return true;
    }
    if (m_nextLine >= m_lines.size())
        return false;
    line = Measure(std::move(m_lines[m_nextLine++]));
    return true;
}

int CKQTextOutlineReader::RecordLevel(Line const& line) const
{
    if (!line.numbered)
        return line.level;
    // When the page opens with "1", a later "1.1" has depth 2 and record level 1; when it opens
    // unnumbered, "1" keeps level 1 below that topic.
    return std::max(0, line.level - m_pageLevelOffset);
}

void CKQTextOutlineReader::ReadContinuation(std::wstring& text, wchar_t const* separator)
{
    Line line;
    while (Next(line)) {
        if (line.type != eText || line.level != 0) {
            PutBack(std::move(line));
            return;
        }
        text += separator;
        // The whole line is added, so an outline number that Measure took off line.text stays in
        // the continued text.
        text += line.whole;
    }
}

void CKQTextOutlineReader::ReadNotesAndLinks(CZVOutlineRecord& record)
{
    Line line;
    while (Next(line)) {
        if (line.type == eNote) {
            record.note = line.whole.substr(kOutlineNoteMarker.size());
            ReadContinuation(record.note, L"\n");
        } else if (line.type == eLink) {
            std::wstring const link = line.whole.substr(kOutlineLinkMarker.size());
            // A topic holds one link; the others are kept in its note.
            if (record.link.empty()) {
                record.link = link;
            } else {
                if (!record.note.empty())
                    record.note += L'\n';
                record.note += L"Hyperlink: " + link;
            }
        } else {
            PutBack(std::move(line));
            return;
        }
    }
}

bool CKQTextOutlineReader::ReadRecord(CZVOutlineRecord& record)
{
    record = CZVOutlineRecord();
    Line line;
    // Blank lines between records carry nothing (an empty page is written
    // as one).
    do {
        if (!Next(line))
            return false;
    } while (line.type == eText && line.whole.empty());
    if (line.type == eNewMap) {
        record.kind = CZVOutlineRecord::eNewPage;
        m_numberDepth = 0;
        m_pageHasTopic = false;
        return true;
    }
    if (!m_pageHasTopic) {
        m_pageHasTopic = true;
        m_pageLevelOffset = line.numbered ? 1 : 0;
    }
    record.kind = CZVOutlineRecord::eTopic;
    record.level = RecordLevel(line);
    if (line.type != eText) {
        // A note or link line with no topic before it is a title.
        record.text = line.whole;
    } else {
        record.text = line.text;
        // Must come before ReadContinuation, which already measures the next line: a number after
        // a level 0 topic starts again at depth 1.
        if (line.level == 0)
            m_numberDepth = 0;
    }
    ReadContinuation(record.text, L" ");
    ReadNotesAndLinks(record);
    return true;
}
