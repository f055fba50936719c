// The schema's relationships and boundaries.

#include "CMM5NewParamCell.h"
#include "CMMan5Tags.h"
#include "MM5ValueTables.h"
#include "MM5TopicWalk.h"
#include "MM5Values.h"

// Relationships are put together from two ends, told apart by the Index of the open
// apConnectionGroup, or -1 if there is none. A relationships element first indexes the topics; the
// reference at index 0 then sets the source, and the next one appends a copy of the default
// relationship to that source. Connection and line styles fill the record just appended, which
// LastRelation finds through m_relSource and m_relationOpen. Boundaries start as a copy of their
// own default and belong to the current topic. Both defaults must be complete before the copies
// are made, so they are read in the first pass.
int CMMan5Tags::GetRelationIndex()
{
    CMM5NewParamCell const* group = Cell("apConnectionGroup");
    char const* index = group != nullptr ? group->GetAttribute("Index") : nullptr;
    return index != nullptr ? mm5::Whole(index) : -1;
}

// Null unless the relationship being read was really made. If a second relationship of a source
// has no target, its styles find null here and do not overwrite the first one's. The pointer goes
// stale when the source's vector grows, so ask again instead of keeping it.
VORE_RELATION* CMMan5Tags::LastRelation() const
{
    if (m_relSource == nullptr || !m_relationOpen || m_relSource->m_arRelations.empty())
        return nullptr;
    return &m_relSource->m_arRelations.back();
}

// Names and values alternate in the attribute list. An unknown shape name does not end the search,
// and -1 means that none was recognised.
int CMMan5Tags::ExtractConnShape(CMM5Attributes const& attributes)
{
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        if (attributes.Get(n) != "ConnectionShape")
            continue;
        std::string_view const name = mm5::Cut(attributes.Get(n + 1));
        // The length goes along because a string_view need not end in a null character.
        int const index = MM5TableIndex(_asRelConnShape, name.data(), static_cast<int>(name.size()));
        if (index >= 0)
            return index;
    }
    return -1;
}

// Both results are references that stay as they are when their attribute is missing, which lets
// values copied from the defaults survive.
void CMMan5Tags::ExtractRelLineStyles(CMM5Attributes const& attributes, double& width, int& dashStyle)
{
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        if (attributes.Get(n) == "LineWidth")
            width = mm5::Real(attributes.Get(n + 1));
        else if (attributes.Get(n) == "LineDashStyle")
            dashStyle = DashStyle(mm5::Cut(attributes.Get(n + 1)));
    }
}

void CMMan5Tags::ExtractBoundaryShape(CMM5Attributes const& attributes, VORE_BOUNDARY& boundary)
{
    for (std::size_t n = 0; n + 1 < attributes.Size(); n += 2) {
        if (attributes.Get(n) != "BoundaryShape")
            continue;
        std::string_view const name = mm5::Cut(attributes.Get(n + 1));
        int const index = MM5TableIndex(_asBoundShapeType, name.data(), static_cast<int>(name.size()));
        // An unknown name keeps the shape already there, unlike ExtractConnShape, which reports
        // -1.
        if (index >= 0)
            boundary.m_nShape = index;
    }
}

VORE_TOPIC* CMMan5Tags::FindTopicByID(VORE_TOPIC* topic, std::string const& id)
{
    // Without this check an empty id would match the first topic that has no identifier.
    if (id.empty())
        return nullptr;
    return mm5::WalkTopics(topic, [&](VORE_TOPIC* current) {
        // A relationship to a boundary ends at the boundary's topic.
        return current->m_sID == id || (current->m_pBoundary != nullptr && current->m_pBoundary->m_sID == id);
    });
}

void CMMan5Tags::IndexTopics()
{
    // The index holds plain pointers into the tree and owns nothing. It is rebuilt from scratch so
    // that no entry from an earlier relationships element remains.
    m_topicIndex.clear();
    mm5::WalkTopics(Root(), [&](VORE_TOPIC* current) {
        // The first topic in depth-first order keeps an identifier.
        if (!current->m_sID.empty())
            m_topicIndex.emplace(current->m_sID, current);
        if (current->m_pBoundary != nullptr && !current->m_pBoundary->m_sID.empty())
            m_topicIndex.emplace(current->m_pBoundary->m_sID, current);
    });
}

void CMMan5Tags::OnapRelationships(char const* name)
{
    // Relationships are read in the second pass, against the topics read
    // before them.
    if (IsFirstPass()) {
        Unload(name);
        return;
    }
    // The index must be ready before the first object reference looks up its topic.
    IndexTopics();
    m_relSource = nullptr;
    m_relationOpen = false;
    Open(eRelationships);
}

void CMMan5Tags::OnByeapRelationships(char const*)
{
    Close(eRelationships);
    m_relSource = nullptr;
    m_relationOpen = false;
}

void CMMan5Tags::OnapRelationshipDefaultsGroup(char const* name)
{
    if (IsSecondPass()) {
        Unload(name);
        return;
    }
    // Restarts the count, so that the group's first connection style is taken as the start and the
    // second as the end.
    m_defConnIndex = 0;
    Open(eRelationshipDefaults);
}

void CMMan5Tags::OnByeapObjectReference(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsOpen(eRelationships))
        return;
    char const* reference = cell->GetAttribute("OIdRef");
    auto const found = reference != nullptr ? m_topicIndex.find(reference) : m_topicIndex.end();
    VORE_TOPIC* topic = found != m_topicIndex.end() ? found->second : nullptr;
    // With references to A at index 0 and B at index 1, A becomes the source and then gains a
    // relationship whose target is B. An index other than 0, -1 included, is treated as the far
    // end.
    if (GetRelationIndex() == 0) {
        m_relSource = topic;
        m_relationOpen = false;
        // Otherwise a first end without a style would take over the shape left by the previous
        // relationship.
        m_firstEndShape = -1;
        return;
    }
    // A relationship that ends nowhere is not made: the application draws
    // one line per relationship, in order.
    m_relationOpen = false;
    if (m_relSource == nullptr || topic == nullptr)
        return;
    // Starts from the defaults; the line style and colour read later replace just the values they
    // name.
    VORE_RELATION relation(m_defRelation);
    relation.m_pTarget = topic;
    m_relSource->m_arRelations.push_back(relation);
    m_relationOpen = true;
}

void CMMan5Tags::OnapConnectionStyle(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr)
        return;
    int const shape = ExtractConnShape(cell->GetAttributes());
    int const index = GetRelationIndex();
    if (index == 0) {
        // The relationship does not exist yet at the first end, so its shape waits in
        // m_firstEndShape until the second end's style writes both. That style must follow the
        // second reference, or LastRelation is null and the default shapes stay. A shape of -1
        // replaces the default too.
        m_firstEndShape = shape;
    } else if (index == 1) {
        if (VORE_RELATION* relation = LastRelation()) {
            relation->m_nStartShape = m_firstEndShape;
            relation->m_nEndShape = shape;
        }
    }
}

// Start and end are told apart by order alone: the first style sets the start, the second the end,
// and later ones are just counted.
void CMMan5Tags::OnapDefaultConnectionStyle(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    int const shape = ExtractConnShape(cell->GetAttributes());
    if (m_defConnIndex == 0)
        m_defRelation.m_nStartShape = shape;
    else if (m_defConnIndex == 1)
        m_defRelation.m_nEndShape = shape;
    ++m_defConnIndex;
}

void CMMan5Tags::OnapLineStyle(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr)
        return;
    // An open boundary takes the line style before any relationship is considered, and the handler
    // returns even if the topic has no boundary record.
    if (IsOpen(eBoundary)) {
        VORE_TOPIC* topic = Current();
        if (VORE_BOUNDARY* boundary = topic != nullptr ? topic->m_pBoundary : nullptr)
            ExtractRelLineStyles(cell->GetAttributes(), boundary->m_dLineWidth, boundary->m_nDashStyle);
        return;
    }
    if (VORE_RELATION* relation = LastRelation())
        ExtractRelLineStyles(cell->GetAttributes(), relation->m_dLineWidth, relation->m_nDashStyle);
}

void CMMan5Tags::OnapDefaultLineStyle(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell == nullptr || !IsFirstPass())
        return;
    if (IsOpen(eBoundaryDefaults)) {
        ExtractRelLineStyles(cell->GetAttributes(), m_defBoundary.m_dLineWidth, m_defBoundary.m_nDashStyle);
        // White fill and black line become the defaults that new boundaries copy, until a colour
        // element of their own replaces them.
        m_defBoundary.m_nFillColor = 0xFFFFFF;
        m_defBoundary.m_nLineColor = 0;
        return;
    }
    if (IsOpen(eRelationshipDefaults))
        ExtractRelLineStyles(cell->GetAttributes(), m_defRelation.m_dLineWidth, m_defRelation.m_nDashStyle);
}

void CMMan5Tags::OnapBoundary(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    // A topic has one boundary: a later one replaces it.
    auto boundary = std::make_unique<VORE_BOUNDARY>(m_defBoundary);
    char const* id = cell->GetAttribute("OId");
    // A boundary without an OId gets an empty identifier, which IndexTopics leaves out.
    boundary->m_sID = id != nullptr ? id : "";
    // The topic holds its boundary by a plain pointer, so the old one is deleted before the new
    // one is released into its place. Deleting null is harmless for a first boundary.
    delete topic->m_pBoundary;
    topic->m_pBoundary = boundary.release();
    Open(eBoundary);
}

void CMMan5Tags::OnByeapBoundary(char const*)
{
    Close(eBoundary);
}

void CMMan5Tags::OnapBoundaryShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    // Needs the record that OnapBoundary attached; without one the shape is dropped.
    if (cell != nullptr && topic != nullptr && topic->m_pBoundary != nullptr)
        ExtractBoundaryShape(cell->GetAttributes(), *topic->m_pBoundary);
}

void CMMan5Tags::OnapDefaultBoundaryShape(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    if (cell != nullptr && IsFirstPass())
        ExtractBoundaryShape(cell->GetAttributes(), m_defBoundary);
}
