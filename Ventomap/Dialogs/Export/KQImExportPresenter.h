#pragma once
// The picture export options page (dialog 4) without its window: its
// controls' state as values, kept consistent as the user edits them --
// the size presets, width and height linked through a locked aspect
// ratio, the enabling by size mode, and the current-page check box and the
// show check box's title by the objects choice and the number of pages.
// The window binds its controls to these values.

#include <string>

class CKQImExportDlgData;

class KQImExportPresenter {
public:
    static constexpr int kDlgControllerID = 4;
    static constexpr int kScreenPreset = 0;
    static constexpr int kCustomPreset = 1;
    static constexpr int kPresetCount = 7;
    static constexpr int kPngFormat = 4;
    // The largest side a picture can have: a typed or followed width or
    // height beyond it is cut to it, so no export asks for a bitmap that
    // cannot be made (or an integer that cannot hold the size).
    static constexpr int kMaxSide = 32767;
    // The show check box's titles and the presets' texts, in the interface
    // language.
    static std::wstring ShowImageTitle();
    static std::wstring OpenFolderTitle();
    static std::wstring PresetText(int index);

    enum Objects { eSelected = 0, eAll = 1, eFolderOfPictures = 2 };

    struct Controls {
        int format = kPngFormat;  // ppbFormat
        int preset = kScreenPreset;  // cmbPreset
        int width = 0;            // edWidth and stepWidth
        int height = 0;           // edHeight and stepHeight
        bool lockSize = false;    // chkLockSize
        std::wstring zoom = L"100";  // edZoom
        int zoomStep = 100;       // stepZoom
        int sizeRow = 0;          // mtrImageSize: 0 width and height, 1 zoom
        bool sizeEnabled = true;  // chkLockSize, edWidth, edHeight, their steppers, cmbPreset
        bool zoomEnabled = false; // edZoom, stepZoom
        int objectsRow = eAll;    // mtrObjects
        bool currentPage = true;  // chkCurPage
        bool currentPageEnabled = false;
        std::wstring showTitle = ShowImageTitle();  // chkShowImage
        bool showAfterExport = true;
    };

    // screenWidth x screenHeight is the main screen's frame (preset 0);
    // pages the document's page count that dialog 4's controller holds.
    KQImExportPresenter(CKQImExportDlgData* data, int screenWidth, int screenHeight, int pages);

    Controls const& GetControls() const { return m_controls; }
    double AspectRatio() const { return m_aspectRatio; }

    void PresetChosen(int index);
    void SizeModeClicked(int row);
    void LockSizeClicked(bool locked) { m_controls.lockSize = locked; }
    // Typed into edWidth / edHeight.
    void WidthEdited(double width);
    void HeightEdited(double height);
    // The steppers' new values.
    void WidthStepped(int width);
    void HeightStepped(int height);
    // Taken from the fields explicitly (the field's action).
    void WidthTaken(double width);
    void HeightTaken(double height);
    // The zoom field's text as typed: a value of 0 or less empties it.
    void ZoomTyped(std::wstring const& text);
    void ZoomStepped(int zoom);
    // fromUser: a click; the wizard's own refresh leaves the check box.
    void ObjectsClicked(int row, bool fromUser = true);
    void CurrentPageClicked(bool checked);
    void ShowAfterExportClicked(bool checked) { m_controls.showAfterExport = checked; }
    void FormatChosen(int index) { m_controls.format = index; }

    // Stores current-page-only into the data; false without data.
    bool Controls2DlgData();

private:
    void ApplyLinkedSize(double width, double height);

    CKQImExportDlgData* m_data;
    int m_screenWidth;
    int m_screenHeight;
    int m_pages;
    Controls m_controls;
    double m_lastWidth = 0.0;
    double m_lastHeight = 0.0;
    double m_aspectRatio = 1.0;
};
