// The schema's topic tree, level defaults and document information.

#include <algorithm>
#include <array>

#include "CMM5NewParamCell.h"
#include "CMMan5Tags.h"
#include "CStringConverter.h"
#include "MM5TopicStyle.h"
#include "MM5TopicWalk.h"
#include "MM5Values.h"

namespace {

// Both element and attribute are needed to pick the field, since UserName occurs under apAuthor
// and under apManager.
struct InformationField {
    std::string_view element;
    std::string_view attribute;
    std::string VORE_CENTRAL_TOPIC::*field;
};

// The document information the document group gives the root.
constexpr std::array<InformationField, 6> kInformationFields = {{
    {"apAuthor", "UserName", &VORE_CENTRAL_TOPIC::m_sAuthor},
    {"apAuthor", "UserEmail", &VORE_CENTRAL_TOPIC::m_sAuthorEmail},
    {"apDescription", "Comments", &VORE_CENTRAL_TOPIC::m_sComments},
    {"apDescription", "Subject", &VORE_CENTRAL_TOPIC::m_sSubject},
    {"apCreatorCompany", "Name", &VORE_CENTRAL_TOPIC::m_sCompany},
    {"apManager", "UserName", &VORE_CENTRAL_TOPIC::m_sManager},
}};

// Turns an element name such as "ap:Author" into "apAuthor", the form the table above uses; a null
// name gives an empty string.
std::string WithoutColons(char const* name)
{
    std::string plain(name != nullptr ? name : "");
    plain.erase(std::remove(plain.begin(), plain.end(), ':'), plain.end());
    return plain;
}

}  // namespace

// The result can also be null for a valid level, as long as no group has filled that slot, so
// callers test it.
VORE_TOPIC* CMMan5Tags::LevelDefault(int level) const
{
    // This must come before the cast: -1, a level topics can have, would turn into a huge index.
    if (level < 0)
        return nullptr;
    // Deeper topics than the table reaches take its deepest level's style.
    return m_levelDefaults[static_cast<std::size_t>(std::min(level, kLastLevel))].get();
}

// Tells the default handlers which record the open group describes. The order of the tests decides
// when several groups are open at once: label, callout, level, then root.
CMMan5Tags::DefaultTarget CMMan5Tags::CurrentDefaultTarget()
{
    if (IsOpen(eLabelDefaults))
        return {DefaultTarget::eFloating, m_labelDefault.get(), -1};
    if (IsOpen(eCalloutDefaults))
        return {DefaultTarget::eCallout, m_calloutDefault.get(), -1};
    if (IsOpen(eRootSubTopicDefaults))
        return {DefaultTarget::eLevel, LevelDefault(m_groupLevel), m_groupLevel};
    if (IsOpen(eRootTopicDefaults))
        return {DefaultTarget::eRoot, Root(), -1};
    return {};
}

// Creates a child of a parent that must not be null, styles it from the matching default and makes
// it current, so that the handlers that follow fill it.
VORE_TOPIC* CMMan5Tags::MakeTopic(VORE_TOPIC* parent)
{
    auto topic = std::make_unique<VORE_TOPIC>(parent);
    // Read before the style copy, which can overwrite the level.
    int const level = topic->m_nLevel;
    // In floating mode a child of the root becomes a floating topic. Below a topic that has a
    // parent, or that floats itself, it becomes a callout.
    bool const callout = m_floating && (parent->m_pParent != nullptr || parent->m_bFloating);
    bool const floating = m_floating && !callout;
    VORE_TOPIC const* source = callout ? m_calloutDefault.get() : floating ? m_labelDefault.get() : LevelDefault(level);
    if (source != nullptr)
        CopyTopicStyle(*topic, *source);
    // Floating topics and callouts take their default's level; a topic
    // styled by its level keeps its depth, also below the deepest default.
    if (!callout && !floating)
        topic->m_nLevel = level;
    if (callout)
        topic->m_bCallout = true;
    if (floating)
        topic->m_bFloating = true;
    // The pointer is stored before release(), so if push_back throws, the unique_ptr still frees
    // the topic.
    parent->m_arChildren.push_back(topic.get());
    VORE_TOPIC* made = topic.release();
    SetCurrent(made);
    return made;
}

// The first topic is made ahead of its element, because handlers write to the current topic. Each
// topic's end makes the next one, and EndList removes the last: two topic elements make three
// records, of which two stay. m_floating must be set before the call, as MakeTopic reads it.
void CMMan5Tags::BeginList(VORE_TOPIC* parent, bool wasFloating)
{
    // A list is a frame even without a parent, so its end closes it.
    VORE_TOPIC* spare = parent != nullptr ? MakeTopic(parent) : nullptr;
    m_lists.push_back({parent, spare, wasFloating});
}

void CMMan5Tags::EndList()
{
    if (m_lists.empty())
        return;
    SubTopicsFrame const list = m_lists.back();
    m_lists.pop_back();
    m_floating = list.wasFloating;
    if (list.parent == nullptr)
        return;
    // The spare sibling no topic element filled goes, and only it.
    std::vector<VORE_TOPIC*>& children = list.parent->m_arChildren;
    // The search runs from the back, where the newest child stands.
    auto const spare = std::find(children.rbegin(), children.rend(), list.spare);
    if (spare != children.rend()) {
        // base() of a reverse iterator points one element further on, so next() is needed to erase
        // the spare itself.
        children.erase(std::next(spare).base());
        // The set holds plain addresses. Left in, this one could match a topic allocated later at
        // the same place, and SetColorLine would take that topic for coloured.
        m_lineColored.erase(list.spare);
        delete list.spare;
    }
    // The parent is current again, so the rest of its element's content goes to it.
    SetCurrent(list.parent);
}

void CMMan5Tags::OnapMap(char const*)
{
    m_pictureCount = 0;
    m_floating = false;
    SetMapRead();
}

void CMMan5Tags::OnByeapMap(char const*)
{
    VORE_CENTRAL_TOPIC* root = Root();
    if (root == nullptr)
        return;
    FixLengths(root);
    root->m_sDocTitle = root->m_sText;
    if (!IsSecondPass())
        return;
    // Line colours are passed on while the floating topics still hang in their parents' child
    // lists; DivideOnCallAndFloat takes them out.
    if (!m_lineColored.empty())
        SetColorLine(root, m_lineColored);
    DivideOnCallAndFloat(root, root);
}

// Topics wait for the second pass, when the defaults filled in the first are ready for MakeTopic
// to copy.
void CMMan5Tags::OnapOneTopic(char const* name)
{
    if (IsFirstPass())
        Unload(name);
}

void CMMan5Tags::OnapStyleGroup(char const* name)
{
    if (IsSecondPass())
        Unload(name);
}

void CMMan5Tags::OnapTopic(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_TOPIC* topic = Current();
    if (cell == nullptr || topic == nullptr)
        return;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        if (attribute == "OId")
            topic->m_sID = value;
    });
}

void CMMan5Tags::OnByeapTopic(char const*)
{
    // The central topic ends outside every list.
    if (m_lists.empty())
        return;
    // The frame must name the newest spare, as that is the one EndList deletes.
    SubTopicsFrame& list = m_lists.back();
    if (list.parent != nullptr)
        list.spare = MakeTopic(list.parent);
}

void CMMan5Tags::OnapSubTopics(char const*)
{
    // Read before BeginList, which makes the new child current.
    VORE_TOPIC* parent = Current();
    // The sub-topics of a floating topic are ordinary topics; its end
    // brings floating mode back.
    bool const wasFloating = m_floating;
    m_floating = false;
    BeginList(parent, wasFloating);
}

void CMMan5Tags::OnByeapSubTopics(char const*)
{
    EndList();
}

void CMMan5Tags::OnapFloatingTopics(char const*)
{
    VORE_TOPIC* parent = Current();
    bool const wasFloating = m_floating;
    m_floating = true;
    BeginList(parent, wasFloating);
}

void CMMan5Tags::OnByeapFloatingTopics(char const*)
{
    EndList();
}

// Fills the slot of a level, which the caller has checked against the table, and rebuilds the
// deeper slots from it. A group for level 1 thus replaces whatever levels 2 and on held, so
// pointers to them from before the call are no longer valid.
void CMMan5Tags::MakeLevelDefaults(int level)
{
    // The template: the nearest shallower default, else the root.
    VORE_TOPIC const* source = Root();
    for (int shallower = level - 1; shallower >= 0; --shallower)
        if (m_levelDefaults[static_cast<std::size_t>(shallower)] != nullptr) {
            source = m_levelDefaults[static_cast<std::size_t>(shallower)].get();
            break;
        }
    auto made = std::make_unique<VORE_TOPIC>(nullptr);
    if (source != nullptr)
        CopyTopicStyle(*made, *source);
    made->m_nLevel = level;
    // Cleared before the deeper copies are made, so the group's own font elements start from an
    // empty list at each of those levels.
    made->m_arFonts.clear();
    m_levelDefaults[static_cast<std::size_t>(level)] = std::move(made);
    // Going upwards matters: each level copies the one just before it, which must already be new.
    for (int deeper = level + 1; deeper < kLevelCount; ++deeper) {
        auto copy = std::make_unique<VORE_TOPIC>(nullptr);
        CopyTopicStyle(*copy, *m_levelDefaults[static_cast<std::size_t>(deeper - 1)]);
        copy->m_nLevel = deeper;
        m_levelDefaults[static_cast<std::size_t>(deeper)] = std::move(copy);
    }
    // Label and callout defaults derive from level 0 and are renewed only with it.
    if (level != 0)
        return;
    m_labelDefault = std::make_unique<VORE_TOPIC>(nullptr);
    CopyTopicStyle(*m_labelDefault, *m_levelDefaults[0]);
    m_calloutDefault = std::make_unique<VORE_TOPIC>(nullptr);
    CopyTopicStyle(*m_calloutDefault, *m_levelDefaults[0]);
}

void CMMan5Tags::OnapRootSubTopicDefaultsGroup(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    char const* text = cell != nullptr ? cell->GetAttribute("Level") : nullptr;
    int level = -1;
    // A group without a level the table holds fills nothing.
    if (!IsFirstPass() || !CStringConverter::StringToIntegerRef(text, level) || level < 0 || level > kLastLevel) {
        Unload(name);
        return;
    }
    // CurrentDefaultTarget reports this level while the group is open.
    m_groupLevel = level;
    MakeLevelDefaults(level);
    Open(eRootSubTopicDefaults);
}

void CMMan5Tags::OnByeapStructure(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_CENTRAL_TOPIC* root = Root();
    if (cell == nullptr || root == nullptr)
        return;
    int align = root->m_Shape.m_nSubTopicsAlign;
    bool found = false;
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        // The first growth direction counts. LeftAndRight gives 0 and Right gives 1; another name
        // keeps the root's value, which the level defaults then take as well.
        if (found || attribute != "StructureGrowthDirection")
            return;
        found = true;
        std::string_view const direction = mm5::Cut(value);
        if (direction == "LeftAndRight")
            align = 0;
        else if (direction == "Right")
            align = 1;
    });
    root->m_Shape.m_nSubTopicsAlign = align;
    for (auto& level : m_levelDefaults)
        if (level != nullptr)
            level->m_Shape.m_nSubTopicsAlign = align;
}

void CMMan5Tags::OnByeDocumentInformation(char const* name)
{
    CMM5NewParamCell const* cell = Cell(name);
    VORE_CENTRAL_TOPIC* root = Root();
    if (cell == nullptr || root == nullptr)
        return;
    std::string const element = WithoutColons(name);
    mm5::ForEachAttribute(*cell, [&](std::string const& attribute, std::string const& value) {
        for (InformationField const& field : kInformationFields)
            if (field.element == element && field.attribute == attribute)
                root->*field.field = value;
    });
}

void CMMan5Tags::FixLengths(VORE_TOPIC* topic)
{
    mm5::WalkTopics(topic, [](VORE_TOPIC* current) {
        auto const length = static_cast<long long>(mm5::Utf16Length(current->m_sText));
        // Both ends count and the length is in UTF-16 units, although the text is UTF-8. "Öl" has
        // 3 bytes but 2 units, so a run from 0 to 1 gives 1 - 0 + 1 = 2 and becomes a whole-text
        // run.
        for (VORE_FONT& run : current->m_arFonts)
            if (static_cast<long long>(run.m_nTo) - run.m_nFrom + 1 == length) {
                run.m_nFrom = 0;
                run.m_nTo = -1;
            }
    });
}

void CMMan5Tags::SetColorLine(VORE_TOPIC* topic, std::unordered_set<VORE_TOPIC const*> const& coloured)
{
    // Parents before their children, so a parent passes on what it took.
    mm5::WalkTopics(topic, [&](VORE_TOPIC* current) {
        // A topic with its own colour keeps it. If A is coloured and its child B and grandchild C
        // are not, B takes A's colour and C takes it from B.
        if (current->m_pParent != nullptr && coloured.count(current) == 0)
            current->m_Shape.m_nLineColor = current->m_pParent->m_Shape.m_nLineColor;
    });
}

void CMMan5Tags::DivideOnCallAndFloat(VORE_CENTRAL_TOPIC* root, VORE_TOPIC* topic)
{
    if (root == nullptr)
        return;
    // The floating children leave for the root's list before the walk goes
    // down: only the staying ones are walked.
    mm5::WalkTopics(topic, [&](VORE_TOPIC* current) {
        std::vector<VORE_TOPIC*>& children = current->m_arChildren;
        // The stable partition keeps the order among staying and leaving children; callouts, which
        // MakeTopic marks with another flag, stay.
        auto const staying = std::stable_partition(children.begin(), children.end(),
                                                   [](VORE_TOPIC const* child) { return child == nullptr || !child->m_bFloating; });
        root->m_arFloatingTopics.insert(root->m_arFloatingTopics.end(), staying, children.end());
        children.erase(staying, children.end());
    });
}
