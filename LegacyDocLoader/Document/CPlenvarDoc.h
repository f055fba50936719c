#pragma once
// The older native document: reads the header, pages, document-data record
// and properties, then the trailing chunks, and moves a first page named
// "Background Page" last. An open either reads the document whole or
// keeps nothing; the chunk area keeps what it read before a bad chunk.

#include <cstdint>
#include <memory>
#include <vector>

#include "CArray.h"
#include "CCompiler.h"
#include "CDocProperties.h"
#include "CFontMap.h"
#include "CTool.h"
#include "tagDocumentData.h"
#include "tagSaveData.h"

class CArch;

class CPlenvarDoc {
public:
    static constexpr std::int32_t kMindTag = 0x444E494D;
    static constexpr std::int32_t kLinkTag = 0x4859504C;
    static constexpr std::int32_t kPrintTag = 0x50524E54;
    static constexpr int kHighestVersion = 37;

    CPlenvarDoc();
    virtual ~CPlenvarDoc();
    CPlenvarDoc(CPlenvarDoc const&) = delete;
    CPlenvarDoc& operator=(CPlenvarDoc const&) = delete;

    // Opens the file at path (UTF-8); true only when the document was read.
    virtual bool OnOpenDocument(char const* path);
    // The same over bytes in memory, named as a file would be (the name
    // tells a template).
    bool OpenBytes(void const* data, std::size_t size, char const* name);

    static bool IsTemplateFile(char const* path);

    CDocProperties& GetProperties() { return m_properties; }
    int GetPageCount() const { return m_properties.GetPageCount(); }
    CPageData* GetPage(int index) const { return m_properties.GetPage(index); }
    CFontMap const& GetFontMap() const { return m_fontMap; }
    CArray<tagSaveData> const& GetKeptChunks() const { return m_chunks; }
    tagDocumentData const* GetDocumentData() const { return m_documentData.get(); }
    int GetVersion() const { return m_version; }
    // The document's tool and formula compiler: its formulas compile and
    // evaluate with these, never with another document's.
    CTool& GetTool() { return m_tool; }
    CCompiler& GetCompiler() { return m_compiler; }
    // Makes page index the tool's current page and gives the tool to every
    // paint of the page, as its preparation begins; null for no such page.
    CPageData* SelectPage(int index);
    // Brings page index into its working state as an open does: formulas
    // compiled, ends glued, drawn points, clip boxes, owners and levels.
    void PreparePage(int index);

    std::uint32_t m_colours[2] = {0xC0C0C0, 0xFFFFFF};
    bool m_defaultColour = true;
    bool m_documentFlag = false;
    std::uint8_t m_settingDigits[4] = {1, 2, 0, 0};  // digits 0, 1, 2 and 5
    std::uint16_t m_packedValue = 0;
    std::int32_t m_packedInt = 0;
    struct MindTrailer {
        double values[2] = {};
        CString text;
        std::uint32_t words[3] = {};
        std::int32_t ints[2] = {};
        std::uint32_t more[2] = {};
    } m_mindTrailer;
    CString m_path;
    // Whether an open prepares the pages; the tests of the records as
    // read turn it off.
    bool m_prepareOnOpen = true;

    // Reads header, pages, document-data record and properties.
    void Serialize(CArch& archive);
    // Reads the trailing chunks.
    void SerializeAttach(CArch& archive);
    // Appends the map's fonts to the table and renumbers the runs of every
    // page and the default run from their keys to their table indexes.
    void PrepareFontArray(CFontMap const& map);
    void ChangeFontNumbers(CChangesList* list);

private:
    bool Open(CArch& archive, char const* path);
    void ReadHeader(CArch& archive, std::int32_t& componentColours);
    void ReadPages(CArch& archive);
    void ReadDocumentData(CArch& archive);
    void DecodeSettings(double packed);
    void SkipTemplateData(CArch& archive);
    void ReadMindChunk(CArch& archive);
    void ReadHyperlinkChunk(CArch& archive);
    void InitDocument();
    // Moves a background page last and prepares every page.
    void InitAfterOpen();
    void Clear();

    CDocProperties m_properties;
    CTool m_tool;
    CCompiler m_compiler;
    CFontMap m_fontMap;
    std::unique_ptr<tagDocumentData> m_documentData;
    CArray<tagSaveData> m_chunks;
    int m_version = 0;
};
