// Stands in for the foreign map reader companion: the file at the path
// names a fixture ("fail" for a file it cannot read); the fixture tree is
// added to the caller's root as the reader adds a document's map.

#include <fstream>
#include <iterator>
#include <string>

#include "VORERecords.h"

extern "C" int ImportVOreXmlFile(char const* path, VORE_CENTRAL_TOPIC* root)
{
    std::ifstream in(path, std::ios::binary);
    std::string const fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return 0;
    if (fixture.rfind("fail", 0) == 0)
        return 0;
    root->m_sText = "Plan";
    root->m_sAuthor = "Ann";
    root->m_sAuthorEmail = "ann@example.org";
    root->m_sManager = "Bea";
    root->m_sDocTitle = "Harvest";
    VORE_TOPIC* first = root->AddChild();
    first->m_sText = "Orchard";
    first->m_HLink.m_sUrl = "https://example.org/orchard";
    first->m_HLink.m_bEmpty = false;
    VORE_TOPIC* second = root->AddChild();
    second->m_sText = "Vineyard";
    second->m_Task.m_nMask = VORE_TASK::eStart | VORE_TASK::ePercentage;
    second->m_Task.m_sStartDate = "2007-12-31T08:30:00";
    second->m_Task.m_nPercentage = 50;
    VORE_RELATION relation;
    relation.m_pTarget = second;
    first->m_arRelations.push_back(relation);
    return 1;
}
