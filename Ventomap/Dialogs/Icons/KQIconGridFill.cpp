/*
 * Decides whether the icon grid is rebuilt; Fill uses up the mark UserChose leaves.
 */
#include "KQIconGridFill.h"

bool KQIconGridFill::Fill(int set, bool gridHasItems)
{
    bool const rebuild = m_bUserChanged || !gridHasItems || set != m_shownSet;
    m_shownSet = set;
    m_bUserChanged = false;
    return rebuild;
}

void KQIconGridFill::UserChose(int set)
{
    m_bUserChanged = set != m_shownSet;
}
