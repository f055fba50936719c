#pragma once
// A grid kernel with the real tree grid, shown in a stand-in host (a frame
// of 400 by 300 that records repaints and scrolling), and a grid that
// records the grid messages its own OnNotify receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "CQKGridControl.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKGridKernel.h"
#include "CQKGridNotificationMessage.h"
#include "CQKStateUndoManager.h"
#include "GridKernelStore.h"
#include "TreeGridKernel.h"
#include "ViewTestSupport.h"

class CQKRecordingGrid : public CQKGridControl {
public:
    using CQKGridControl::CQKGridControl;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        if (auto* message = QKRttiCast<CQKGridNotificationMessage>(n)) {
            codes.push_back(static_cast<int>(message->GetID()));
            if (answer)
                answer(*message);
        }
        return CQKGridControl::OnNotify(source, n);
    }
    // The owner's reply to a grid message, when a test gives one.
    std::function<void(CQKGridNotificationMessage&)> answer;
    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }

    std::vector<int> codes;
};

class CQKTreeGridKernel : public TQKTreeGridKernel<CQKRecordingGrid> {
public:
    using TQKTreeGridKernel::TQKTreeGridKernel;
    CQKRecordingGrid* Grid() const { return Grid_(); }
};

class TreeGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel = MakeKernel<CQKTreeGridKernel>();
        parent.AddListener(Grid());
        Grid()->InitDefValues();
    }
    void TearDown() override
    {
        if (kernel != nullptr)
            parent.RemoveListener(Grid());
    }

    CQKRecordingGrid* Grid() const { return kernel->Grid(); }
    CQKGridControlRoot* Root() const { return Grid()->GetRoot(); }
    CQKStateUndoManager* Undo() const { return kernel->GetUndoManager(); }
    // Three columns of width 100, 50 and 30.
    void AddColumns()
    {
        Grid()->AppendColumn(100.0, L"A");
        Grid()->AppendColumn(50.0, L"B");
        Grid()->AppendColumn(30.0, L"C");
    }
    // A node under the parent whose column 0 holds the text.
    CQKGridControlNode* Add(CQKGridControlNode* under, std::wstring const& text = L"")
    {
        CQKGridControlNode* node = Grid()->AddSubItem(under, -1);
        if (node != nullptr && node->GetRow()->GetCell(0) != nullptr) {
            Grid()->BeginUpdate();
            node->GetRow()->GetCell(0)->SetText(text);
            Grid()->EndUpdate();
        }
        return node;
    }
    std::vector<int> ViewOrder() const { return Grid()->GetViewOrder(); }
    // The rows of the cache by their first cell's text ("#" for the header).
    std::vector<std::wstring> ShownTexts() const
    {
        std::vector<std::wstring> texts;
        for (auto const& item : Grid()->GetRowPosCache()) {
            auto* row = static_cast<CQKGridControlRow*>(item.object);
            texts.push_back(row->IsHeader() ? L"#" : (row->GetCell(0) ? row->GetCell(0)->GetText() : L"?"));
        }
        return texts;
    }

    viewtest::StandInHost host;
    CQKView parent{&host};
    std::unique_ptr<CQKTreeGridKernel> kernel;
};
