#pragma once
// The document object of one foreign-map import: it runs the two passes
// over the document's XML with the schema, and the schema's handlers find
// through it the caller's root record and the record they are filling.
// Both passes read the same bytes, held by the caller.

#include <string>
#include <string_view>

class CMM5ImportSchema;
struct VORE_CENTRAL_TOPIC;
struct VORE_TOPIC;

class CMMan5XmlSerializer {
public:
    CMMan5XmlSerializer() = default;
    virtual ~CMMan5XmlSerializer() = default;
    CMMan5XmlSerializer(CMMan5XmlSerializer const&) = delete;
    CMMan5XmlSerializer& operator=(CMMan5XmlSerializer const&) = delete;

    // Pass 0, then (when it ended without an error) pass 1; true when both
    // ended without an error. `name` names the document in messages.
    virtual bool LoadDocument(std::string_view xml, std::string name, CMM5ImportSchema* schema,
                              VORE_CENTRAL_TOPIC* root);

    std::string const& GetFileName() const { return m_fileName; }
    // The zip container the XML came from, for handlers that read its
    // other entries; empty when the XML was not read from one.
    std::string const& GetArchivePath() const { return m_archivePath; }
    void SetArchivePath(std::string path) { m_archivePath = std::move(path); }
    VORE_CENTRAL_TOPIC* GetRoot() const { return m_root; }
    VORE_TOPIC* GetCurTopic() const { return m_curTopic; }
    void SetCurTopic(VORE_TOPIC* topic) { m_curTopic = topic; }
    // The errors and warnings of the last pass that ran.
    std::string const& GetErrors() const { return m_errors; }
    std::string const& GetWarnings() const { return m_warnings; }

private:
    bool RunPass(std::string_view xml, CMM5ImportSchema& schema, int pass);

    std::string m_fileName;
    std::string m_archivePath;
    VORE_CENTRAL_TOPIC* m_root = nullptr;
    VORE_TOPIC* m_curTopic = nullptr;
    std::string m_errors;
    std::string m_warnings;
};
