#pragma once
// The data of the topic chooser (dialog 31): the task ID of the row chosen
// (a topic's task, or a page's) and how the sheet ended.

#include "CQKDlgData.h"

class CKQTopicTreeModalDlgData : public CQKDlgData {
public:
    enum EResult : int { kOK = 0, kCancel = 1, kOpen = 4 };
    enum EField { kResult = 0 };

    CKQTopicTreeModalDlgData() { m_Result.Init(kOpen); }

    void SetTopicID(int id) { m_nTopicID = id; }
    int GetTopicID() const { return m_nTopicID; }
    void SetResult(EResult value, EValueState state) { m_Result.Set(value, state); }

    CQKValueStateT<EResult, kResult> m_Result;

private:
    int m_nTopicID = -1;
};
