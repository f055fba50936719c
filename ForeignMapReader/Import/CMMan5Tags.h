#pragma once
// The reader's schema: the elements of a foreign map's "Document.xml"
// (looked up without their colons: ap:Topic is apTopic) with the element
// each may stand under and the handlers that fill the exchange records.
// Pass 0 reads the style group (the defaults of the central topic, of each
// level 0-999, of floating topics and callouts, of relationships and
// boundaries) and the document information; pass 1 builds the topic tree
// under the caller's root, the relationships and, again, the information.
//
// Its handlers are spread by theme over the sources CMMan5Tags*.cpp: the
// tree and the defaults, texts and fonts, shapes and colours, icons,
// pictures, notes, links and tasks, relationships and boundaries.
//
// Defaults go to the group that encloses them (an element of the callout
// group fills the callout default, wherever the groups stand in the style
// group), and a level group without a Level of 0-999 is skipped. The tree
// is built one spare sibling ahead, each list of sub-topics on a stack that
// knows its spare, and every walk of the tree is iterative.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CMM5ImportSchema.h"
#include "MM5PictureStore.h"
#include "VORERecords.h"

class CMM5Attributes;
class CMM5NewParamCell;

class CMMan5Tags : public CMM5ImportSchema {
public:
    static constexpr int kLevelCount = 1000;
    static constexpr int kLastLevel = kLevelCount - 1;
    // The shape index of a picture used as the shape.
    static constexpr int kImageShape = 8;
    // The dash-style number of an unknown name.
    static constexpr int kDottedDash = 8;

    explicit CMMan5Tags(CMM5NewXmlArch* arch = nullptr, CMMan5XmlSerializer* docManager = nullptr);
    ~CMMan5Tags() override;

    // Resets the shared state, begins a new import for the pictures (the
    // previous import's picture folder goes) and registers the elements.
    bool Initialize() override;
    CHashItem* FindItem(char const* name) override;
    int GetSchema() const override { return 1; }
    void SetPassCount(int pass) override;
    bool IsFirstPass() const { return GetPassCount() == 0; }
    bool IsSecondPass() const { return GetPassCount() == 1; }

    // ---- shared operations (also run by the tests on record trees)
    // Runs that cover the whole text (To - From + 1 UTF-16 units) become 0
    // to -1, in the whole subtree.
    static void FixLengths(VORE_TOPIC* topic);
    // Topics without a line colour of their own take their parent's, down
    // the subtree.
    static void SetColorLine(VORE_TOPIC* topic, std::unordered_set<VORE_TOPIC const*> const& coloured);
    // Floating topics anywhere under the topic move to the root's list
    // (their own subtrees stay with them); callouts stay.
    static void DivideOnCallAndFloat(VORE_CENTRAL_TOPIC* root, VORE_TOPIC* topic);
    // The first topic in depth-first order under the topic whose identifier
    // (or whose boundary's) is the id; null for none or an empty id.
    static VORE_TOPIC* FindTopicByID(VORE_TOPIC* topic, std::string const& id);
    static int DashStyle(std::string_view name);

    // ---- what the passes built
    VORE_TOPIC const* GetLevelDefault(int level) const;
    VORE_TOPIC const* GetLabelDefault() const { return m_labelDefault.get(); }
    VORE_TOPIC const* GetCalloutDefault() const { return m_calloutDefault.get(); }
    VORE_RELATION const& GetDefRelation() const { return m_defRelation; }
    VORE_BOUNDARY const& GetDefBoundary() const { return m_defBoundary; }
    VORE_FONT const& GetBaseFont() const { return m_baseFont; }

private:
    using Handler = void (CMMan5Tags::*)(char const*);
    // The elements whose being open decides where values go.
    enum EOpen : std::size_t {
        eRootTopicDefaults,
        eRootSubTopicDefaults,
        eLabelDefaults,
        eCalloutDefaults,
        eRelationshipDefaults,
        eBoundaryDefaults,
        eRelationships,
        eBoundary,
        eSubTopicShape,
        eLabelFloatingShape,
        eOpenCount
    };
    // The record the default elements fill.
    struct DefaultTarget {
        enum EKind { eNone, eFloating, eCallout, eRoot, eLevel } kind = eNone;
        VORE_TOPIC* topic = nullptr;
        int level = -1;
    };
    // One open list of sub-topics (or floating topics).
    struct SubTopicsFrame {
        VORE_TOPIC* parent;
        VORE_TOPIC* spare;
        // Floating mode as it was when the list began; the list's end
        // restores it.
        bool wasFloating;
    };

    bool Register();
    CMMan5XmlSerializer* Serializer() const { return GetDocManager(); }
    VORE_CENTRAL_TOPIC* Root() const;
    VORE_TOPIC* Current() const;
    void SetCurrent(VORE_TOPIC* topic);
    CMM5NewParamCell* Cell(char const* name);
    bool Unload(char const* name);
    bool IsOpen(EOpen what) const { return m_open[what] > 0; }
    void Open(EOpen what) { ++m_open[what]; }
    void Close(EOpen what);
    static bool OpenOf(char const* name, EOpen& what);

    // ---- the tree and the defaults (CMMan5TagsTree.cpp)
    VORE_TOPIC* LevelDefault(int level) const;
    DefaultTarget CurrentDefaultTarget();
    VORE_TOPIC* MakeTopic(VORE_TOPIC* parent);
    void BeginList(VORE_TOPIC* parent, bool wasFloating);
    void EndList();
    void MakeLevelDefaults(int level);
    void OnapMap(char const* name);
    void OnByeapMap(char const* name);
    void OnapOneTopic(char const* name);
    void OnapTopic(char const* name);
    void OnByeapTopic(char const* name);
    void OnapSubTopics(char const* name);
    void OnByeapSubTopics(char const* name);
    void OnapFloatingTopics(char const* name);
    void OnByeapFloatingTopics(char const* name);
    void OnapStyleGroup(char const* name);
    void OnapRootSubTopicDefaultsGroup(char const* name);
    void OnByeapStructure(char const* name);
    void OnByeDocumentInformation(char const* name);
    void OnGroupStart(char const* name);
    void OnGroupEnd(char const* name);

    // ---- texts, fonts and layout (CMMan5TagsText.cpp)
    static void SetDefFontParams(VORE_FONT& font);
    static void ExtractFontParams(CMM5Attributes const& attributes, VORE_FONT& font);
    static void ExtractAlignments(CMM5Attributes const& attributes, VORE_TOPIC& topic);
    static void ExtractLayout(CMM5Attributes const& attributes, VORE_TOPIC& topic);
    void OnByeapText(char const* name);
    void OnByeapDefaultText(char const* name);
    void OnapFont(char const* name);
    void OnapFontRange(char const* name);
    void OnByeapTopicLayout(char const* name);
    void OnByeapDefaultTopicLayout(char const* name);
    void OnByeapOffset(char const* name);

    // ---- shapes and colours (CMMan5TagsShapes.cpp)
    static void ExtractShapeParams(CMM5Attributes const& attributes, VORE_SHAPE& shape);
    static void SetFillColor(std::string const& value, VORE_SHAPE& shape);
    void OnapSubTopicShape(char const* name);
    void OnapSubTopicsShape(char const* name);
    void OnapLabelFloatingTopicShape(char const* name);
    void OnapCalloutFloatingTopicShape(char const* name);
    void FloatingShape(char const* name);
    void OnapDefaultLabelFloatingTopicShape(char const* name);
    void OnapDefaultCalloutFloatingTopicShape(char const* name);
    void OnByeapDefaultSubTopicShape(char const* name);
    void OnByeapColor(char const* name);
    void OnByeapDefaultColor(char const* name);

    // ---- icons, pictures, notes, links and tasks (CMMan5TagsContents.cpp)
    void OnByeapIcon(char const* name);
    void OnByecorUri(char const* name);
    void OnByecorBase64(char const* name);
    void SetPicture(std::string path);
    void OnByeapImageSize(char const* name);
    void OnByeapNotesXhtmlData(char const* name);
    void OnapHyperlink(char const* name);
    void OnByeapTask(char const* name);

    // ---- relationships and boundaries (CMMan5TagsRelations.cpp)
    int GetRelationIndex();
    VORE_RELATION* LastRelation() const;
    static int ExtractConnShape(CMM5Attributes const& attributes);
    static void ExtractRelLineStyles(CMM5Attributes const& attributes, double& width, int& dashStyle);
    static void ExtractBoundaryShape(CMM5Attributes const& attributes, VORE_BOUNDARY& boundary);
    void IndexTopics();
    void OnapRelationships(char const* name);
    void OnByeapRelationships(char const* name);
    void OnapRelationshipDefaultsGroup(char const* name);
    void OnByeapObjectReference(char const* name);
    void OnapConnectionStyle(char const* name);
    void OnapDefaultConnectionStyle(char const* name);
    void OnapLineStyle(char const* name);
    void OnapDefaultLineStyle(char const* name);
    void OnapBoundary(char const* name);
    void OnByeapBoundary(char const* name);
    void OnapBoundaryShape(char const* name);
    void OnapDefaultBoundaryShape(char const* name);

    int m_pictureCount = 0;
    int m_defConnIndex = 0;
    std::array<std::unique_ptr<VORE_TOPIC>, kLevelCount> m_levelDefaults;
    std::unique_ptr<VORE_TOPIC> m_labelDefault;
    std::unique_ptr<VORE_TOPIC> m_calloutDefault;
    // The Level of the open level group.
    int m_groupLevel = -1;
    VORE_TOPIC* m_relSource = nullptr;
    // The source's last relationship is the one being read.
    bool m_relationOpen = false;
    std::unordered_set<VORE_TOPIC const*> m_lineColored;
    VORE_RELATION m_defRelation;
    VORE_BOUNDARY m_defBoundary;
    int m_firstEndShape = -1;
    bool m_floating = false;
    std::vector<SubTopicsFrame> m_lists;
    std::array<int, eOpenCount> m_open{};
    VORE_FONT m_baseFont;
    // The topics of the tree by identifier (and boundary identifier), the
    // first in depth-first order; made when a relationships element starts.
    std::unordered_map<std::string, VORE_TOPIC*> m_topicIndex;
    MM5PictureStore m_pictures;
};
