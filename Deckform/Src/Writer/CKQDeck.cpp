/*
 * Streams a presentation into a zip archive at the temporary path of a safe save. Begin writes the
 * parts that do not depend on the slides, AddSlide writes a picture together with its slide and
 * relationships, and Finish writes the parts that need the final slide count before it commits.
 * Writes pass through Add, which keeps the first failure in m_failed; from then on nothing more is
 * written and Finish returns false.
 */
#include "CKQDeck.h"

#include "CQKSafeFileSave.h"
#include "CZipStreamWriter.h"
#include "FileSystemPath.h"
#include "GYBMContext.h"
#include "GYPngCodec.h"
#include "IKQDlgProgress.h"
#include "KQDeckParts.h"

std::unique_ptr<CKQDeck> CKQDeck::Begin(std::wstring const& path, SKQPPointDeckInfo info, IKQDlgProgress* progress)
{
    auto save = std::make_unique<CQKSafeFileSave>(path);
    if (!save->IsReady())
        return nullptr;
    std::unique_ptr<CKQDeck> deck(new CKQDeck(std::move(save), std::move(info), progress));
    if (!deck->m_zip->IsOpen())
        return nullptr;
    // The results can be ignored: a failure stays in m_failed, so the next AddSlide and Finish
    // both return false.
    for (kq_deck_parts::SKQPart const& part : kq_deck_parts::kFixedParts)
        deck->Add(part.name, part.xml(), true);
    return deck;
}

CKQDeck::CKQDeck(std::unique_ptr<CQKSafeFileSave> save, SKQPPointDeckInfo info, IKQDlgProgress* progress)
    : m_save(std::move(save)), m_info(std::move(info)), m_progress(progress)
{
    // A constructor cannot return a failure, so a path that does not convert is passed on as an
    // empty one and Begin asks IsOpen afterwards.
    std::optional<std::string> const temporary = platform::filesystem::ToFileSystem(m_save->GetTemporaryPath());
    m_zip = std::make_unique<CZipStreamWriter>(temporary.value_or(std::string()));
}

// Defaulted here because the header only declares the save and the zip writer, and unique_ptr
// needs their full types to delete them. The writer, declared after the save, is destroyed before
// it.
CKQDeck::~CKQDeck() = default;

bool CKQDeck::Add(std::wstring const& name, std::string const& bytes, bool deflate)
{
    if (!m_failed && m_zip->Add(name, bytes, deflate) != EZipResult::Ok)
        m_failed = true;
    return !m_failed;
}

bool CKQDeck::AddSlide(GYBMContext const& picture)
{
    if (m_failed)
        return false;
    std::optional<std::string> const png = picture.IsValid()
                                               ? GYPngCodec::Encode(picture.GetImagePixels(), picture.GetWidth(),
                                                                    picture.GetHeight(), picture.GetBytesPerRow(),
                                                                    GYPngCodec::EEffort::Fast)
                                               : std::nullopt;
    if (!png) {
        m_failed = true;
        return false;
    }
    // The number is stored in m_slides only after all three parts are written, so the lists made
    // by Finish count complete slides only.
    int const n = m_slides + 1;
    kq_deck_parts::SKQPlacement const placement = kq_deck_parts::PlacePicture(picture.GetWidth(), picture.GetHeight());
    // The PNG is compressed already: stored as it is.
    if (!Add(kq_deck_parts::MediaName(n), *png, false) || !Add(kq_deck_parts::SlideName(n), kq_deck_parts::Slide(placement), true) ||
        !Add(kq_deck_parts::SlideRelationshipsName(n), kq_deck_parts::SlideRelationships(n), true))
        return false;
    m_slides = n;
    if (m_progress != nullptr)
        m_progress->NextSubStep();
    return true;
}

bool CKQDeck::Finish()
{
    Add(L"ppt/presentation.xml", kq_deck_parts::Presentation(m_slides), true);
    Add(L"ppt/_rels/presentation.xml.rels", kq_deck_parts::PresentationRelationships(m_slides), true);
    Add(L"docProps/core.xml", kq_deck_parts::CoreProperties(m_info), true);
    Add(L"docProps/app.xml", kq_deck_parts::AppProperties(m_slides), true);
    Add(L"[Content_Types].xml", kq_deck_parts::ContentTypes(m_slides), true);
    // The archive is closed even after a failure, and before Commit, so that only a finished file
    // can replace the target.
    bool const closed = m_zip->Close() == EZipResult::Ok;
    return !m_failed && closed && m_save->Commit();
}
