/*
 * Opens a document from a path or a memory block and brings it into working state. Both entry
 * points lead to Open, which reads the stream strictly in order: header, pages, document data,
 * properties, then template data if the name asks for it, then tagged chunks up to the end. The
 * version read first decides which later fields exist, so nothing can be read out of turn. A
 * format error in the main part clears the document, while one in a chunk only ends the reading of
 * chunks. Afterwards pages are numbered, reordered and, if wanted, prepared one by one through the
 * shared tool and compiler.
 */
#include "CPlenvarDoc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ArchiveValues.h"
#include "CArch.h"
#include "CChangesList.h"
#include "LegacyFormatError.h"
#include "NumericFunctions.h"
#include "RecordReading.h"

namespace {

constexpr std::int32_t kMagicFirst = 0x4e454c50;
constexpr std::int32_t kMagicSecond = 0x00524156;
// A document shorter than this is no document.
constexpr QKULong kSmallestDocument = 100;
char const kBackgroundPage[] = "Background Page";

// A page: first value, name length, counter, and its root's child count
// and nine transform cells.
constexpr int kPageBytes = 4 + 4 + 4 + 4 + 7 * legacy_record::kDoubleCell + 2 * legacy_record::kByteCell;

// Truncates toward zero, so 2.9 gives 2, and limits values outside the 32-bit range, so 3e9 gives
// INT32_MAX.
std::int32_t ClampToInt(double value)
{
    // The negated test is also true for NaN, which therefore ends as INT32_MIN and never reaches
    // the cast, where it would be undefined behaviour.
    if (!(value > INT32_MIN))
        return INT32_MIN;
    if (!(value < INT32_MAX))
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

}  // namespace

CPlenvarDoc::CPlenvarDoc() : m_properties(this)
{
    // Tool and compiler refer to each other, so both links are made here, before any page is read
    // or selected.
    m_tool.SetDocProperties(&m_properties);
    m_tool.SetCompiler(&m_compiler);
    m_compiler.SetTool(&m_tool);
}

// Makes a page the current one for tool, compiler and the page's root group; null for an index out
// of range. The document has one tool for its pages, so PreparePage selects its page before
// working on it.
CPageData* CPlenvarDoc::SelectPage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    CPageData* page = GetPage(index);
    m_tool.SetCurrentPage(page);
    m_tool.PrepareKoeff();
    m_compiler.SetTool(&m_tool);
    page->GetRoot()->SetTool(&m_tool);
    return page;
}

CPlenvarDoc::~CPlenvarDoc() = default;

// Goes by the name alone: the text after the last dot, in lower case, must be wqt, so "Map.WQT"
// matches. Without a dot the whole text is compared, and a null path counts as empty and does not
// match.
bool CPlenvarDoc::IsTemplateFile(char const* path)
{
    std::string const text = path != nullptr ? path : "";
    std::size_t const dot = text.rfind('.');
    std::string extension = dot == std::string::npos ? text : text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "wqt";
}

bool CPlenvarDoc::OnOpenDocument(char const* path)
{
    CArch archive(path, CArch::load);
    return Open(archive, path);
}

bool CPlenvarDoc::OpenBytes(void const* data, std::size_t size, char const* name)
{
    // The archive takes its length as an int, so a larger block is refused before the cast could
    // change its size.
    if (size > static_cast<std::size_t>(INT32_MAX))
        return false;
    CArch archive(const_cast<void*>(data), static_cast<int>(size), CArch::load);
    return Open(archive, name);
}

bool CPlenvarDoc::Open(CArch& archive, char const* path)
{
    if (!archive.IsOpen() || archive.GetLength() < kSmallestDocument)
        return false;
    // One file, one sequence of random numbers for its formulas.
    m_compiler.SeedRandom(1);
    try {
        Serialize(archive);
        // Template data lies between the properties and the chunks. Unless it is consumed here,
        // SerializeAttach would take its first bytes for a chunk size.
        if (IsTemplateFile(path))
            SkipTemplateData(archive);
    } catch (LegacyFormatError const&) {
        archive.Close();
        Clear();
        return false;
    }
    SerializeAttach(archive);
    archive.Close();
    // Must run before InitAfterOpen, which may move the first page: numbers follow file order.
    // With pages Background Page, A, B the numbers are 0, 1, 2 and the final order is A (1), B
    // (2), Background Page (0).
    InitDocument();
    m_path = path != nullptr ? path : "";
    InitAfterOpen();
    return true;
}

void CPlenvarDoc::Clear()
{
    // The tool must not keep a page that goes.
    m_tool.SetCurrentPage(nullptr);
    m_properties.m_pages.clear();
    m_documentData.reset();
    m_fontMap.Destroy();
    m_properties.m_fonts.RemoveAll();
}

void CPlenvarDoc::Serialize(CArch& archive)
{
    std::int32_t componentColours = 1;
    ReadHeader(archive, componentColours);
    ReadPages(archive);
    // One value stands between the pages and the document data; it is read only to keep the
    // position right.
    std::int32_t ignored = 0;
    archive >> ignored;
    ReadDocumentData(archive);
    m_properties.Serialize(&archive, m_version, m_fontMap, componentColours);
    PrepareFontArray(m_fontMap);
}

// Three layouts: from version 30 the colour value, an ignored value and two magic numbers; from 3
// to 29 the colour value alone; below 3 nothing, and the colour value is taken as 1.
void CPlenvarDoc::ReadHeader(CArch& archive, std::int32_t& componentColours)
{
    archive >> m_version;
    if (m_version < 0)
        throw LegacyFormatError("negative version");
    if (m_version >= 30) {
        std::int32_t ignored = 0;
        std::int32_t magic[2] = {};
        archive >> componentColours >> ignored >> magic[0] >> magic[1];
        if (magic[0] != kMagicFirst || magic[1] != kMagicSecond || m_version > kHighestVersion)
            throw LegacyFormatError("not a document of this format");
    } else if (m_version >= 3) {
        archive >> componentColours;
    } else {
        componentColours = 1;
    }
    legacy_record::CheckComplete(archive, "header");
}

void CPlenvarDoc::ReadPages(CArch& archive)
{
    int const count = legacy_record::ReadCount(archive, kPageBytes, "pages");
    m_properties.m_pages.clear();
    for (int i = 0; i < count; ++i) {
        // The page joins the list before it is read, so if reading throws, the list already owns
        // it and Clear releases it.
        m_properties.m_pages.push_back(std::make_unique<CPageData>());
        CPageData& page = *m_properties.m_pages.back();
        archive >> page.m_firstValue >> page.m_name >> page.m_objectCounter;
        page.GetRoot()->Serialize(&archive, m_version);
    }
}

// The stream grows with the version: two more words from 21, the flags from 15, an ignored byte
// and the document flag from 12.
void CPlenvarDoc::ReadDocumentData(CArch& archive)
{
    m_documentData = std::make_unique<tagDocumentData>();
    tagDocumentData& data = *m_documentData;
    for (double& value : data.values)
        archive >> value;
    archive >> data.words[0] >> data.words[1];
    if (m_version > 20)
        archive >> data.words[2] >> data.words[3];
    if (m_version > 14)
        for (std::uint8_t& flag : data.flags)
            archive >> flag;
    if (m_version > 11) {
        std::uint8_t ignored = 0;
        archive >> ignored >> m_documentFlag;
    }
    legacy_record::CheckComplete(archive, "document data");
    // The sign of the first value tells whether settings are packed in it, so it is decoded before
    // the sign is dropped below.
    DecodeSettings(data.values[0]);
    if (data.values[0] < 0)
        data.values[0] = -data.values[0];
    // Only a negative value carries an integer: -7.9 gives 7, while zero or a positive value gives
    // 0.
    double const packedInt = data.values[1];
    m_packedInt = packedInt < 0 ? ClampToInt(std::trunc(-packedInt)) : 0;
}

// Unpacks six decimal digits from the whole part, lowest first, and a five-digit number from the
// fraction. For -654321.5 the digits are 1, 2, 3, 4, 5, 6: this document gets 1, 2, 3 and 6, the
// properties get 4 and 5, and m_packedValue becomes 50000.
void CPlenvarDoc::DecodeSettings(double packed)
{
    // Zero, positive values and NaN all mean that nothing is packed; the defaults then leave the
    // two digits in the properties alone.
    if (!(packed < 0)) {
        m_settingDigits[0] = 1;
        m_settingDigits[1] = 2;
        m_settingDigits[2] = 1;
        m_settingDigits[3] = 0;
        m_packedValue = 100;
        return;
    }
    double const v = -packed;
    double const whole = std::isfinite(v) ? std::floor(v) : 0.0;
    double const fraction = std::isfinite(v) ? v - whole : 0.0;
    // The small addend keeps a fraction stored slightly too low from being truncated to the next
    // lower number. A result of 0 is replaced by 100 on the next line.
    auto const value = static_cast<std::uint16_t>(static_cast<std::uint32_t>((fraction + 1e-7) * 100000) & 0xFFFF);
    m_packedValue = value != 0 ? value : 100;
    std::uint8_t digits[6];
    double scaled = whole;
    for (std::uint8_t& digit : digits) {
        // The digits are taken in floating point because the whole part may be larger than any
        // integer type holds.
        digit = static_cast<std::uint8_t>(std::fmod(scaled, 10.0));
        scaled = std::floor(scaled / 10.0);
    }
    m_settingDigits[0] = digits[0];
    m_settingDigits[1] = digits[1];
    m_settingDigits[2] = digits[2];
    m_properties.m_settingDigits[0] = digits[3];
    m_properties.m_settingDigits[1] = digits[4];
    m_settingDigits[3] = digits[5];
}

void CPlenvarDoc::SkipTemplateData(CArch& archive)
{
    std::int32_t word = 0;
    std::uint8_t byte = 0;
    CString text;
    archive >> word >> byte >> text;
    int const count = legacy_record::ReadCount(archive, 4, "template texts");
    for (int i = 0; i < count; ++i)
        archive >> text;
    legacy_record::CheckComplete(archive, "template header");
}

// Each chunk is a four-byte size, a four-byte tag and a body of that size, the size not counting
// the tag. With 82 bytes read after the size, a body of 10 needs 82 + 4 + 10 = 96 bytes in the
// archive.
void CPlenvarDoc::SerializeAttach(CArch& archive)
{
    archive.SetDocument(this);
    while (!archive.IsEOF()) {
        std::uint32_t size = 0x0FFFFFFF;
        if (archive.GetLength() - archive.Tell() < 4)
            break;
        archive >> size;
        // The tag's four bytes count too: a body cut short ends the loop.
        if (std::uint64_t{archive.Tell()} + 4 + size > archive.GetLength())
            break;
        std::int32_t tag = 0;
        archive >> tag;
        try {
            if (tag == kMindTag || tag == kLinkTag) {
                // The body gets its own archive, so its reader cannot run into the next chunk, and
                // the outer archive already stands behind the body however much of it is used.
                std::vector<unsigned char> body(size);
                legacy_record::ReadBytes(archive, body.data(), size);
                CArch chunk(body.data(), static_cast<int>(size), CArch::load);
                chunk.SetDocument(this);
                if (tag == kMindTag)
                    ReadMindChunk(chunk);
                else
                    ReadHyperlinkChunk(chunk);
            } else {
                // A chunk with another tag is kept as raw bytes together with its tag,
                // uninterpreted.
                tagSaveData kept;
                kept.tag = tag;
                void* data = size > 0 ? kept.body.Allocate(size) : nullptr;
                if (size > 0 && data == nullptr)
                    break;
                legacy_record::ReadBytes(archive, data, size);
                m_chunks.Add(kept);
            }
        } catch (std::exception const&) {
            // Chunks read before the failure stay, and the document still opens.
            break;
        }
    }
}

void CPlenvarDoc::ReadMindChunk(CArch& a)
{
    std::int32_t version = 0;
    a >> version >> m_properties.m_arrangeMap;
    m_properties.m_format.Serialize(a, version);
    // Only version 1 stores these digits here; they replace the two that DecodeSettings may have
    // set.
    if (version == 1)
        a >> m_properties.m_settingDigits[0] >> m_properties.m_settingDigits[1];
    if (version > 2)
        a >> m_properties.m_infoFlag;
    if (version > 3) {
        // The colour follows in the stream only when this byte is 0; otherwise m_colours[1] is
        // left as it was.
        std::uint8_t useDefault = 1;
        a >> m_properties.m_orderingMap >> useDefault;
        m_defaultColour = useDefault != 0;
        if (useDefault == 0)
            SerializeColorRef(a, m_colours[1]);
    } else {
        // Up to version 3 no ordering is stored, so it is derived from the arrange value read
        // above.
        m_properties.m_orderingMap = GetDefaultOrderingMap(m_properties.m_arrangeMap);
    }
    MindTrailer& trailer = m_mindTrailer;
    if (version > 4)
        a >> trailer.values[0] >> trailer.values[1] >> trailer.text >> trailer.words[0] >> trailer.words[1] >>
            trailer.words[2] >> trailer.ints[0] >> trailer.ints[1];
    if (version > 6)
        a >> trailer.more[0] >> trailer.more[1];
    if (version > 7)
        a >> m_properties.m_mindFlag >> m_properties.m_mindValue;
}

// A list of shape ids by page: -1 moves on to the next page, -666 ends the list, and another id is
// followed by a flag and, if that is not 0, a text. So 7, 1, "a", -1, 3, 0, -666 gives shape 7 of
// page 0 the text and clears the flag of shape 3 on page 1. Pages count in file order, so this
// must run before InitAfterOpen reorders them.
void CPlenvarDoc::ReadHyperlinkChunk(CArch& a)
{
    int page = 0;
    while (true) {
        std::int32_t id = 0;
        a >> id;
        legacy_record::CheckComplete(a, "hyperlink entry");
        if (id == -666)
            return;
        if (id == -1) {
            ++page;
            continue;
        }
        if (page >= GetPageCount())
            throw LegacyFormatError("hyperlink entry beyond the last page");
        CPaint* paint = GetPage(page)->FindPaint(id);
        // Flag and text are read even when the shape or its hyperlink is not found, or the next id
        // would be read from the wrong place.
        std::uint8_t flag = 0;
        a >> flag;
        CHyperLink* link = paint != nullptr ? paint->m_hyperlink.get() : nullptr;
        CString text;
        if (flag != 0)
            a >> text;
        legacy_record::CheckComplete(a, "hyperlink entry");
        if (link == nullptr)
            continue;
        link->m_second = flag != 0 ? 1 : 0;
        if (flag != 0)
            link->m_secondText = text;
    }
}

// Adds the file's fonts to the document's list and renumbers their users from file key to list
// number. All pairs are collected before the one renumbering pass: with 1 to 2 and 2 to 5, a pass
// for each pair could turn 1 into 5.
void CPlenvarDoc::PrepareFontArray(CFontMap const& map)
{
    CChangesList list;
    for (int i = 0; i < map.GetCount(); ++i) {
        FontMapItem const& item = map.GetAt(i);
        int const number = m_properties.m_fonts.Add(item.font);
        list.AddChangingPair(item.key, number);
    }
    if (list.GetSize() > 0)
        ChangeFontNumbers(&list);
}

void CPlenvarDoc::ChangeFontNumbers(CChangesList* list)
{
    for (auto const& page : m_properties.m_pages) {
        CGroup* root = page->GetRoot();
        for (int i = 0; i < root->GetChildCount(); ++i)
            root->GetChild(i)->ChangeFontNumbers(list);
    }
    CSheetItem_I& font = m_properties.m_defaultCharacter.font;
    int changed = 0;
    // A font cell driven by a formula is left alone, and so is a number that the list does not
    // change.
    if (!font.IsFormulaDriven() && list->NeedChange(font.GetData(), &changed))
        font.SetData(changed);
}

void CPlenvarDoc::InitDocument()
{
    m_properties.m_pageCounter = 0;
    for (auto const& page : m_properties.m_pages) {
        CGroup* root = page->GetRoot();
        root->SetPointerGroup(nullptr);
        TRANSFORM& transform = root->m_transform;
        // The root's origin and local pin become 0 before SetPos, except for cells whose value
        // comes from a formula.
        for (CSheetItem* cell : {&transform.originX, &transform.originY, &transform.localPinX, &transform.localPinY})
            legacy_record::SetUnlessDriven(*cell, 0.0);
        root->SetPos(nullptr);
        page->m_pageNumber = m_properties.m_pageCounter++;
    }
}

void CPlenvarDoc::InitAfterOpen()
{
    auto& pages = m_properties.m_pages;
    // Moves a leading background page to the end and keeps the order of the others; a page of that
    // name elsewhere stays where it is.
    if (!pages.empty() && pages.front()->m_name == kBackgroundPage)
        std::rotate(pages.begin(), pages.begin() + 1, pages.end());
    for (auto const& page : pages) {
        page->GetRoot()->SetPointerGroup(nullptr);
        page->SetArrayDelID();
    }
    // With this switch off the pages stay unprepared, and each needs PreparePage later.
    if (!m_prepareOnOpen)
        return;
    for (int index = 0; index < GetPageCount(); ++index)
        PreparePage(index);
}

// The index must name an existing page. Cells are compiled first, then the drawn points are set,
// and only then the clip bounds and branch attachments.
void CPlenvarDoc::PreparePage(int index)
{
    // Formulas compile without removing the links they make while the
    // page is brought into its working state.
    CPageData* page = SelectPage(index);
    CGroup* root = page->GetRoot();
    m_compiler.SetRemoveLink(false);
    root->PrepareAll(&m_tool);
    // Link removal is switched on again as soon as the page is compiled, so formulas compiled
    // later run with it.
    m_compiler.SetRemoveLink(true);
    page->m_prepared = true;
    root->SetDrawPoint();
    root->SetClipMinMax();
    root->UpdateBranchAttachments();
}
