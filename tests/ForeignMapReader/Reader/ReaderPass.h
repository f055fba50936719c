#pragma once
// One pass of the reader's XML archive over a document held in memory,
// with a schema of the tests and a serializer as its document manager.

#include <string>
#include <string_view>

#include "CMM5NewXmlArch.h"
#include "CMMan5XmlSerializer.h"
#include "MM5EventSchema.h"

struct ReaderPassResult {
    int code = -1;
    std::string errors;
    std::string warnings;
};

inline ReaderPassResult RunReaderPass(MM5EventSchema& schema, std::string_view xml, int pass = 1)
{
    CMMan5XmlSerializer serializer;
    schema.SetDocManager(&serializer);
    schema.SetPassCount(pass);
    CMM5NewXmlArch arch(xml, "Document.xml");
    arch.SetSchema(&schema);
    ReaderPassResult result;
    result.code = arch.StartParser();
    result.errors = arch.GetErrors();
    result.warnings = arch.GetWarnings();
    return result;
}

inline MM5EventSchema& Initialized(MM5EventSchema& schema)
{
    if (!schema.Initialize())
        throw std::logic_error("the test schema could not be registered");
    return schema;
}
