#pragma once
// Turns trees of exchange records (a foreign map reader's or the legacy
// loader's) into the document's pages: a topic position and topic per
// record with its growth, order, spacing, symbols, relationships,
// position, rich text, note, link, task data and resources.
//
// Record values come from files written elsewhere: a value outside the
// kernel's tables (growth, order, symbol) is dropped, a date that does not
// read sets nothing, a link to a page past the last makes no link, and an
// empty resource name makes no resource; a shape, line style, alignment or
// line end outside its table is not set; a picture path is read only when
// it names a regular file of a picture's size. Trees of any depth are
// walked without recursion.

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "VORERecords.h"

class CKQBranchManager;
class CKQDocument;
class CKQVozuDevViewController;
class CKQTopicDrawing;
class CQKDStyle;
class IKJProject;
class IKJResource;
class IKJTask;
class IKQBranch;
class IKQBranchPos;
class IKQRelationManager;

class CKQManImporter {
public:
    // The kind of source (VOreImportFormat).
    enum EFormat : int { eOlderNative = 0, eMindManager = 1 };

    CKQManImporter(CKQDocument& document, EFormat format);
    CKQManImporter(CKQManImporter const&) = delete;
    CKQManImporter& operator=(CKQManImporter const&) = delete;

    // Adds count pages to the document.
    void CreateProjects(int count);
    // Fills the page at the index (of the document's pages) from the roots.
    void Process(int pageIndex, std::vector<VORE_TOPIC*> const& roots);

    // The topic's text with its font runs, as RTF.
    std::wstring ImportVOREText(VORE_TOPIC const& topic) const;
    // Assigns the named resources to the task, making each name's resource
    // the first time it is met.
    void ApplyZVResources(std::string const& resources, IKJTask* task);

    // Record lengths are millimetres, map lengths pixels.
    double HorizontalScale() const { return m_scaleX; }
    double VerticalScale() const { return m_scaleY; }

    // ---- the tables
    // The growth direction a topic's record asks for; none keeps the
    // branch's own.
    static std::optional<int> GrowthDirection(VORE_TOPIC const& topic);
    // The line style of a record's connection style, and its width factor.
    static int ConvertConnectionStyle(int style, double* factor);
    // The older format's line width in the kernel's units.
    static int ConvertLineWidth(int width);
    // A picture file a record names is read only when it is a regular file
    // of at most this many bytes: a device, a pipe or a folder is not.
    static constexpr long long kMaxPictureFileBytes = 64LL << 20;
    static bool IsPictureFile(std::string const& path);
    // A record's date as the kernel's day number; none unless the whole
    // pattern reads as a real date and time.
    static std::optional<double> ReadDate(std::string const& text, EFormat format, bool finish);
    // The kernel's line pattern of a relationship: the older format's own
    // pattern when it has one, else the dash style; none outside their
    // tables, so the line keeps the pattern it has.
    static std::optional<int> RelationLinePattern(VORE_RELATION const& relation);

private:
    void CreatePositions(std::vector<VORE_TOPIC*> const& roots, IKQBranchPos* rootPosition);
    // Positions under the parent for the topic's whole tree, kept in each
    // record's m_pSource.
    void CreateTree(VORE_TOPIC* topic, IKQBranchPos* parent, bool background);
    // The position made for a record of this page; null for any other.
    IKQBranchPos* PlacedPosition(VORE_TOPIC const* topic) const;
    // Every record of the page: the roots' trees, then the floating
    // topics' and the free topics', the last first.
    template <typename Visit>
    static void ForEachRecordOfPage(std::vector<VORE_TOPIC*> const& roots, Visit visit);
    void SetTopicFromRecord(VORE_TOPIC& topic);
    void SetTopicProperties(VORE_TOPIC& topic, IKQBranch* branch);
    void SetTopicPosition(VORE_TOPIC& topic, IKQBranchPos* position) const;
    void SetTopicTask(VORE_TOPIC& topic, IKQBranch* branch);
    void SetTopicLink(VORE_TOPIC const& topic, IKJTask* task) const;
    void SetTopicDates(VORE_TASK const& data, IKQBranch* branch) const;
    // The second pass, once the page's views drew the topics: the look of
    // the topic and of its relationships as the record gives it.
    void SetTopicVisualAttrib(VORE_TOPIC& topic, CKQVozuDevViewController& controller);
    void SetTopicStyle(VORE_TOPIC const& topic, CQKDStyle& style, IKQBranchPos* position,
                       CKQVozuDevViewController& controller) const;
    static void SetRelationStyle(VORE_RELATION& relation, CQKDStyle& style);
    // The record's drawing as a vector drawing before the topic's, hung on
    // the parent topic (or on the topic itself when it has text and no
    // parent drawing) and placed where the record's bounds say.
    void AddVectorPicture(VORE_TOPIC const& topic, IKQBranchPos* position, CKQTopicDrawing& drawing,
                          CKQVozuDevViewController& controller);
    // The shape picture, then the topic's own picture, which wins; named
    // pictures only.
    void SetTopicPictures(VORE_TOPIC const& topic, IKQBranch* branch) const;
    IKJResource* ResourceNamed(std::wstring const& name);

    CKQDocument& m_document;
    EFormat m_format;
    CKQBranchManager* m_branches;
    IKQRelationManager* m_relations;
    double m_scaleX;
    double m_scaleY;
    std::map<std::wstring, IKJResource*> m_resources;
    // The records of the page being filled that were given a position.
    std::unordered_set<VORE_TOPIC const*> m_placed;
    // Positions of the page being filled made only to carry a picture.
    std::vector<IKQBranchPos*> m_pictureCarriers;
};
