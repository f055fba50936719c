/*
 * Keeps texts newest first by inserting at the front, so cutting the tail drops the oldest.
 */
#include "KQTextHistory.h"

#include <algorithm>

bool KQTextHistory::Add(std::wstring const& text)
{
    if (std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end())
        return false;
    m_texts.insert(m_texts.begin(), text);
    if (m_texts.size() > kMostTexts)
        m_texts.resize(kMostTexts);
    return true;
}
