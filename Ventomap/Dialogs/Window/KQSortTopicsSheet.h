#pragma once
// The Sort Topics command of one document window: the sheet's controller
// (dialog 33, in a factory of its own) and the sheet, made on first use and
// kept with the window, so the sheet opens with the last choices.

#include <functional>
#include <memory>

#include "CQKDialogFactory.h"

namespace Gtk {
class Window;
}
class CKQVozuDevViewController;
class KQDlgSortTopic;

class KQSortTopicsSheet {
public:
    KQSortTopicsSheet(Gtk::Window& owner, std::function<void()> help);
    ~KQSortTopicsSheet();

    // Shows the sheet over the window for the page; OK sorts it.
    void Run(CKQVozuDevViewController* page);

private:
    CQKDialogFactory m_dialogs;
    std::unique_ptr<KQDlgSortTopic> m_sheet;
};
