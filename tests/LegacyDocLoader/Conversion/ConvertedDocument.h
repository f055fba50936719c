#pragma once
// An opened document of our writer converted into exchange records, the
// document kept open so that the records' sources may be compared.

#include <memory>

#include "CMFConversion.h"
#include "MindMapPage.h"
#include "VORERecords.h"

namespace legacy_conversion_test {

struct ConvertedDocument {
    std::unique_ptr<CPlenvarDoc> document;
    CMFConversion::Pages pages;
    // Destroyed first: it takes its pages out of the vector above.
    std::unique_ptr<CMFConversion> conversion;

    VORE_CENTRAL_TOPIC* Root(std::size_t page, std::size_t index = 0) const
    {
        return static_cast<VORE_CENTRAL_TOPIC*>(pages.at(page)->at(index));
    }
    CPaint* Paint(int id, int page = 0) const { return mind_map_page::Find(*document, id, page); }
};

inline std::unique_ptr<ConvertedDocument> Convert(legacy_writer::Document const& written, double dpi = 72.0)
{
    auto converted = std::make_unique<ConvertedDocument>();
    converted->document = legacy_test::Open(written);
    if (converted->document == nullptr)
        return nullptr;
    converted->conversion =
        std::make_unique<CMFConversion>(&converted->document->GetProperties(), &converted->pages, dpi);
    converted->conversion->ProcessAll();
    return converted;
}

// The record's children's sources in order.
inline std::vector<void*> Sources(std::vector<VORE_TOPIC*> const& topics)
{
    std::vector<void*> sources;
    for (VORE_TOPIC const* topic : topics)
        sources.push_back(topic->m_pSource);
    return sources;
}

}  // namespace legacy_conversion_test
