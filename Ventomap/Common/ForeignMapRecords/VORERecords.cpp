/*
 * Builds, copies and tears down the exchange records. Topics form an owning tree: AddChild links a
 * new topic to its parent, and destruction flattens the tree into one list of pending topics, so
 * depth costs heap memory and not stack. The two assignments copy field by field and leave out
 * what ties a record to its place.
 */
#include "VORERecords.h"

#include "QKDVectorFormat.h"

namespace {

// Frees topics with their subtrees from a list of pending ones, taking
// each topic's children out before it goes, so no destructor recurses.
void FreeTopics(std::vector<VORE_TOPIC*> pending)
{
    while (!pending.empty()) {
        VORE_TOPIC* topic = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), topic->m_arChildren.begin(), topic->m_arChildren.end());
        // The destructor frees whatever this list still holds, so children left in it would be
        // deleted twice.
        topic->m_arChildren.clear();
        delete topic;
    }
}

}  // namespace

VORE_RELATION& VORE_RELATION::operator=(VORE_RELATION const& other)
{
    // m_pTarget is left out here, though the defaulted copy constructor takes it; a field added to
    // the record must be added here by hand.
    m_nStartShape = other.m_nStartShape;
    m_nEndShape = other.m_nEndShape;
    m_nLineColor = other.m_nLineColor;
    m_nDashStyle = other.m_nDashStyle;
    m_nLinePattern = other.m_nLinePattern;
    m_dLineWidth = other.m_dLineWidth;
    return *this;
}

VORE_SHAPE& VORE_SHAPE::operator=(VORE_SHAPE const& other)
{
    m_nSubTopicsShape = other.m_nSubTopicsShape;
    m_dWidthFactor = other.m_dWidthFactor;
    m_sImagePath = other.m_sImagePath;
    m_nShape = other.m_nShape;
    m_nConnectionPoint = other.m_nConnectionPoint;
    m_nConnectionStyle = other.m_nConnectionStyle;
    m_nLineColor = other.m_nLineColor;
    m_nFillColor = other.m_nFillColor;
    m_nFillBackColor = other.m_nFillBackColor;
    m_nShadowColor = other.m_nShadowColor;
    m_nShadowBackColor = other.m_nShadowBackColor;
    m_nFillPattern = other.m_nFillPattern;
    m_nShadowPattern = other.m_nShadowPattern;
    m_nLinePattern = other.m_nLinePattern;
    m_nLineWidth = other.m_nLineWidth;
    m_Margins = other.m_Margins;
    m_dTransparency = other.m_dTransparency;
    m_dDistanceFromParent = other.m_dDistanceFromParent;
    m_dDistanceBetweenSiblings = other.m_dDistanceBetweenSiblings;
    return *this;
}

// A root gets level -1, its children 0, their children 1. The parent's list is not touched here;
// AddChild does that.
VORE_TOPIC::VORE_TOPIC(VORE_TOPIC* parent)
    : m_nLevel(parent != nullptr ? parent->m_nLevel + 1 : -1), m_pParent(parent)
{
}

VORE_TOPIC::~VORE_TOPIC()
{
    FreeTopics(std::move(m_arChildren));
    delete m_pBoundary;
    delete m_pPicture;
}

VORE_TOPIC* VORE_TOPIC::AddChild()
{
    m_arChildren.push_back(new VORE_TOPIC(this));
    return m_arChildren.back();
}

VORE_CENTRAL_TOPIC::~VORE_CENTRAL_TOPIC()
{
    // The base destructor runs after this body and frees m_arChildren, so a topic may stand in
    // just one of the three lists.
    FreeTopics(std::move(m_arFloatingTopics));
    FreeTopics(std::move(m_arFreeTopics));
}
