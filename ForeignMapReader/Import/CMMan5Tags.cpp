/*
 * Ties the XML elements of a map document to the handlers that read them, and keeps the state
 * those handlers share. Initialize puts the defaults back and, while the tag table is still
 * unfilled, has Register fill it from rows of element, parent and handlers. Look-ups drop colons
 * from the name, so prefixed elements meet the plain names of the table. The counters in m_open
 * record which groups are being read, and SetPassCount clears them between passes while the
 * defaults gathered so far stay. Root and current topic are held by the serializer, not here.
 */
#include "CMMan5Tags.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CMM5NewXmlArch.h"
#include "CMM5TagDelegate.h"
#include "CMMan5XmlSerializer.h"

namespace {

struct DashName {
    std::string_view name;
    int style;
};

// Dash names and the style numbers the application draws them with.
constexpr std::array<DashName, 8> kDashStyles = {{
    {"Solid", 1},
    {"RoundDot", 8},
    {"SquareDot", 8},
    {"Dash", 5},
    {"DashDot", 3},
    {"LongDash", 7},
    {"LongDashDot", 12},
    {"LongDashDotDot", 13},
}};

}  // namespace

// Adds no rows itself; the element rows below come in with Initialize.
CMMan5Tags::CMMan5Tags(CMM5NewXmlArch* arch, CMMan5XmlSerializer* docManager) : CMM5ImportSchema(arch, docManager)
{
}

// The defaults go before the tag table, as they were made after it.
CMMan5Tags::~CMMan5Tags() = default;

// Can run again on the same object: the values are reset each time, while a filled tag table is
// kept. m_groupLevel and m_relationOpen are reset in SetPassCount instead.
bool CMMan5Tags::Initialize()
{
    // Drops the topic defaults of an earlier document, which could otherwise show through where
    // the next one gives none.
    for (auto& level : m_levelDefaults)
        level.reset();
    m_labelDefault.reset();
    m_calloutDefault.reset();
    m_relSource = nullptr;
    // Relationships and boundaries without defaults in the document: no end
    // shapes, black solid lines of width 1 (boundaries on white).
    m_defRelation = VORE_RELATION();
    m_defRelation.m_nStartShape = -1;
    m_defRelation.m_nEndShape = -1;
    m_defRelation.m_nLineColor = 0;
    m_defRelation.m_nDashStyle = 1;
    m_defRelation.m_nLinePattern = -1;
    m_defRelation.m_dLineWidth = 1.0;
    m_defBoundary = VORE_BOUNDARY();
    m_defBoundary.m_nShape = 0;
    m_defBoundary.m_nLineColor = 0;
    m_defBoundary.m_nFillColor = 0xFFFFFF;
    m_defBoundary.m_nDashStyle = 1;
    m_defBoundary.m_dLineWidth = 1.0;
    m_firstEndShape = -1;
    m_floating = false;
    m_lists.clear();
    m_open.fill(0);
    m_lineColored.clear();
    m_topicIndex.clear();
    m_pictureCount = 0;
    m_baseFont = VORE_FONT();
    // Stands before the early return below, so the picture store is told of every import, also
    // when the table is filled already.
    MM5PictureStore::BeginImport();
    // apMap is the first row of Register, so finding it shows that the rows were entered before.
    if (Find("apMap") != nullptr)
        return true;
    return Register();
}

// Enters the rows in order and answers true only when each AddItem succeeded. Order matters:
// apTopic first comes under apOneTopic with its handlers, while its later rows under apSubTopics
// and apFloatingTopics carry none and rely on the first.
bool CMMan5Tags::Register()
{
    struct Row {
        char const* element;
        char const* parent;
        Handler start;
        Handler end;
    };
    using T = CMMan5Tags;
    // Parents before the children that name them; a name met again only
    // gains a parent, keeping its first row's handlers.
    static Row const kRows[] = {
        {"apMap", "NULL", &T::OnapMap, &T::OnByeapMap},
        {"apOneTopic", "apMap", &T::OnapOneTopic, nullptr},
        {"apTopic", "apOneTopic", &T::OnapTopic, &T::OnByeapTopic},
        {"apRelationships", "apMap", &T::OnapRelationships, &T::OnByeapRelationships},
        {"apConnectionGroup", "apRelationships", nullptr, nullptr},
        {"apConnection", "apConnectionGroup", nullptr, nullptr},
        {"apObjectReference", "apConnection", nullptr, &T::OnByeapObjectReference},
        {"apColor", "apRelationships", nullptr, &T::OnByeapColor},
        {"apLineStyle", "apRelationships", &T::OnapLineStyle, nullptr},
        {"apConnectionStyle", "apConnectionGroup", &T::OnapConnectionStyle, nullptr},
        {"apStyleGroup", "apMap", &T::OnapStyleGroup, nullptr},
        {"apRootTopicDefaultsGroup", "apStyleGroup", &T::OnGroupStart, &T::OnGroupEnd},
        {"apLabelTopicDefaultsGroup", "apStyleGroup", &T::OnGroupStart, &T::OnGroupEnd},
        {"apCalloutTopicDefaultsGroup", "apStyleGroup", &T::OnGroupStart, &T::OnGroupEnd},
        {"apRootSubTopicDefaultsGroup", "apStyleGroup", &T::OnapRootSubTopicDefaultsGroup, &T::OnGroupEnd},
        {"apStructure", "apStyleGroup", nullptr, &T::OnByeapStructure},
        {"apRelationshipDefaultsGroup", "apStyleGroup", &T::OnapRelationshipDefaultsGroup, &T::OnGroupEnd},
        {"apBoundaryDefaultsGroup", "apStyleGroup", &T::OnGroupStart, &T::OnGroupEnd},
        {"apDefaultBoundaryShape", "apBoundaryDefaultsGroup", &T::OnapDefaultBoundaryShape, nullptr},
        {"apDefaultLineStyle", "apBoundaryDefaultsGroup", &T::OnapDefaultLineStyle, nullptr},
        {"apDefaultLineStyle", "apRelationshipDefaultsGroup", nullptr, nullptr},
        {"apDefaultConnectionStyle", "apRelationshipDefaultsGroup", &T::OnapDefaultConnectionStyle, nullptr},
        {"apDefaultText", "apRootTopicDefaultsGroup", nullptr, &T::OnByeapDefaultText},
        {"apDefaultText", "apRootSubTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultText", "apLabelTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultText", "apCalloutTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultColor", "apRootTopicDefaultsGroup", nullptr, &T::OnByeapDefaultColor},
        {"apDefaultColor", "apRootSubTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultColor", "apRelationshipDefaultsGroup", nullptr, nullptr},
        {"apDefaultColor", "apLabelTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultColor", "apCalloutTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultSubTopicShape", "apRootTopicDefaultsGroup", nullptr, &T::OnByeapDefaultSubTopicShape},
        {"apDefaultSubTopicShape", "apRootSubTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultSubTopicsShape", "apRootTopicDefaultsGroup", nullptr, &T::OnByeapDefaultSubTopicShape},
        {"apDefaultSubTopicsShape", "apRootSubTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultSubTopicsShape", "apLabelTopicDefaultsGroup", nullptr, nullptr},
        {"apDefaultLabelFloatingTopicShape", "apLabelTopicDefaultsGroup", &T::OnapDefaultLabelFloatingTopicShape,
         nullptr},
        {"apDefaultCalloutFloatingTopicShape", "apCalloutTopicDefaultsGroup",
         &T::OnapDefaultCalloutFloatingTopicShape, nullptr},
        {"apDefaultTopicLayout", "apRootTopicDefaultsGroup", nullptr, &T::OnByeapDefaultTopicLayout},
        {"apSubTopics", "apTopic", &T::OnapSubTopics, &T::OnByeapSubTopics},
        {"apSubTopics", "apSubTopics", nullptr, nullptr},
        {"apTopic", "apSubTopics", nullptr, nullptr},
        {"apText", "apTopic", nullptr, &T::OnByeapText},
        {"apOffset", "apTopic", nullptr, &T::OnByeapOffset},
        {"apTopicLayout", "apTopic", nullptr, &T::OnByeapTopicLayout},
        {"apSubTopicShape", "apTopic", &T::OnapSubTopicShape, &T::OnGroupEnd},
        {"apSubTopicsShape", "apTopic", &T::OnapSubTopicsShape, nullptr},
        {"apColor", "apTopic", nullptr, nullptr},
        {"apTask", "apTopic", nullptr, &T::OnByeapTask},
        {"apHyperlink", "apTopic", &T::OnapHyperlink, nullptr},
        {"apFloatingTopics", "apTopic", &T::OnapFloatingTopics, &T::OnByeapFloatingTopics},
        {"apTopic", "apFloatingTopics", nullptr, nullptr},
        {"apCalloutFloatingTopicShape", "apTopic", &T::OnapCalloutFloatingTopicShape, nullptr},
        {"apLabelFloatingTopicShape", "apTopic", &T::OnapLabelFloatingTopicShape, &T::OnGroupEnd},
        {"apOneBoundary", "apTopic", nullptr, nullptr},
        {"apBoundary", "apOneBoundary", &T::OnapBoundary, &T::OnByeapBoundary},
        {"apBoundaryShape", "apBoundary", &T::OnapBoundaryShape, nullptr},
        {"apColor", "apBoundary", nullptr, nullptr},
        {"apLineStyle", "apBoundary", nullptr, nullptr},
        {"apNotesGroup", "apTopic", nullptr, nullptr},
        {"apNotesXhtmlData", "apNotesGroup", nullptr, &T::OnByeapNotesXhtmlData},
        {"apIconsGroup", "apTopic", nullptr, nullptr},
        {"apIcons", "apIconsGroup", nullptr, nullptr},
        {"apIcon", "apIcons", nullptr, &T::OnByeapIcon},
        {"apOneImage", "apTopic", nullptr, nullptr},
        {"apImageData", "apOneImage", nullptr, nullptr},
        {"apImageSize", "apOneImage", nullptr, &T::OnByeapImageSize},
        {"corBase64", "apImageData", nullptr, &T::OnByecorBase64},
        {"corUri", "apImageData", nullptr, &T::OnByecorUri},
        {"corBase64", "apSubTopicShape", nullptr, nullptr},
        {"corUri", "apSubTopicShape", nullptr, nullptr},
        {"corBase64", "apLabelFloatingTopicShape", nullptr, nullptr},
        {"corUri", "apLabelFloatingTopicShape", nullptr, nullptr},
        {"apFont", "apText", &T::OnapFont, nullptr},
        {"apFont", "apDefaultText", nullptr, nullptr},
        {"apFontRange", "apText", &T::OnapFontRange, nullptr},
        {"apDocumentGroup", "apMap", nullptr, nullptr},
        {"apAuthor", "apDocumentGroup", nullptr, &T::OnByeDocumentInformation},
        {"apDescription", "apDocumentGroup", nullptr, &T::OnByeDocumentInformation},
        {"apCreatorCompany", "apDocumentGroup", nullptr, &T::OnByeDocumentInformation},
        {"apManager", "apDocumentGroup", nullptr, &T::OnByeDocumentInformation},
    };
    // Stops the build when a row is added or lost without this number being changed too.
    static_assert(std::size(kRows) == 81);
    bool all = true;
    for (Row const& row : kRows) {
        std::unique_ptr<CMM5TagDelegateVoid> delegate;
        // A row with no handler at all passes an empty pointer and just places the name under its
        // parent.
        if (row.start != nullptr || row.end != nullptr)
            delegate = CMM5TagDelegate<CMMan5Tags>::Make(this, row.start, row.end);
        // AddItem stands left of && so that it runs for each row even after a failure; the other
        // way round, the first failure would skip all later rows.
        all = AddItem(row.element, row.parent, std::move(delegate)) && all;
    }
    return all;
}

// Looks up a name with its colons removed, so "ap:Topic" finds the row apTopic. A null name gives
// null, and the stripping goes into a local buffer, so the caller's text is not changed.
CHashItem* CMMan5Tags::FindItem(char const* name)
{
    if (name == nullptr)
        return nullptr;
    // Names the table could hold are shorter than kMaxName bytes, colons
    // included; a longer one is never found.
    char plain[kMaxName];
    std::size_t length = 0;
    for (char const* c = name; *c != '\0'; ++c) {
        // Colons are dropped before the length test, so only the characters kept count towards the
        // limit.
        if (*c == ':')
            continue;
        // Leaves one place for the closing zero: kMaxName - 1 kept characters still fit, and one
        // more gives null instead of a cut name that could match a wrong row.
        if (length + 1 >= kMaxName)
            return nullptr;
        plain[length++] = *c;
    }
    plain[length] = '\0';
    return CMM5ImportSchema::FindItem(plain);
}

// Starts a pass with nothing open. The topic, relationship and boundary defaults are left alone,
// because pass 0 reads them for the topics built in pass 1.
void CMMan5Tags::SetPassCount(int pass)
{
    CMM5ImportSchema::SetPassCount(pass);
    // A pass that stopped early leaves nothing open for the next.
    m_open.fill(0);
    m_lists.clear();
    m_groupLevel = -1;
    m_relSource = nullptr;
    m_relationOpen = false;
}

VORE_CENTRAL_TOPIC* CMMan5Tags::Root() const
{
    return Serializer() != nullptr ? Serializer()->GetRoot() : nullptr;
}

// Asks the serializer each time instead of keeping a copy; null without a serializer, so callers
// must test the result.
VORE_TOPIC* CMMan5Tags::Current() const
{
    return Serializer() != nullptr ? Serializer()->GetCurTopic() : nullptr;
}

// Without a serializer the call has no effect, and Current goes on answering null.
void CMMan5Tags::SetCurrent(VORE_TOPIC* topic)
{
    if (Serializer() != nullptr)
        Serializer()->SetCurTopic(topic);
}

CMM5NewParamCell* CMMan5Tags::Cell(char const* name)
{
    return GetData(name);
}

// The archive is tested first, since && then skips the call on a null one and the answer is false.
bool CMMan5Tags::Unload(char const* name)
{
    return GetArch() != nullptr && GetArch()->UnloadTag(name);
}

// Takes back one Open. An end without a counted start leaves the counter at 0; below it, a later
// start would only bring it back to 0 and the group would seem closed.
void CMMan5Tags::Close(EOpen what)
{
    if (m_open[what] > 0)
        --m_open[what];
}

// Finds the counter that belongs to a group element: "ap:SubTopicShape" gives eSubTopicShape. The
// reference is written only on a match, so callers must look at the answer first.
bool CMMan5Tags::OpenOf(char const* name, EOpen& what)
{
    struct Group {
        std::string_view element;
        EOpen open;
    };
    static constexpr std::array<Group, 8> kGroups = {{
        {"apRootTopicDefaultsGroup", eRootTopicDefaults},
        {"apRootSubTopicDefaultsGroup", eRootSubTopicDefaults},
        {"apLabelTopicDefaultsGroup", eLabelDefaults},
        {"apCalloutTopicDefaultsGroup", eCalloutDefaults},
        {"apRelationshipDefaultsGroup", eRelationshipDefaults},
        {"apBoundaryDefaultsGroup", eBoundaryDefaults},
        {"apSubTopicShape", eSubTopicShape},
        {"apLabelFloatingTopicShape", eLabelFloatingShape},
    }};
    std::string registered(name != nullptr ? name : "");
    // remove only moves the kept characters forward and returns their new end; erase then cuts off
    // the rest.
    registered.erase(std::remove(registered.begin(), registered.end(), ':'), registered.end());
    for (Group const& group : kGroups)
        if (registered == group.element) {
            what = group.open;
            return true;
        }
    return false;
}

// One handler serves several group rows: the element's name picks the counter, and a name outside
// the list changes nothing.
void CMMan5Tags::OnGroupStart(char const* name)
{
    EOpen what{};
    if (OpenOf(name, what))
        Open(what);
}

// Also ends groups that begin in handlers of their own, such as apSubTopicShape with
// OnapSubTopicShape; those must raise the same counter to keep it in step.
void CMMan5Tags::OnGroupEnd(char const* name)
{
    EOpen what{};
    if (OpenOf(name, what))
        Close(what);
}

VORE_TOPIC const* CMMan5Tags::GetLevelDefault(int level) const
{
    return LevelDefault(level);
}

// The comparison is exact, letter case included: "LongDash" gives 7, while "longdash" or another
// unlisted name gives kDottedDash.
int CMMan5Tags::DashStyle(std::string_view name)
{
    for (DashName const& dash : kDashStyles)
        if (dash.name == name)
            return dash.style;
    return kDottedDash;
}
