// The document object as the calendar export reads it: its topics that
// show both task dates become events, and the export writes them through
// the library.

#include "DocumentModelFixture.h"

#include "CKQDocumentCalendarSource.h"
#include "MKQiCalExporter.h"

namespace document_model_test {
namespace {

TEST_F(DocumentModelTest, CalendarExportReadsTheDocumentsTaskTopics)
{
    auto document = NewMap();
    Rename(*document, L"Trip");
    Edit(*document, [&] {
        CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
        branches->FindMainIdea(document->GetPage(0))->GetBranch()->SetTaskFlags(3, true);
    });
    CKQDocumentCalendarSource source(*document);
    MKQiCalExporter exporter(&source, CALENDAR_EXPORT_FOLDER);
    exporter.GetData();
    ASSERT_EQ(exporter.Info().size(), 1u);
    EXPECT_EQ(exporter.Info()[0].m_sTitle, "Trip");
    EXPECT_EQ(exporter.exportToCalendar("", false, "Trip"), eCalendarExportDone);
    auto const* calendars = exporter.getiCalendars();
    ASSERT_EQ(calendars->size(), 1u);
    EXPECT_EQ((*calendars)[0].m_sTitle, "Trip");
}

}  // namespace
}  // namespace document_model_test
