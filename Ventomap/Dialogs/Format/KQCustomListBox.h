#pragma once
// A small owner-drawn list: rows of a picture and a text, one selected
// row, and a notification when the user picks a row. Geometry follows the
// host's bottom-left origin: row 0 is at the top of the frame, which is
// the view's bounds inset by the origins. No window of this system fills
// one, so only its model is built.

#include <functional>
#include <string>
#include <vector>

#include "TQKRect.h"


class KQCustomListBox {
public:
    struct Row {
        std::wstring text;
        std::string picture;  // a picture name the host resolves
    };
    using Notification = std::function<void(KQCustomListBox&)>;

    // The view's bounds (width and height, origin 0, 0).
    explicit KQCustomListBox(double width = 0.0, double height = 0.0);

    void SetBounds(double width, double height);
    void AddItem(std::wstring const& text, std::string const& picture);
    int GetCurSel() const { return m_nSelectedItem; }
    // Any value is kept, as given.
    void SetCurSel(int row);
    void SetItemHeight(double height);
    double GetItemHeight() const { return m_fItemHeight; }
    // What a pick announces, with the list box; set before the user clicks.
    void SetSelChangeNotification(Notification notification) { m_notify = std::move(notification); }
    std::vector<Row> const& Rows() const { return m_rows; }
    TQKRect<double> const& FrameRect() const { return m_FrameRect; }
    // How many times the view asked to be redrawn.
    int RedrawCount() const { return m_nRedraws; }

    // The row under a point (y upwards); a row at or beyond the end, or
    // above the frame, is no row (-1).
    int RowAt(double y) const;
    // A release of the mouse at the point: a row becomes the selection, the
    // view is redrawn and the notification posted. Nothing for no row.
    bool MouseUp(double x, double y);

    // The selection frame's rectangle (x, y up, width, height).
    TQKRect<double> SelectionRect() const;

private:
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
    double m_fItemHeight = 28.0;
    double m_fOriginX = 5.0;
    double m_fOriginY = 5.0;
    int m_nSelectedItem = 0;
    std::vector<Row> m_rows;
    TQKRect<double> m_FrameRect;
    Notification m_notify;
    int m_nRedraws = 0;
};
