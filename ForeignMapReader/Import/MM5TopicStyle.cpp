/*
 * Copies one topic record's values onto another, member by member, so whatever is not named here
 * stays as it was in the target. A style member added to the record has to be added here by hand,
 * and one that ties a topic into its tree has to stay out. Text and notes travel along with the
 * look.
 */
#include "MM5TopicStyle.h"

#include "VORERecords.h"

void CopyTopicStyle(VORE_TOPIC& to, VORE_TOPIC const& from)
{
    to.m_sText = from.m_sText;
    to.m_arFonts = from.m_arFonts;
    to.m_arIcons = from.m_arIcons;
    to.m_nLevel = from.m_nLevel;
    // The shape's assignment keeps the target's own sub-topic alignment,
    // which a default's growth direction sets here.
    to.m_Shape = from.m_Shape;
    to.m_Shape.m_nSubTopicsAlign = from.m_Shape.m_nSubTopicsAlign;
    to.m_Task = from.m_Task;
    to.m_sImagePath = from.m_sImagePath;
    to.m_sNotes = from.m_sNotes;
    to.m_bFloating = from.m_bFloating;
    to.m_bCallout = from.m_bCallout;
    to.m_bSubBranch = from.m_bSubBranch;
    to.m_HLink = from.m_HLink;
    to.m_dOffsetX = from.m_dOffsetX;
    to.m_dOffsetY = from.m_dOffsetY;
    to.m_dImageWidth = from.m_dImageWidth;
    to.m_dImageHeight = from.m_dImageHeight;
    to.m_dWidth = from.m_dWidth;
    to.m_dPadding = from.m_dPadding;
    to.m_nTextAlign = from.m_nTextAlign;
    to.m_nTextImagePosition = from.m_nTextImagePosition;
    to.m_nVertAlign = from.m_nVertAlign;
    to.m_nHorzAlign = from.m_nHorzAlign;
    to.m_nArrangement = from.m_nArrangement;
    to.m_nOrdering = from.m_nOrdering;
}
