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
    void OnClick(double x, double y);
    void ToggleDontShow();
    void ShowMark();

    Gtk::Picture* m_mark = nullptr;
    EKQStartupChoice m_choice = EKQStartupChoice::Close;
    bool m_dontShow = false;
};
