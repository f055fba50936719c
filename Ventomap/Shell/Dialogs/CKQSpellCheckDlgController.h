#pragma once
// Dialog 19: spelling over a page's topic texts. The page controller hands
// it the text zones to check, each with its topic (none for the one zone
// being edited), and shows it. Dialog 20, the user dictionary, is shown
// through its plain controller.

#include <utility>
#include <vector>

#include "CQKDialogController.h"

class CKQVozuDevViewController;
class CQKDActiveZone;
class IKQBranch;

class CKQSpellCheckDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 19;
    static constexpr int kUserDictionaryDialogID = 20;

    // The zones in the order they are checked; `topics` is empty for an
    // edited zone, else one topic per zone.
    virtual void SetCheckData(std::vector<CQKDActiveZone*> zones, std::vector<IKQBranch*> topics,
                              CKQVozuDevViewController* page)
    {
        m_zones = std::move(zones);
        m_topics = std::move(topics);
        m_page = page;
    }
    std::vector<CQKDActiveZone*> const& GetZones() const { return m_zones; }
    std::vector<IKQBranch*> const& GetTopics() const { return m_topics; }
    CKQVozuDevViewController* GetPage() const { return m_page; }
    CKQVozuDevViewController* GetViewController() const { return m_page; }
    CQKDlgData* MakeDlgData() const override;

private:
    std::vector<CQKDActiveZone*> m_zones;
    std::vector<IKQBranch*> m_topics;
    CKQVozuDevViewController* m_page = nullptr;
};
