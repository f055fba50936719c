#pragma once
// One presentation being written: each picture becomes its PNG and its
// slide at once, so a deck holds no picture; the parts that list the
// slides follow at the end. Everything goes into a safe save's temporary
// file, renamed over the target only by a Finish that wrote every part.

#include <memory>
#include <string>

#include "DeckformRecords.h"

class CQKSafeFileSave;
class CZipStreamWriter;

class CKQDeck {
public:
    // Null when no file can be made beside the target.
    static std::unique_ptr<CKQDeck> Begin(std::wstring const& path, SKQPPointDeckInfo info, IKQDlgProgress* progress);
    ~CKQDeck();
    CKQDeck(CKQDeck const&) = delete;
    CKQDeck& operator=(CKQDeck const&) = delete;

    // False once any part could not be written; the deck is then lost.
    bool AddSlide(GYBMContext const& picture);
    // Writes the remaining parts and replaces the target; false keeps the
    // previous file.
    bool Finish();
    int GetSlideCount() const { return m_slides; }

private:
    CKQDeck(std::unique_ptr<CQKSafeFileSave> save, SKQPPointDeckInfo info, IKQDlgProgress* progress);
    bool Add(std::wstring const& name, std::string const& bytes, bool deflate);

    std::unique_ptr<CQKSafeFileSave> m_save;
    std::unique_ptr<CZipStreamWriter> m_zip;
    SKQPPointDeckInfo m_info;
    IKQDlgProgress* m_progress;
    int m_slides = 0;
    bool m_failed = false;
};
