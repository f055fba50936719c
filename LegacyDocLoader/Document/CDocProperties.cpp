/*
 * Reads and holds the settings shared by a whole drawing: fonts, scale, texts, layers, palette and
 * default formats. Serialize takes them in strict file order, where the version decides which
 * fields exist and how wide they are, and hands the default formats to ReadDefaultFormats. The
 * lookups then turn font numbers, page numbers and colours into entries, with a fallback for font
 * and page numbers that match nothing. UpdateFontNumbers carries the fonts of a map over to this
 * document's list by renumbering the pages' contents.
 */
#include "CDocProperties.h"

#include "ArchiveValues.h"
#include <cstring>

#include "CArch.h"
#include "CChangesList.h"
#include "CFontMap.h"
#include "CGroup.h"
#include "NumericFunctions.h"
#include "RecordReading.h"

using legacy_record::ReadCells;
using legacy_record::RenumberAlignment;
using legacy_record::SetUnlessDriven;


CDocProperties::CDocProperties(CPlenvarDoc* document) : m_document(document)
{
    // These values stay where a file gives none: the text defaults are read only from version 10
    // on, and the size only from version 29 on.
    m_defaultCharacter.size.SetData(10);
    m_defaultParagraph.alignment.SetData(1);
    m_defaultBlock.verticalAlign.SetData(1);
    m_scale.SetData(1.0);
}

void CDocProperties::Serialize(CArch* archive, int version, CFontMap& fontMap, int componentColours)
{
    CArch& a = *archive;
    // Up to version 16 the fonts stand here as a list and go to m_fonts; later files have a keyed
    // map, read into the caller's fontMap, and m_fonts is not touched.
    if (version <= 16) {
        int const count = legacy_record::ReadCount(a, 5, "fonts");
        for (int i = 0; i < count; ++i) {
            FONTNAME font;
            ReadFontName(a, font);
            m_fonts.Add(font);
        }
    } else {
        fontMap.Serialize(a);
    }
    a >> m_d2 >> m_shadowOffsetY >> m_shadowOffsetX >> m_scaleNumerator >> m_scaleDenominator;
    // Read through a local, so the file's number is consumed whether or not the cell takes it.
    double scale = m_scale.GetData();
    a >> scale;
    SetUnlessDriven(m_scale, scale);
    a >> m_d1 >> m_author >> m_scaleIndex >> m_d3 >> m_company >> m_comments >> m_subject >> m_fourthInfo;
    a >> m_d4 >> m_d5 >> m_pageWidth >> m_pageHeight >> m_activeLayer;
    for (LayerData& layer : m_layers)
        a >> layer.visible >> layer.locked >> layer.name >> layer.hasColour >> layer.colour;
    for (std::uint32_t& colour : m_palette) {
        // Colours are plain 32-bit values up to version 2 or when componentColours is 0; otherwise
        // SerializeColorRef reads them.
        if (version <= 2 || componentColours == 0)
            a >> colour;
        else
            SerializeColorRef(a, colour);
    }
    if (version > 8)
        ReadDefaultFormats(a, version);
    legacy_record::CheckComplete(a, "document properties");
}

void CDocProperties::ReadDefaultFormats(CArch& a, int version)
{
    a >> m_defaultFill.background;
    // The foreground is a full cell from version 20 on and a single byte before; either way it
    // lies between the background and the pattern.
    if (version > 19) {
        m_defaultFill.Serialize(&a);
    } else {
        std::uint8_t foreground = 0;
        a >> foreground;
        SetUnlessDriven(m_defaultFill, foreground);
    }
    a >> m_defaultFill.fillPattern >> m_defaultFill.colour2 >> m_defaultFill.colour1 >> m_defaultFill.shadowPattern;
    a >> m_defaultLine.linePattern >> m_defaultLine.lineWidth >> m_defaultLine.lineColour >>
        m_defaultLine.beginArrow >> m_defaultLine.endArrow >> m_defaultLine.arrowSize;
    // A version 9 record ends with the line format, so reading on would run into the data that
    // follows.
    if (version == 9)
        return;
    CHARACTER& run = m_defaultCharacter;
    if (version > 28) {
        // Two cells between style and size have no field here but must be read to reach the size.
        CSheetItem_Bt dropped[2];
        ReadCells(a, {&run.font, &run.colour, &run.style, &dropped[0], &dropped[1], &run.size});
    } else {
        std::int32_t font = 0;
        std::uint8_t colour = 0;
        std::uint8_t style = 0;
        // The older form has plain numbers in the same order and no size, which keeps the
        // constructor's 10.
        std::uint8_t dropped[2] = {};
        a >> font >> colour >> style >> dropped[0] >> dropped[1];
        SetUnlessDriven(run.font, font);
        SetUnlessDriven(run.colour, colour);
        SetUnlessDriven(run.style, style);
    }
    if (version > 12) {
        std::uint8_t flag = 0;
        std::uint8_t selection = 0;
        a >> flag >> selection;
        m_documentFlag = flag != 0;
        // Only the lowest bit counts: 3 gives 1 and 2 gives 0. The second flag is cleared, not
        // read.
        m_selectionFlag = selection & 1;
        m_secondFlag = 0;
    }
    if (version > 33) {
        std::int32_t dropped = 0;
        // From version 34 on an extra number stands before the paragraph cells; it is read only to
        // get past it.
        a >> dropped;
    }
    PARAGRAF& paragraph = m_defaultParagraph;
    // The alignment lies between the third and fourth spacing in the file, so the order of this
    // list must not be tidied.
    ReadCells(a, {&paragraph.spacing[0], &paragraph.spacing[1], &paragraph.spacing[2], &paragraph.alignment,
                  &paragraph.spacing[3], &paragraph.spacing[4], &paragraph.number});
    ReadCells(a, {&m_defaultBlock.verticalAlign, &m_defaultBlock.topMargin, &m_defaultBlock.bottomMargin,
                  &m_defaultBlock.leftMargin, &m_defaultBlock.rightMargin, &m_defaultBlock.background});
    // Files up to version 22 number their alignments differently, so both cells are converted,
    // once they have been read.
    if (version <= 22) {
        RenumberAlignment(m_defaultBlock.verticalAlign);
        RenumberAlignment(m_defaultParagraph.alignment);
    }
}

FONTNAME const& CDocProperties::GetFontName(int number) const
{
    if (number >= 0 && number < m_fonts.GetSize())
        return m_fonts[number];
    // Tried when the list has no such position. The range test comes before the narrowing, or
    // 65537 would turn into key 1 and return another font.
    if (m_fontMap != nullptr && number >= 0 && number <= 0xFFFF)
        if (FontMapItem const* item = m_fontMap->GetItemByKey(static_cast<std::uint16_t>(number)))
            return item->font;
    return defFontName;
}

int CDocProperties::MatchFont(FONTNAME const& font) const
{
    // Compares names alone and takes the first match; the length bound lets a name fill its whole
    // array without a terminator.
    for (int i = 0; i < m_fonts.GetSize(); ++i)
        if (std::strncmp(m_fonts[i].name, font.name, FONTNAME::kNameSize) == 0)
            return i;
    return -1;
}

CString CDocProperties::GetPagesName(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return CString();
    return GetPage(index)->m_name;
}

int CDocProperties::UpdateFontNumbers(CFontMap const* map)
{
    if (map == nullptr)
        return 0;
    CChangesList list;
    for (int i = 0; i < map->GetCount(); ++i) {
        FontMapItem const& item = map->GetAt(i);
        // An item whose key is already the position of an equal font needs no change.
        bool const same = item.key < m_fonts.GetSize() && m_fonts[item.key] == item.font;
        if (same)
            continue;
        int const match = MatchFont(item.font);
        // Key 3 with its name at position 1 gives the pair 3 to 1; a name not in the list gives -1
        // as the new number.
        if (match != item.key)
            list.AddChangingPair(item.key, match);
    }
    // The pairs are all collected first, so each page's tree is walked once.
    if (list.GetSize() > 0)
        for (auto const& page : m_pages)
            page->GetRoot()->ChangeFontNumbers(&list);
    // Means that a map was given, not that anything was renumbered.
    return 1;
}

FONTNAME const& CDocProperties::GetValidFontName(int number) const
{
    // Unlike GetFontName, passes over a list entry whose flag is not 0 and asks the map instead.
    if (number >= 0 && number < m_fonts.GetSize() && m_fonts[number].flag == 0)
        return m_fonts[number];
    if (m_fontMap != nullptr && number >= 0 && number <= 0xFFFF)
        if (FontMapItem const* item = m_fontMap->GetItemByKey(static_cast<std::uint16_t>(number)))
            return item->font;
    return defFontName;
}

int CDocProperties::GetColorIndex(std::uint32_t colour) const
{
    return CalcColorIndex(colour, m_palette, 256);
}

int CDocProperties::GetPageInd(CPageData const* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == page)
            return i;
    return -1;
}

CPageData* CDocProperties::GetPageByPaint(CPaint const* paint) const
{
    if (m_pages.empty())
        return nullptr;
    CPaint const* top = paint;
    // Climbs to the outermost parent, since pages are known by their root. A paint whose top is no
    // page's root gets the first page, so null comes back only for a document without pages.
    while (top != nullptr && top->m_parent != nullptr)
        top = top->m_parent;
    for (auto const& page : m_pages)
        if (page->GetRoot() == top)
            return page.get();
    return m_pages.front().get();
}

CPageData* CDocProperties::GetPageByPageID(int number) const
{
    int const index = GetPageIndByPageID(number);
    return index >= 0 ? GetPage(index) : nullptr;
}

int CDocProperties::GetPageIndByPageID(int number) const
{
    // If two pages share a number, the first one is found.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_pageNumber == number)
            return i;
    return -1;
}

int CDocProperties::GetPageIDByInd(int index) const
{
    return index >= 0 && index < GetPageCount() ? GetPage(index)->m_pageNumber : -1;
}

int CDocProperties::GetGridIndex() const
{
    // Units 2 and 3 share entry 1 and unit 5 shares entry 4; other units are their own index.
    switch (m_measureUnit) {
    case 2:
    case 3: return 1;
    case 5: return 4;
    default: return m_measureUnit;
    }
}

void CDocProperties::SetDefaultPalette()
{
    // The first sixteen entries and the rows the old tables are known by;
    // the others run through a 6 x 6 x 6 cube of the web's steps.
    static constexpr std::uint8_t kFirst[16][3] = {
        {0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255}, {0, 127, 255},
        {255, 0, 255}, {191, 191, 191}, {127, 127, 127}, {255, 191, 0}, {255, 127, 0}, {127, 127, 0},
        {0, 127, 127}, {0, 0, 191},   {127, 0, 127}, {255, 255, 255},
    };
    // Red goes in the lowest byte: (0, 111, 255) becomes 0xFF6F00.
    auto pack = [](int r, int g, int b) {
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
    };
    for (int i = 0; i < 256; ++i) {
        // Entry 100 is cube place 84, which gives (102, 102, 0). The cube is used up at entry 231,
        // and the remainder makes 232 to 255 repeat its beginning.
        int const cube = (i - 16) % 216;
        m_palette[i] = i < 16 ? pack(kFirst[i][0], kFirst[i][1], kFirst[i][2])
                              : pack(cube / 36 * 51, cube / 6 % 6 * 51, cube % 6 * 51);
    }
    // Set after the loop, which would otherwise overwrite them with cube colours.
    m_palette[123] = pack(0, 111, 255);
    m_palette[124] = pack(0, 143, 255);
    m_palette[255] = pack(239, 239, 239);
}

LayerData* CDocProperties::Layer(int layer)
{
    // The one range check for layer numbers. Through its null the setters ignore a bad number and
    // the getters return an empty name, false or 0.
    return layer >= 0 && layer < kLayers ? &m_layers[layer] : nullptr;
}

LayerData const* CDocProperties::Layer(int layer) const
{
    return layer >= 0 && layer < kLayers ? &m_layers[layer] : nullptr;
}

void CDocProperties::SetActiveLayer(int layer)
{
    // A bad number leaves the active layer as it was.
    if (Layer(layer) != nullptr)
        m_activeLayer = layer;
}

void CDocProperties::SetVisible(int layer, bool visible)
{
    if (LayerData* data = Layer(layer))
        data->visible = visible;
}

void CDocProperties::SetLock(int layer, bool locked)
{
    if (LayerData* data = Layer(layer))
        data->locked = locked;
}

void CDocProperties::SetLayerName(int layer, CString const& name)
{
    if (LayerData* data = Layer(layer))
        data->name = name;
}

void CDocProperties::SetHasColor(int layer, bool hasColour)
{
    if (LayerData* data = Layer(layer))
        data->hasColour = hasColour;
}

void CDocProperties::SetLayerColor(int layer, std::uint32_t colour)
{
    if (LayerData* data = Layer(layer))
        data->colour = colour;
}

CString CDocProperties::GetLayerName(int layer) const
{
    LayerData const* data = Layer(layer);
    return data != nullptr ? data->name : CString();
}

bool CDocProperties::HasColor(int layer) const
{
    LayerData const* data = Layer(layer);
    return data != nullptr && data->hasColour;
}

std::uint32_t CDocProperties::GetLayerColor(int layer) const
{
    LayerData const* data = Layer(layer);
    // 0 is also the value of black, so the result alone does not tell whether the layer exists or
    // has a colour; HasColor does for the latter.
    return data != nullptr ? data->colour : 0;
}
