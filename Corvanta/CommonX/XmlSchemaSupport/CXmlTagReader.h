#pragma once
// The XML archive's reading half: a file goes through the framework's push
// parser in 64 KiB chunks and every element is dispatched through a tag
// table. An element that is not registered is transparent (its children
// are judged against the nearest registered ancestor); a registered element
// under a parent it may not stand under is skipped with all its content.
//
// A data cell holds the latest occurrence of its element. When an element
// starts, the cells of the elements registered under it are cleared, so a
// parent's end handler never reads a child's value left over from another
// parent (a task without a name does not take the calendar's).
//
// Handlers run inside libxml2's C frames: anything they throw is caught at
// the edge, recorded as the error and the parse stops.

#include "CNewXmlArch.h"

#include "CSAXInterface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CNewParamCell;
class CTagItem;
class CTagTable;
class CXMLPushParser;

class CXmlTagReader : public CSAXInterface {
public:
    using ErrCode = CNewXmlArch::ErrCode;

    static constexpr std::size_t kChunkSize = 64 * 1024;

    CXmlTagReader() = default;
    ~CXmlTagReader() override;

    // The schema (not owned). With a root name, a top-level element of
    // another name is skipped with a warning.
    void SetSchema(CTagTable* schema, char const* root = nullptr);

    // Parses the file or the bytes. errNone for a well-formed document,
    // errOpenFile when the file cannot be read, errParsing when it is not
    // well formed, a handler's code when one failed. An empty input parses
    // nothing and is errNone: SawRoot tells whether there was a document.
    ErrCode Read(std::wstring const& path);
    ErrCode ReadBytes(std::string_view bytes);

    bool IsParsing() const { return m_parser != nullptr; }
    // The registered elements open: in the end handler of an element that
    // stands directly in the root, 1 (the root).
    std::size_t GetLevel() const { return m_history.size(); }
    bool SawRoot() const { return m_sawRoot; }
    ErrCode GetErrorCode() const { return m_error; }
    std::wstring const& GetErrors() const { return m_errors; }
    std::vector<std::wstring> const& GetWarnings() const { return m_warnings; }

    // For handlers: the data of the latest occurrence of the element; null
    // outside a parse or for an element that is not registered.
    CNewParamCell const* LoadTag(char const* name) const;
    // Drops the element's data; when the element is open, its content is
    // skipped and its end handler does not run.
    void UnloadTag(char const* name);
    // Records an error from a handler and stops the parse.
    void Fail(ErrCode code, std::wstring const& text);
    void AddWarning(std::wstring const& text) { m_warnings.push_back(text); }

    // Skipping, by an element's innermost place in the history.
    int FindHistoryTag(char const* name) const;
    bool SkipTag(char const* name);
    bool IsSkippedTag(char const* name = nullptr) const;
    void ClearSkippedTag();

    void OnStartDocument() override;
    void OnEndDocument() override;
    void OnStartElement(unsigned char const* name, unsigned char const* const* attributes) override;
    void OnEndElement(unsigned char const* name) override;
    void OnCharacters(unsigned char const* chars, int length) override;
    void OnCdataBlock(unsigned char const* chars, int length) override;

private:
    template <typename ReadChunk>
    ErrCode Parse(ReadChunk readChunk);
    template <typename Event>
    void Guarded(Event event);
    void StartElement(char const* name, unsigned char const* const* attributes);
    void EndElement(char const* name);
    void AppendText(unsigned char const* chars, int length, bool cdata);
    CNewParamCell* CurrentCell() const;
    void Reset();

    CTagTable* m_schema = nullptr;
    std::string m_root;
    CXMLPushParser* m_parser = nullptr;
    std::vector<CTagItem*> m_history;
    std::string m_skippedName;
    int m_skippedIndex = -1;
    bool m_sawRoot = false;
    ErrCode m_error = CNewXmlArch::errNone;
    std::wstring m_errors;
    std::vector<std::wstring> m_warnings;
};
