#pragma once
// A page of the tests' document with its controller and central topic, over
// the real rich-text service: the controller's font, theme, style and tip
// commands read and write topic names as rich text.

#include <gtest/gtest.h>

#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "IQKRichTextService.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"

namespace page_views_test {

class RichTextPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQKRichTextService::RegisterFactory();
        CKQTempRTS::ClearPool();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        ASSERT_NE(controller, nullptr);
        central = doc.NewTopic(page);
    }
    void TearDown() override
    {
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }

    PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
};

}  // namespace page_views_test
