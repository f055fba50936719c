#pragma once
// The exchange records a foreign map reader fills and the application
// turns into pages: one VORE_TOPIC per topic, one VORE_CENTRAL_TOPIC per
// page root with the document information and the page's floating and
// free topics. The same header is compiled into the application and into
// the reader libraries, which hand records across by pointer; all use the
// process's operator new and delete.
//
// Texts are UTF-8. Colours are 0x00BBGGRR. Lengths and positions are in
// millimetres. A topic owns its children, its boundary and its vector
// picture; bitmaps, the parent, relationship targets and the importer's
// scratch pointer belong to others. Topics are not copied: a copy would
// own the same children twice.

#include <cstdint>
#include <string>
#include <vector>

class CQKDVectorFormat;
class GYBMContext;

// One font run over a topic's text: characters from m_nFrom to m_nTo (-1
// to the end).
struct VORE_FONT {
    std::string m_sName;
    double m_dSize = 10.0;
    int m_nColor = 0;
    int m_nBackColor = 0xFFFFFF;
    bool m_bNoBackColor = true;
    bool m_bItalic = false;
    bool m_bBold = false;
    bool m_bUnderline = false;
    bool m_bStrikethrough = false;
    int m_nFrom = 0;
    int m_nTo = -1;
};

// Task data; m_nMask says which fields are present.
struct VORE_TASK {
    enum EMask : int {
        ePercentage = 1,
        ePriority = 2,
        eStart = 4,
        eDeadline = 8,
        eDuration = 16,
        eCategories = 32,
        eResources = 64,
    };
    int m_nMask = 0;
    int m_nPriority = 0;
    int m_nPercentage = 0;
    // "YYYY-MM-DDThh:mm:ss" from the foreign map reader, "DD.MM.YYYY" from
    // the legacy loader.
    std::string m_sStartDate;
    std::string m_sDeadlineDate;
    // Names separated by ',' or ';', each perhaps after one blank.
    std::string m_sResources;
    std::string m_sCategories;
    // "Hour", "Day", "Week" or "Month".
    std::string m_sDurationUnit;
    int m_nDurationHours = 0;
};

struct VORE_HLINK {
    enum EKind : int { eURL = 0, eFile = 1, eEMail = 2, ePageNumber = 3 };
    int m_nKind = eURL;
    // The target; a page number is decimal text.
    std::string m_sUrl;
    bool m_bEmpty = true;
};

struct VORE_BOUNDARY {
    int m_nShape = 0;
    int m_nLineColor = 0;
    int m_nFillColor = 0;
    double m_dLineWidth = 0.0;
    int m_nDashStyle = 0;
    std::string m_sID;
};

struct VORE_TOPIC;

// A relationship line from the topic that holds it to m_pTarget.
struct VORE_RELATION {
    VORE_RELATION() = default;
    VORE_RELATION(VORE_RELATION const&) = default;
    // Keeps its own target.
    VORE_RELATION& operator=(VORE_RELATION const& other);

    VORE_TOPIC* m_pTarget = nullptr;  // not owned
    // Line ends: 0 none, 1 arrow, 2 open arrow, 3 stealth, 4 diamond, 5 oval.
    int m_nStartShape = 0;
    int m_nEndShape = 0;
    int m_nLineColor = 0;
    int m_nDashStyle = 0;
    // The older format's line pattern; -1 for none, then m_nDashStyle holds.
    int m_nLinePattern = -1;
    double m_dLineWidth = 1.0;
};

struct VORE_SHAPE {
    enum ConnStyle : int { eNone = 0, eStraight = 1 };

    VORE_SHAPE() = default;
    VORE_SHAPE(VORE_SHAPE const&) = default;
    // Keeps its own sub-topic alignment and bitmap.
    VORE_SHAPE& operator=(VORE_SHAPE const& other);

    // 0 center, 2 bottom, 3 top; on a root 0 both sides, 1 right; -1 takes
    // the topic's m_nArrangement.
    int m_nSubTopicsAlign = 0;
    int m_nSubTopicsShape = 0;
    double m_dWidthFactor = 1.0;
    std::string m_sImagePath;
    GYBMContext* m_pImage = nullptr;  // not owned
    // 0 none ... 8 the picture is the shape ... 14 highlight.
    int m_nShape = 2;
    int m_nConnectionPoint = 0;
    ConnStyle m_nConnectionStyle = eStraight;
    int m_nLineColor = 0;
    int m_nFillColor = 0;
    int m_nFillBackColor = 0;
    int m_nShadowColor = 0;      // the legacy loader's m_nFillColor3
    int m_nShadowBackColor = 0;  // its m_nFillColor4
    int m_nFillPattern = 0;
    int m_nShadowPattern = 0;    // its m_nFillMode
    int m_nLinePattern = 0;
    // Tenths of a millimetre in the older format.
    int m_nLineWidth = 0;
    struct Margins {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    } m_Margins;
    double m_dTransparency = 0.0;
    double m_dDistanceFromParent = 0.0;
    double m_dDistanceBetweenSiblings = 0.0;
};

struct VORE_TOPIC {
    // Level: the parent's + 1, -1 without a parent.
    explicit VORE_TOPIC(VORE_TOPIC* parent);
    // Frees the subtree, boundary and vector picture without recursing, so
    // any depth is freed.
    virtual ~VORE_TOPIC();
    VORE_TOPIC(VORE_TOPIC const&) = delete;
    VORE_TOPIC& operator=(VORE_TOPIC const&) = delete;

    std::string m_sText;
    std::vector<VORE_FONT> m_arFonts;
    // Indices into the marker symbol set.
    std::vector<std::int32_t> m_arIcons;
    std::vector<VORE_RELATION> m_arRelations;
    int m_nLevel = -1;
    VORE_SHAPE m_Shape;
    VORE_TASK m_Task;
    std::string m_sImagePath;
    GYBMContext* m_pImage = nullptr;  // not owned
    std::string m_sNotes;
    std::string m_sID;
    bool m_bFloating = false;
    bool m_bCallout = false;
    // The legacy loader's m_bConnected; nothing reads it.
    bool m_bSubBranch = false;
    VORE_HLINK m_HLink;
    VORE_BOUNDARY* m_pBoundary = nullptr;  // owned
    VORE_TOPIC* m_pParent = nullptr;       // not owned
    std::vector<VORE_TOPIC*> m_arChildren;  // owned
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
    double m_dImageWidth = -1.0;
    double m_dImageHeight = -1.0;
    double m_dWidth = 0.0;
    double m_dPadding = 0.0;
    // The importer's scratch: the topic position made for the record.
    void* m_pSource = nullptr;
    int m_nTextAlign = 0;           // 0 left, 1 right, 4 center
    int m_nTextImagePosition = 0;   // 0 right of, 1 left of, 2 below, 3 above the picture
    int m_nVertAlign = 4;           // 2 top, 4 center, 3 bottom
    int m_nHorzAlign = 4;           // 0 left, 4 center, 1 right
    int m_nArrangement = 0;         // a growth direction
    int m_nOrdering = 0;            // a sort type
    CQKDVectorFormat* m_pPicture = nullptr;  // owned

    // Makes a child at the end of m_arChildren.
    VORE_TOPIC* AddChild();
};

// The root of one page.
struct VORE_CENTRAL_TOPIC : VORE_TOPIC {
    VORE_CENTRAL_TOPIC() : VORE_TOPIC(nullptr) {}
    // Frees the floating and the free topics, then the tree.
    ~VORE_CENTRAL_TOPIC() override;

    std::string m_sAuthor;
    std::string m_sCompany;
    std::string m_sDocTitle;  // the legacy loader's m_sDocumentTitle
    std::string m_sSubject;
    std::string m_sComments;
    std::string m_sAuthorEmail;
    // The page's title (the legacy loader's page name).
    std::string m_sTitle;
    std::string m_sManager;
    // The legacy loader's m_bDocFlag: automatic numbering, 0 or 1.
    std::int32_t m_nAutoNumbering = 0;
    std::vector<VORE_TOPIC*> m_arFloatingTopics;  // owned
    std::vector<VORE_TOPIC*> m_arFreeTopics;      // owned
};
