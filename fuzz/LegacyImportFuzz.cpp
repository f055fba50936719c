// An older document through the whole import: opened, prepared and
// converted into exchange records, as the loader's entry does with a
// file. A damaged document must fail or convert whole; the records made
// point at no paint of the closed document, their font runs lie within
// their texts, their relations join records of the same page, each
// record stands once in its page's trees, and the converter frees
// everything.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "CMFConversion.h"
#include "CPlenvarDoc.h"
#include "FuzzCheck.h"
#include "VORERecords.h"

namespace {

std::vector<VORE_TOPIC const*> PageTopics(std::vector<VORE_TOPIC*> const& roots)
{
    std::vector<VORE_TOPIC const*> all;
    std::vector<VORE_TOPIC const*> pending;
    for (VORE_TOPIC const* topic : roots) {
        pending.push_back(topic);
        auto const* root = static_cast<VORE_CENTRAL_TOPIC const*>(topic);
        pending.insert(pending.end(), root->m_arFloatingTopics.begin(), root->m_arFloatingTopics.end());
        pending.insert(pending.end(), root->m_arFreeTopics.begin(), root->m_arFreeTopics.end());
    }
    while (!pending.empty()) {
        VORE_TOPIC const* topic = pending.back();
        pending.pop_back();
        all.push_back(topic);
        pending.insert(pending.end(), topic->m_arChildren.begin(), topic->m_arChildren.end());
    }
    return all;
}

void CheckTopic(VORE_TOPIC const& topic, std::unordered_set<VORE_TOPIC const*> const& page)
{
    FUZZ_CHECK(topic.m_pSource == nullptr);
    int const length = static_cast<int>(topic.m_sText.size());
    int end = 0;
    for (VORE_FONT const& run : topic.m_arFonts) {
        FUZZ_CHECK(run.m_nFrom >= end && run.m_nFrom <= length);
        FUZZ_CHECK(run.m_nTo == -1 || (run.m_nTo >= run.m_nFrom && run.m_nTo <= length));
        end = run.m_nTo == -1 ? run.m_nFrom : run.m_nTo;
    }
    for (VORE_RELATION const& relation : topic.m_arRelations)
        FUZZ_CHECK(page.count(relation.m_pTarget) == 1);
    for (VORE_TOPIC const* child : topic.m_arChildren)
        FUZZ_CHECK(child->m_pParent == &topic);
    FUZZ_CHECK(topic.m_Task.m_nPercentage >= 0 && topic.m_Task.m_nPercentage <= 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    CMFConversion::Pages pages;
    {
        auto document = std::make_unique<CPlenvarDoc>();
        if (!document->OpenBytes(data, size, "fuzz.wqd"))
            return 0;
        CMFConversion conversion(&document->GetProperties(), &pages, 96.0);
        conversion.ProcessAll();
        conversion.ReleaseDocument();
        document.reset();
        FUZZ_CHECK(pages.size() >= 1);
        for (auto const* roots : pages) {
            FUZZ_CHECK(!roots->empty());
            std::vector<VORE_TOPIC const*> const all = PageTopics(*roots);
            std::unordered_set<VORE_TOPIC const*> const page(all.begin(), all.end());
            FUZZ_CHECK(page.size() == all.size());
            for (VORE_TOPIC const* topic : all)
                CheckTopic(*topic, page);
        }
    }
    FUZZ_CHECK(pages.empty());
    return 0;
}
