/*
 * Runs one schema twice over the same XML, with a new archive for each pass; the second pass
 * starts only if the first returned code 0.
 */
#include "CMMan5XmlSerializer.h"

#include "CMM5ImportSchema.h"
#include "CMM5NewXmlArch.h"
#include "VORERecords.h"

bool CMMan5XmlSerializer::LoadDocument(std::string_view xml, std::string name, CMM5ImportSchema* schema,
                                       VORE_CENTRAL_TOPIC* root)
{
    m_fileName = std::move(name);
    m_root = root;
    m_curTopic = root;
    if (schema == nullptr)
        return false;
    return RunPass(xml, *schema, 0) && RunPass(xml, *schema, 1);
}

// One archive per pass; the schema does not keep it after the pass.
bool CMMan5XmlSerializer::RunPass(std::string_view xml, CMM5ImportSchema& schema, int pass)
{
    schema.SetPassCount(pass);
    CMM5NewXmlArch arch(xml, m_fileName.c_str());
    if (!arch.IsLoading() || schema.BucketCount() == 0 || arch.IsParsing())
        return false;
    schema.SetDocManager(this);
    arch.SetSchema(&schema);
    int const code = arch.StartParser();
    schema.SetArch(nullptr);
    // Copied now because the archive ends with this function; a pass refused above leaves the
    // earlier messages in place.
    m_errors = arch.GetErrors();
    m_warnings = arch.GetWarnings();
    return code == 0;
}
