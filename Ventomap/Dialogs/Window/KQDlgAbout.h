#pragma once
// The About box (dialog 15): the project's sign, name and version, the
// credits scrolling slowly upward, and a link label that opens the
// project's page through the desktop. Run modally for the application; OK,
// Escape and the window's close button all close it, and every close stops
// the credits' timer.

#include <gdkmm/pixbuf.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>
#include <sigc++/connection.h>

#include <string>

#include "KQCreditsScroll.h"
#include "KQDialogWindow.h"

class CQKDialogFactory;

class KQDlgAbout : public KQDialogWindow {
public:
    // version: the project's version as the build names it.
    KQDlgAbout(CQKDialogFactory& factory, const std::string& version);
    ~KQDlgAbout() override;

    int GetDlgControllerID() const override;
    // Gives the link its address, starts the credits and runs the box.
    int DoModal() override;

    const KQCreditsScroll& Credits() const { return m_scroll; }
    // Opens the link's address (with "http://" in front when it has no
    // scheme) through the desktop's handler.
    void OpenLink() const;

private:
    class MonotonicClock : public IKQAnimationClock {
    public:
        double Now() const override;
    };

    void SetURL(const std::string& url);
    void StartAnimation();
    void StopAnimation();
    bool PerformAnimation();
    void DrawCredits(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    MonotonicClock m_clock;
    KQCreditsScroll m_scroll{m_clock};
    Glib::RefPtr<Gdk::Pixbuf> m_credits;
    Gtk::DrawingArea* m_creditsView = nullptr;
    Gtk::Label* m_link = nullptr;
    std::string m_url;
    sigc::connection m_timer;
};
