#pragma once
// Opens what our writer wrote, as a file of the given name would open.

#include <memory>

#include "CPlenvarDoc.h"
#include "CShape.h"
#include "LegacyDocWriter.h"

namespace legacy_test {

inline std::unique_ptr<CPlenvarDoc> OpenBytes(legacy_writer::Bytes const& bytes, char const* name = "test.wqd")
{
    auto document = std::make_unique<CPlenvarDoc>();
    if (!document->OpenBytes(bytes.data(), bytes.size(), name))
        return nullptr;
    return document;
}

inline std::unique_ptr<CPlenvarDoc> Open(legacy_writer::Document const& document, char const* name = "test.wqd")
{
    return OpenBytes(legacy_writer::WriteDocument(document), name);
}

// The records as read, before the pages are prepared (which clears the
// marks of branches and connected objects without their links).
inline std::unique_ptr<CPlenvarDoc> OpenAsRead(legacy_writer::Document const& document)
{
    auto bytes = legacy_writer::WriteDocument(document);
    auto opened = std::make_unique<CPlenvarDoc>();
    opened->m_prepareOnOpen = false;
    if (!opened->OpenBytes(bytes.data(), bytes.size(), "test.wqd"))
        return nullptr;
    return opened;
}

// A document of one page whose root holds the given objects.
inline legacy_writer::Document OnePage(int version, std::vector<legacy_writer::Object> objects)
{
    legacy_writer::Document document;
    document.version = version;
    document.pages.front().root.children = std::move(objects);
    return document;
}

inline CPaint* Child(CPlenvarDoc const& document, int page, int index)
{
    return document.GetPage(page)->GetRoot()->GetChild(index);
}

inline CShape* ShapeAt(CPlenvarDoc const& document, int page, int index)
{
    return dynamic_cast<CShape*>(Child(document, page, index));
}

}  // namespace legacy_test
