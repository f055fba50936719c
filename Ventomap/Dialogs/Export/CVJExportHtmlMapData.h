#pragma once
// How the HTML image-map export draws its pages.

struct CVJExportHtmlMapData {
    // Of the page pictures, in percent.
    int m_nZoom = 100;
    int m_nAuthor = 1;
    int m_nEmail = 1;
    // The bar of page thumbnails.
    int m_nPreviewBar = 1;

    bool operator==(const CVJExportHtmlMapData&) const = default;
};
