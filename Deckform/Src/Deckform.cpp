// The presentation library's entry points, loaded by name from the
// companion folder.

#include <memory>

#include "CKQDeck.h"
#include "DeckformRecords.h"
#include "GYBMContext.h"

namespace {

IKQDlgProgress* ProgressOf(SKQPPointExportArgs const* args)
{
    return args != nullptr ? args->progress : nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) CKQDeck* BeginPPointFile(wchar_t const* path, SKQPPointDeckInfo const* info,
                                                               SKQPPointExportArgs const* args)
{
    if (path == nullptr)
        return nullptr;
    // Ownership leaves as a bare pointer, to be given back through FinishPPointFile; when Begin
    // yields no deck, release gives null too. Missing info becomes an empty title and author.
    return CKQDeck::Begin(path, info != nullptr ? *info : SKQPPointDeckInfo{}, ProgressOf(args)).release();
}

__attribute__((visibility("default"))) int AddPPointSlide(CKQDeck* deck, GYBMContext const* picture)
{
    return deck != nullptr && picture != nullptr && deck->AddSlide(*picture) ? 1 : 0;
}

__attribute__((visibility("default"))) int FinishPPointFile(CKQDeck* deck, int keep)
{
    // Taken over before anything is tested, so the deck is freed on every path, also when keep is
    // 0 and Finish never runs.
    std::unique_ptr<CKQDeck> const owned(deck);
    return owned != nullptr && keep != 0 && owned->Finish() ? 1 : 0;
}

__attribute__((visibility("default"))) int Export2PPointFile(wchar_t const* path,
                                                            std::vector<GYBMContext*> const* pictures,
                                                            SKQPPointExportArgs const* args)
{
    if (pictures == nullptr)
        return 0;
    std::unique_ptr<CKQDeck> deck(BeginPPointFile(path, nullptr, args));
    if (deck == nullptr)
        return 0;
    // Leaving early destroys the deck without Finish, so nothing is committed. An empty list still
    // goes on to Finish and gives a presentation without slides.
    for (GYBMContext const* picture : *pictures)
        if (AddPPointSlide(deck.get(), picture) == 0)
            return 0;
    // FinishPPointFile deletes the deck itself, so it must be released here, or it would be freed
    // twice.
    return FinishPPointFile(deck.release(), 1);
}
}
