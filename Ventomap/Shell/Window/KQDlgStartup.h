#pragma once
// The start-up window (dialog 27): the start-up picture with its eight
// click areas and the "don't show" mark. A click in an area closes the
// window with that choice; the application carries it out once the modal
// run ended. Any other close (Escape, the window's close) is the close
// area's choice.

#include <gtkmm/label.h>
#include <gtkmm/picture.h>

#include "KQDialogWindow.h"
#include "KQStartupAreas.h"

class CKQStartupDlgData;

class KQDlgStartup : public KQDialogWindow {
public:
    explicit KQDlgStartup(CQKDialogFactory& factory);

    int GetDlgControllerID() const override;
    // Fills the mark from the data, then runs modally; 1.
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

    EKQStartupChoice Choice() const { return m_choice; }

private:
    CKQStartupDlgData* Data() const;
    void PlaceLabels();
    void OnMotion(double x, double y);
    void OnPress(double x, double y);
    void OnRelease(double x, double y);
    // Shows the area's lit or pressed picture over it; none hides it.
    void Light(std::optional<SKQStartupArea> const& area, bool pressed);
    void ToggleDontShow();
    void ShowMark();

    Gtk::Picture* m_mark = nullptr;
    // The lit or pressed area's picture, laid over the start-up picture.
    Gtk::Picture m_light;
    // The area a press took; a release in it is the choice.
    std::optional<EKQStartupChoice> m_pressed;
    EKQStartupChoice m_choice = EKQStartupChoice::Close;
    bool m_dontShow = false;
};
