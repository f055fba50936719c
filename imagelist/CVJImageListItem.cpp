/*
 * Keeps a caption's fitted text and its width together, so one cannot be replaced or read without
 * the other.
 */
#include "CVJImageListItem.h"

#include "GYBMContext.h"

CVJImageListItem::CVJImageListItem() = default;
CVJImageListItem::~CVJImageListItem() = default;

void CVJImageListItem::SetVisibleText(std::wstring const& text, double width)
{
    m_strVisible = text;
    m_dVisibleWidth = width;
}

double CVJImageListItem::GetVisibleText(std::wstring& text) const
{
    text = m_strVisible;
    return m_dVisibleWidth;
}
