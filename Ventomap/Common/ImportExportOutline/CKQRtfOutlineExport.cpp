/*
 * Writes a document's topics as one RTF file of 7-bit characters, collected in m_out and saved in
 * one go. Build reads the document twice: FillRTFTables first gathers the fonts and colours of the
 * texts into shared tables, then WritePage writes the topics, whose own font and colour numbers
 * WriteFormatted changes to those of the shared tables. The tables must be complete before
 * WriteHeader, since a number in the text is a position in them. Link texts and outline numbers
 * are plain and go through WriteTextOnly.
 */
#include "CKQRtfOutlineExport.h"

#include <algorithm>
#include <cstdint>

#include "CKQOutlineExportDlgData.h"
#include "CQKSafeFileSave.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQOutlineDocument.h"
#include "KQRtfTables.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"

namespace kq_rtf_outline {

constexpr int kTwipsPerLevel = 367;
// The pieces of a text are written without their braces, so no group ends their formatting; these
// tags switch it off before the next paragraph.
constexpr wchar_t kFormattedEnd[] = L"\\cf0\\cb1\\b0\\ulnone\\i0\\strike0\\striked0\\par\n";
constexpr wchar_t kTextOnlyEnd[] = L"\\cf0\\highlight0\\b0\\ulnone\\i0\\par";
constexpr wchar_t kViewKind[] = L"\\viewkind4\\uc1";
// Numbers and links: font 0, black (colour 2; white is 1).
constexpr wchar_t kTextOnlyStart[] = L"\\f0\\cf2 ";

// Text as the body of an RTF paragraph: the RTF specials escaped, line
// breaks as "\line".
std::wstring EscapeText(std::wstring_view text)
{
    std::wstring escaped;
    for (wchar_t const character : text) {
        if (character == L'\\' || character == L'{' || character == L'}') {
            escaped += L'\\';
            escaped += character;
        } else if (character == L'\n' || character == L'\r') {
            escaped += L"\\line ";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

// "\pard" resets the paragraph's indent, so the new one has to stand right after it: at level 2,
// "\pard\f0" becomes "\pard\li734\f0". A piece without "\pard" gets the indent in front.
std::wstring Indented(std::wstring piece, int level)
{
    std::wstring const indent = L"\\li" + std::to_wstring(kTwipsPerLevel * level);
    std::size_t const pard = piece.find(L"\\pard");
    if (pard == std::wstring::npos)
        return indent + piece;
    piece.insert(pard + 5, indent);
    return piece;
}

template <class T>
int FirstIndex(std::vector<T> const& table, T const& value)
{
    auto const found = std::find(table.begin(), table.end(), value);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

}  // namespace kq_rtf_outline

using namespace kq_rtf_outline;

int CKQRtfOutlineExport::Export(IKQOutlineDocument& document, std::wstring const& path,
                                CKQOutlineExportDlgData const& options)
{
    Options chosen;
    chosen.numbering = options.m_UseNumeration.GetValue() != 0;
    chosen.links = options.m_IncHyperLinks.GetValue() != 0;
    chosen.notes = options.m_IncTextNotes.GetValue() != 0;
    return CKQRtfOutlineExport(document, chosen).WriteTo(path) ? 0 : 1;
}

CKQRtfOutlineExport::CKQRtfOutlineExport(IKQOutlineDocument& document, Options options)
    : m_document(document), m_options(options)
{
}

bool CKQRtfOutlineExport::WriteTo(std::wstring const& path)
{
    CQKSafeFileSave file(path);
    if (!file.IsReady())
        return false;
    // Commit is reached only when the whole text was written.
    return file.Write(Build()) && file.Commit();
}

std::string CKQRtfOutlineExport::Build()
{
    m_out.clear();
    FillRTFTables();
    WriteHeader();
    bool first = true;
    for (auto page = m_document.CreatePageIterator(); !page.IsEnd(); ++page) {
        if (!first)
            WriteAscii(L"\\page\n");
        first = false;
        IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
        if (tree != nullptr && tree->GetRoot() != nullptr)
            WritePage(tree->GetRoot());
    }
    WriteAscii(L"}\n");
    return std::move(m_out);
}

// ---------------------------------------------------------------- tables

void CKQRtfOutlineExport::FillRTFTables()
{
    m_fonts.clear();
    // White and black come first so that black has the fixed number 2 that kTextOnlyStart uses.
    m_colours = {0xFFFFFF, 0x000000};
    for (auto page = m_document.CreatePageIterator(); !page.IsEnd(); ++page) {
        IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
        if (tree == nullptr)
            continue;
        // The walk starts at the root, so the page's own name adds to the tables too, although
        // WritePage begins with the root's children. A null root is skipped in the loop.
        std::vector<IKJTreeItem*> pending{tree->GetRoot()};
        while (!pending.empty()) {
            IKJTreeItem* item = pending.back();
            pending.pop_back();
            if (item == nullptr)
                continue;
            if (IKJTask* task = item->AsTask()) {
                AddItems(task->GetName());
                if (!task->GetNote().empty())
                    AddItems(task->GetNote());
            }
            for (int n = item->GetSubTreeItemCount() - 1; n >= 0; --n)
                pending.push_back(item->GetSubTreeItem(n));
        }
    }
    // One "Arial" per character set in front, the last set found first, so
    // numbers and links have a font 0 of a set the titles use. A document
    // whose texts name no font still gets one.
    std::vector<unsigned char> charsets;
    for (CQKFontInfo const& font : m_fonts)
        if (std::find(charsets.begin(), charsets.end(), font.m_charset) == charsets.end())
            charsets.push_back(font.m_charset);
    if (charsets.empty())
        charsets.push_back(0);
    // Each insertion goes to the front: sets 0 and 238, found in that order, give Arial 238 as
    // font 0 and Arial 0 as font 1, and the texts' fonts move up by two. Positions in m_fonts are
    // final only after this loop.
    for (unsigned char const charset : charsets)
        m_fonts.insert(m_fonts.begin(), CQKFontInfo(CQKFontInfo::eNil, charset, L"Arial"));
}

void CKQRtfOutlineExport::AddItems(std::wstring const& rtf)
{
    std::vector<CQKFontInfo> fonts;
    // Fonts and colours already in the shared tables are not added again, so FirstIndex later
    // finds one number for each.
    if (KQRtfTables::FillFontTable(rtf, fonts))
        for (CQKFontInfo& font : fonts)
            if (FirstIndex(m_fonts, font) < 0)
                m_fonts.push_back(std::move(font));
    std::vector<unsigned long> colours;
    if (KQRtfTables::FillColorTable(rtf, colours))
        for (unsigned long const colour : colours)
            if (FirstIndex(m_colours, colour) < 0)
                m_colours.push_back(colour);
}

void CKQRtfOutlineExport::WriteHeader()
{
    WriteAscii(L"{\\rtf1 \\ansi\n{\\fonttbl\n");
    for (std::size_t n = 0; n < m_fonts.size(); ++n) {
        CQKFontInfo const& font = m_fonts[n];
        wchar_t const* family = font.GetFontFamilyTag();
        WriteAscii(L"{\\f" + std::to_wstring(n) + (family != nullptr ? family : L"\\fnil") + L"\\fcharset" +
                   std::to_wstring(font.m_charset) + L" " + EscapeText(font.m_name.value_or(L"")) + L";}\n");
    }
    // The lone semicolon is entry 0, the automatic colour, so m_colours[0] has number 1 in the
    // file.
    WriteAscii(L"}\n{\\colortbl;\n");
    for (unsigned long const colour : m_colours)
        WriteAscii(L"\\red" + std::to_wstring(colour & 0xFF) + L"\\green" + std::to_wstring(colour >> 8 & 0xFF) +
                   L"\\blue" + std::to_wstring(colour >> 16 & 0xFF) + L";\n");
    WriteAscii(L"}\n");
    WriteAscii(kViewKind);
    WriteAscii(L"\n");
}

// ---------------------------------------------------------------- topics

void CKQRtfOutlineExport::WritePage(IKJTreeItem* root)
{
    struct Frame {
        IKJTreeItem* item;
        int level;
    };
    std::vector<Frame> pending;
    // Children are pushed last to first, so the stack gives them back in document order, each
    // followed by its subtree.
    for (int n = root->GetSubTreeItemCount() - 1; n >= 0; --n)
        pending.push_back({root->GetSubTreeItem(n), 0});
    while (!pending.empty()) {
        Frame const frame = pending.back();
        pending.pop_back();
        if (frame.item == nullptr)
            continue;
        WriteTopic(frame.item, frame.level);
        for (int n = frame.item->GetSubTreeItemCount() - 1; n >= 0; --n)
            pending.push_back({frame.item->GetSubTreeItem(n), frame.level + 1});
    }
}

void CKQRtfOutlineExport::WriteTopic(IKJTreeItem* item, int level)
{
    IKJTask* task = item->AsTask();
    if (task == nullptr)
        return;
    if (m_options.numbering) {
        std::wstring const number = NextNumber(level);
        if (!number.empty())
            WriteTextOnly(number, level, false);
    }
    WriteFormatted(task->GetName(), level);
    // With numbering on, link and note stand one level deeper than the topic.
    int const detailLevel = m_options.numbering ? level + 1 : level;
    if (m_options.links && !task->GetHyperlink().empty()) {
        CKQSingleHyperLink links;
        CKQHyperLink const* link = links.LoadString(task->GetHyperlink()) ? links.GetByIdx(0) : nullptr;
        if (link != nullptr) {
            std::wstring const text =
                link->GetType() == eKQHyperLinkTopic ? BuildTopicPath(link->GetLinkToInt()) : link->GetLink();
            WriteTextOnly(text, detailLevel, true);
        }
    }
    if (m_options.notes && !task->GetNote().empty())
        WriteFormatted(task->GetNote(), detailLevel);
}

// The counters are emptied at every top-level topic, so numbers count from
// 1 below each one; a level deeper than the counters adds one entry.
std::wstring CKQRtfOutlineExport::NextNumber(int level)
{
    auto const depth = static_cast<std::size_t>(level);
    if (depth == 0) {
        m_numbers.clear();
        return {};
    }
    // Levels 0, 1, 1, 2, 1 in turn give no number, "1 ", "2 ", "2.1 " and "3 ": a deeper level
    // starts a counter at 1, while the same or a higher one drops the counters below it and counts
    // on.
    if (depth > m_numbers.size()) {
        m_numbers.push_back(1);
    } else {
        m_numbers.resize(depth);
        ++m_numbers.back();
    }
    std::wstring text;
    for (std::size_t n = 0; n < m_numbers.size(); ++n)
        text += (n > 0 ? L"." : L"") + std::to_wstring(m_numbers[n]);
    return text + L" ";
}

void CKQRtfOutlineExport::WriteTextOnly(std::wstring const& text, int level, bool endParagraph)
{
    if (text.empty())
        return;
    WriteAscii(Indented(L"\\pard" + std::wstring(kTextOnlyStart) + EscapeText(text), level));
    if (endParagraph)
        WriteAscii(kTextOnlyEnd);
    WriteAscii(L"\n");
}

void CKQRtfOutlineExport::WriteFormatted(std::wstring const& stored, int level)
{
    CKQTempRTS service;
    service.SetText(stored);
    if (service.GetText(false).empty()) {
        WriteAscii(L"\n");
        return;
    }
    std::wstring const rtf = service.GetText(true);
    std::vector<CQKFontInfo> fonts;
    KQRtfTables::FillFontTable(rtf, fonts);
    std::vector<int> fontMap;
    for (CQKFontInfo const& font : fonts)
        fontMap.push_back(FirstIndex(m_fonts, font));
    std::vector<unsigned long> colours;
    KQRtfTables::FillColorTable(rtf, colours);
    // The text's colour 0 is the automatic one and maps to -1, which leaves the tag alone. If the
    // text's first colour is third in m_colours, index 2 becomes 3 and "\cf1" turns into "\cf3".
    std::vector<int> colourMap{-1};
    for (unsigned long const colour : colours) {
        int const index = FirstIndex(m_colours, colour);
        colourMap.push_back(index < 0 ? -1 : index + 1);
    }
    for (std::wstring piece : RTF2StringArray(rtf)) {
        ChangeTagNumberRTF(piece, L"\\f", fontMap);
        for (wchar_t const* tag : {L"\\cf", L"\\cb", L"\\ulc", L"\\strikec"})
            ChangeTagNumberRTF(piece, tag, colourMap);
        // Drops everything up to and including the view tags, as WriteHeader has already written
        // them once for the whole file.
        if (std::size_t const view = piece.find(kViewKind); view != std::wstring::npos)
            piece.erase(0, view + std::char_traits<wchar_t>::length(kViewKind));
        WriteAscii(Indented(std::move(piece), level));
    }
    WriteAscii(kFormattedEnd);
}

// ---------------------------------------------------------------- pieces

void CKQRtfOutlineExport::ChangeTagNumberRTF(std::wstring& piece, std::wstring_view tag, std::vector<int> const& map)
{
    for (std::size_t at = piece.find(tag); at != std::wstring::npos; at = piece.find(tag, at + 1)) {
        std::size_t const digits = at + tag.size();
        // A digit must follow directly, so the tag "\f" does not touch "\fs20" or "\fcharset0".
        if (digits >= piece.size() || piece[digits] < L'0' || piece[digits] > L'9')
            continue;
        std::size_t end = piece.find_first_of(L" \\{}", digits);
        if (end == std::wstring::npos)
            end = piece.size();
        std::wstring_view const run = std::wstring_view(piece).substr(digits, end - digits);
        // At most nine digits are converted, so stoul cannot overflow.
        if (run.size() > 9 || run.find_first_not_of(L"0123456789") != std::wstring_view::npos)
            continue;
        std::size_t const number = std::stoul(std::wstring(run));
        // A number outside the map, or one mapped to -1, stays as it is. The search goes on behind
        // this backslash, so a new number is not mapped a second time.
        if (number < map.size() && map[number] >= 0)
            piece.replace(digits, run.size(), std::to_wstring(map[number]));
    }
}

// Cuts the text at each closing brace and drops the parts that still hold an opening one, which
// removes the font and colour tables. "{\rtf1{\fonttbl{\f0 Arial;}}\pard Hi}" leaves an empty
// piece and "\pard Hi"; what follows the last brace is not returned.
std::vector<std::wstring> CKQRtfOutlineExport::RTF2StringArray(std::wstring const& rtf)
{
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    for (std::size_t close = rtf.find(L'}'); close != std::wstring::npos; close = rtf.find(L'}', start)) {
        std::wstring_view const piece = std::wstring_view(rtf).substr(start, close - start);
        if (piece.find(L'{') == std::wstring_view::npos)
            pieces.emplace_back(piece);
        start = close + 1;
    }
    return pieces;
}

std::wstring CKQRtfOutlineExport::BuildTopicPath(int topicID)
{
    // The map is filled at the first topic link and kept for later ones, so the document must not
    // change while it is being written. For a repeated ID, emplace keeps the item found first.
    if (m_topicsByID.empty()) {
        for (auto page = m_document.CreatePageIterator(); !page.IsEnd(); ++page) {
            IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
            std::vector<IKJTreeItem*> pending{tree != nullptr ? tree->GetRoot() : nullptr};
            while (!pending.empty()) {
                IKJTreeItem* item = pending.back();
                pending.pop_back();
                if (item == nullptr)
                    continue;
                if (IKJTask* task = item->AsTask())
                    m_topicsByID.emplace(static_cast<int>(task->GetID()), item);
                for (int n = 0; n < item->GetSubTreeItemCount(); ++n)
                    pending.push_back(item->GetSubTreeItem(n));
            }
        }
    }
    auto const found = m_topicsByID.find(topicID);
    if (found == m_topicsByID.end())
        return {};
    std::wstring path;
    IKJTreeItem* item = found->second;
    // Climbs from the target and puts each name in front, stopping at the root, which has no
    // parent. A topic "Costs" under "Plan" on "Page1" gives "Page1/Plan/Costs"; an unknown ID
    // gives an empty text, for which WriteTextOnly writes nothing.
    for (; item != nullptr && item->GetParent() != nullptr; item = item->GetParent())
        path = L"/" + CKQTempRTS::PlainText(item->AsTask() != nullptr ? item->AsTask()->GetName() : std::wstring()) +
               path;
    // The root holds the page's own task, whose name is the page's.
    IKJTask* page = item != nullptr ? item->AsTask() : nullptr;
    return (page != nullptr ? CKQTempRTS::PlainText(page->GetName()) : std::wstring()) + path;
}

// Characters beyond ASCII as "\uN?" (N the signed 16-bit unit), so the
// file is 7-bit whatever the texts hold.
void CKQRtfOutlineExport::WriteAscii(std::wstring_view text)
{
    auto writeUnit = [this](std::uint32_t unit) {
        m_out += "\\u" + std::to_string(static_cast<std::int16_t>(unit & 0xFFFF)) + "?";
    };
    for (wchar_t const character : text) {
        auto const value = static_cast<std::uint32_t>(character);
        if (value < 0x80) {
            m_out += static_cast<char>(value);
        } else if (value > 0xFFFF && value <= 0x10FFFF) {
            writeUnit(0xD800 + ((value - 0x10000) >> 10));
            writeUnit(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            // A value beyond the Unicode range becomes the replacement character 0xFFFD.
            writeUnit(value > 0xFFFF ? 0xFFFD : value);
        }
    }
}
