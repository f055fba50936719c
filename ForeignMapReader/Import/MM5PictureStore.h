#pragma once
// Where an import puts the pictures of a foreign map: a private folder
// (mode 0700, made by mkdtemp under the temporary folder) of its own,
// holding files under generated names ("picture-1.png", ...) whose
// extensions come from the pictures' first bytes. The application reads
// the files after the import returns, so each folder is kept until the next
// import of the process begins, which removes it (and nothing else).
//
// Only two sources exist: an entry of the map's own zip container (a
// "mmarch://" reference) and Base64 text of the document; each at most
// kMaxPictureBytes. Nothing the document names is ever opened, renamed or
// deleted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MM5PictureStore {
public:
    static constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(64) << 20;
    // Removed from a reference to the container's entry.
    static constexpr std::string_view kArchiveScheme = "mmarch://";

    // The container whose entries the references name; empty for none.
    explicit MM5PictureStore(std::string archivePath = {});
    MM5PictureStore(MM5PictureStore const&) = delete;
    MM5PictureStore& operator=(MM5PictureStore const&) = delete;

    void SetArchivePath(std::string archivePath) { m_archivePath = std::move(archivePath); }

    // The picture a reference names, stored; its path, or empty when the
    // reference is not "mmarch://" followed by an entry of the container,
    // the entry is damaged or too large, or nothing could be written.
    std::string StoreReference(std::string_view reference);
    // The Base64 text decoded and stored; its path, or empty.
    std::string StoreBase64(std::string_view text);
    // The bytes stored; the path of the new file, or empty.
    std::string Store(std::string_view bytes);

    // The extension the Part's table gives the first bytes of a picture
    // (".png", ".jpg", ...), or none.
    static std::string_view Extension(std::string_view bytes);

    // Begins an import: removes the folder the previous import of the
    // process made. The new one is made when the first picture comes.
    static void BeginImport();
    // The folder of the current import; empty before its first picture.
    static std::string CurrentFolder();

private:
    std::string m_archivePath;
};
