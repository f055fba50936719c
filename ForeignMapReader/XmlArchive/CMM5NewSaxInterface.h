#pragma once
// The SAX layer of one parse of the foreign-map reader: the framework's
// parser binding delivers the document's events here. Every element is
// looked up in the tag table; the registered ones that are open form a
// stack, and an element is accepted only under a parent its item permits
// (the nearest open registered element: unregistered elements are
// transparent, their text joining that element's cell). An accepted
// element's attributes and text are collected in its item's data cell and
// its handlers run; a misplaced element is reported once and skipped with
// its whole subtree, as is an element whose start handler unloads it.
//
// The layer belongs to its archive and to one parse, so parses on several
// threads do not meet. Once the archive holds an error, no handler runs
// again and the parser is stopped.

#include "CSAXInterface.h"

#include <string>
#include <vector>

class CMM5NewXmlArch;
class CMM5TagItem;
class CMM5TagTable;
class CXMLPushParser;

class CMM5NewSaxInterface : public CSAXInterface {
public:
    // Longest misplaced-element warning, terminator included.
    static constexpr std::size_t kWarningSize = 256;

    explicit CMM5NewSaxInterface(CMM5NewXmlArch& arch);
    ~CMM5NewSaxInterface() override;

    void SetSchema(CMM5TagTable* schema) { m_schema = schema; }
    // The parser feeding this layer: its position and its stop.
    void SetParser(CXMLPushParser* parser) { m_parser = parser; }

    int GetLineNumber() const;
    int GetColumnNumber() const;
    // The number of open registered elements.
    int GetLevel() const { return static_cast<int>(m_stack.size()); }

    // The position (0 at the bottom) of the topmost open element of that
    // registered name, or -1.
    int FindHistoryTag(char const* name) const;
    // Skips the open element's subtree; false when it is not open or an
    // enclosing subtree is skipped already.
    bool SkipTag(char const* name);
    // Null asks whether anything is skipped.
    bool IsSkippedTag(char const* name) const;
    void ClearSkippedTag();

    void OnStartDocument() override;
    void OnEndDocument() override;
    void OnStartElement(unsigned char const* name, unsigned char const* const* attributes) override;
    void OnEndElement(unsigned char const* name) override;
    void OnCharacters(unsigned char const* chars, int length) override;
    void OnWarning(char const* message) override;
    void OnError(char const* message) override;

private:
    struct SkipInfo {
        std::string name;
        int position = -1;
    };

    template <typename Event>
    void Guarded(Event&& event) noexcept;
    void StartElement(unsigned char const* name, unsigned char const* const* attributes);
    void EndElement(unsigned char const* name);
    void Characters(unsigned char const* chars, int length);

    bool IsSkipping() const { return m_skip.position >= 0; }
    // True once the archive holds an error: the parse is over for the
    // handlers, and the parser is told to stop.
    bool HasStopped();
    void Misplaced(char const* name);

    CMM5NewXmlArch& m_arch;
    CMM5TagTable* m_schema = nullptr;
    CXMLPushParser* m_parser = nullptr;
    std::vector<CMM5TagItem*> m_stack;
    SkipInfo m_skip;
};
