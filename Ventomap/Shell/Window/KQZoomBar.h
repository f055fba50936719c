#pragma once
// The map's zoom controls in the window's bottom strip: the pop-up of
// preset percentages and fit commands, and a slider from 1 to 400 %. They
// show what KQZoomChoices holds and hand the window what a choice asks
// for; the window sets the zoom and tells them back.

#include <gtkmm/box.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/scale.h>

#include <functional>

#include "KQZoomChoices.h"

class KQZoomBar : public Gtk::Box {
public:
    using RequestHandler = std::function<void(KQZoomChoices::SRequest)>;

    KQZoomBar();

    void SetRequestHandler(RequestHandler handler) { m_request = std::move(handler); }
    // A zoom the window set, or the percentage a fit ended at.
    void Show(int percent);
    void ShowFitted(int fit, int percent);

private:
    void Refresh();
    void OnChosen();
    void OnSlid();

    KQZoomChoices m_choices;
    Gtk::ComboBoxText m_popUp;
    Gtk::Scale m_slider;
    RequestHandler m_request;
    bool m_refreshing = false;
};
