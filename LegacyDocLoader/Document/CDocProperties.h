#pragma once
// What an older document knows apart from its drawings: the pages (owned,
// in page order), the palette, the default formats, the layers, the font
// table, the document information, page size and drawing scale, and the
// mind-map format profile.

#include <cstdint>
#include <memory>
#include <vector>

#include "CArray.h"
#include "CHARACTER.h"
#include "CPageData.h"
#include "CSheetItem_D.h"
#include "CString.h"
#include "FILLFORMAT.h"
#include "FONTNAME.h"
#include "FormatMapData.h"
#include "PAINT_ATTR.h"
#include "PARAGRAF.h"
#include "TXTBLOCKFORMAT.h"

class CArch;
class CChangesList;
class CFontMap;
class CPlenvarDoc;

struct LayerData {
    bool visible = true;
    bool locked = false;
    CString name = "Layer";
    bool hasColour = false;
    std::uint32_t colour = 0;
};

class CDocProperties {
public:
    static constexpr int kLayers = 9;

    explicit CDocProperties(CPlenvarDoc* document);

    // Reads the properties record; newer versions put their font map into
    // fontMap. componentColours chooses the palette's form.
    void Serialize(CArch* archive, int version, CFontMap& fontMap, int componentColours);

    bool IsVisible(int layer) const { return layer < 0 || layer >= kLayers || m_layers[layer].visible; }
    bool IsLock(int layer) const { return layer >= 0 && layer < kLayers && m_layers[layer].locked; }
    FONTNAME const& GetFontName(int number) const;
    // The first table entry of this name, or -1.
    int MatchFont(FONTNAME const& font) const;
    CString GetPagesName(int index) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPageData* GetPage(int index) const { return m_pages.at(static_cast<std::size_t>(index)).get(); }
    // 1 when the map renumbered anything, 0 without a map.
    int UpdateFontNumbers(CFontMap const* map);
    // As GetFontName, skipping a table entry whose flag is set.
    FONTNAME const& GetValidFontName(int number) const;
    // The nearest palette entry.
    int GetColorIndex(std::uint32_t colour) const;
    int GetPageInd(CPageData const* page) const;
    // The page whose root holds the group (through its parents); the first
    // page when there is one page or none matches.
    CPageData* GetPageByPaint(CPaint const* paint) const;
    CPageData* GetPageByPageID(int number) const;
    int GetPageIndByPageID(int number) const;
    int GetPageIDByInd(int index) const;
    // The measure unit with 2 and 3 as 1 and 5 as 4.
    int GetGridIndex() const;
    CSheetItem_D& GetScaleSheet() { return m_scale; }
    // The palette of the old editor's tables (nothing calls it on open).
    void SetDefaultPalette();

    // Layers 0 to 8; other indexes are ignored (getters answer defaults).
    void SetActiveLayer(int layer);
    void SetVisible(int layer, bool visible);
    void SetLock(int layer, bool locked);
    void SetLayerName(int layer, CString const& name);
    void SetHasColor(int layer, bool hasColour);
    void SetLayerColor(int layer, std::uint32_t colour);
    CString GetLayerName(int layer) const;
    bool HasColor(int layer) const;
    std::uint32_t GetLayerColor(int layer) const;

    std::uint32_t m_palette[256] = {};
    FILLFORMAT m_defaultFill;
    PAINT_ATTR m_defaultLine;
    CHARACTER m_defaultCharacter;
    PARAGRAF m_defaultParagraph;
    TXTBLOCKFORMAT m_defaultBlock;
    bool m_infoFlag = false;
    FormatMapData m_format;
    std::int32_t m_arrangeMap = 0;
    std::int32_t m_orderingMap = 0;
    double m_d1 = 0.0;
    std::int32_t m_activeLayer = 0;
    LayerData m_layers[kLayers];
    CString m_author;
    CString m_company;
    CString m_comments;
    CString m_subject;
    CString m_fourthInfo;
    std::int32_t m_d2 = 0;
    std::int32_t m_d3 = 0;
    std::int32_t m_d4 = 0;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    double m_shadowOffsetY = 20.0;
    double m_shadowOffsetX = 20.0;
    CString m_scaleNumerator = "1";
    CString m_scaleDenominator = "1";
    CSheetItem_D m_scale;
    std::int32_t m_d5 = 1;
    std::int32_t m_scaleIndex = 11;
    // Nothing in the format stores it: millimetres (unit 8 of the unit
    // table), as the lengths are.
    std::int32_t m_measureUnit = 8;
    CArray<FONTNAME> m_fonts;
    CFontMap const* m_fontMap = nullptr;
    bool m_documentFlag = true;
    CPlenvarDoc* m_document;
    std::uint8_t m_settingDigits[2] = {};
    double m_mindValue = 600.0;
    bool m_mindFlag = true;
    std::vector<std::unique_ptr<CPageData>> m_pages;
    std::uint8_t m_selectionFlag = 1;
    std::uint8_t m_secondFlag = 0;
    std::int32_t m_pageCounter = 0;

private:
    void ReadDefaultFormats(CArch& archive, int version);
    LayerData* Layer(int layer);
    LayerData const* Layer(int layer) const;
};
