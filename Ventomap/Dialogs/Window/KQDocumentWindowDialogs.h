#pragma once
// The dialog factory of one document window: the topic chooser (dialog 31)
// is made the first time it is asked for, with its sheet over the window,
// and kept with the window.

#include <memory>

#include "CQKDialogFactoryLazy.h"

namespace Gtk {
class Window;
}
class KQDlgTopicTreeModal;

class KQDocumentWindowDialogs : public CQKDialogFactoryLazy {
public:
    explicit KQDocumentWindowDialogs(Gtk::Window& owner);
    ~KQDocumentWindowDialogs() override;

    // The controller, made with its sheet on first request.
    CQKDialogController* GetDlgController(int id) override;
    CQKDialogController* CreateDlgController(int id) override;

private:
    Gtk::Window& m_owner;
    std::unique_ptr<KQDlgTopicTreeModal> m_topicTree;
    bool m_bMaking = false;
};
