#pragma once
// Writes every page of a document as one RTF file: each topic a paragraph
// indented 367 twips per level, optionally numbered, with its title's own
// fonts and colours, then its link and note; "\page" between pages. The
// font and colour tables of all titles and notes are merged into one pair
// (one "Arial" per character set in front, white and black first), and
// each title and note is renumbered against them. The file is 7-bit ASCII
// (other characters as "\uN?"), is written beside the target and replaces
// it only when complete; nothing is opened afterwards.

#include <map>
#include <string>
#include <vector>

#include "CQKFontInfo.h"

class CKQOutlineExportDlgData;
class IKJTask;
class IKJTreeItem;
class IKQOutlineDocument;

class CKQRtfOutlineExport {
public:
    struct Options {
        bool numbering = false;
        bool links = true;
        bool notes = true;
    };

    // The document's RTF outline (format code 11): 0 when written, 1 when
    // not (the previous file then stays).
    static int Export(IKQOutlineDocument& document, std::wstring const& path, CKQOutlineExportDlgData const& options);

    CKQRtfOutlineExport(IKQOutlineDocument& document, Options options);

    // The whole file as text.
    std::string Build();
    bool WriteTo(std::wstring const& path);

    std::vector<CQKFontInfo> const& GetFontTable() const { return m_fonts; }
    std::vector<unsigned long> const& GetColourTable() const { return m_colours; }

    // Every "\tag" followed directly by digits gets map[n] for its number n
    // (when n is in the map and map[n] is not negative).
    static void ChangeTagNumberRTF(std::wstring& piece, std::wstring_view tag, std::vector<int> const& map);
    // The body runs of an RTF text: the pieces between closing braces that
    // hold no brace themselves.
    static std::vector<std::wstring> RTF2StringArray(std::wstring const& rtf);
    // The display path of a topic: its page's name, then the titles from
    // the page's top-level topic down, each after "/"; empty when no topic
    // has the ID.
    std::wstring BuildTopicPath(int topicID);

private:
    void FillRTFTables();
    void AddItems(std::wstring const& rtf);
    void WriteHeader();
    void WritePage(IKJTreeItem* root);
    void WriteTopic(IKJTreeItem* item, int level);
    std::wstring NextNumber(int level);
    void WriteTextOnly(std::wstring const& text, int level, bool endParagraph);
    void WriteFormatted(std::wstring const& rtf, int level);
    void WriteAscii(std::wstring_view text);

    IKQOutlineDocument& m_document;
    Options m_options;
    std::vector<CQKFontInfo> m_fonts;
    std::vector<unsigned long> m_colours;
    std::vector<int> m_numbers;
    std::map<int, IKJTreeItem*> m_topicsByID;
    std::string m_out;
};
