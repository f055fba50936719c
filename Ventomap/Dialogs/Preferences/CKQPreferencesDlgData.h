/*
 * Keeps one stateful value per preference and binds it, through the template argument of its type,
 * to the number of its setting. A setter passes the new value and its state to that member, and
 * the number tells the controller's change handler which setting is concerned. Loading and editing
 * both run through these setters, so the controller has to keep its own assignments apart from the
 * user's.
 */
#pragma once
// The Preferences window's copy of the application's settings. The field
// IDs are those the controller copies into the application by; they do not
// follow the order of the fields. Nothing is set here: the controller fills
// every field from the application before the window opens.

#include <string>

#include "CQKDlgData.h"
#include "QKTypes.h"

class CKQPreferencesDlgData : public CQKDlgData {
public:
    // The numbers run from 0 to 16 without a gap. A new setting needs a number of its own, because
    // two members sharing one could not be told apart by number in a change handler.
    enum EField : QKLong {
        kStartupAction = 0,
        kNewDocAction = 1,
        kTemplatePath = 2,
        kUseNickName = 3,
        kNickName = 4,
        kAutosaveEnabled = 5,
        kAutosaveInterval = 6,
        kDefaultView = 7,
        kQSymbolsStyle = 8,
        kTNFontName = 9,
        kTNFontSize = 10,
        kTNFontColor = 11,
        kTNFontBold = 12,
        kTNFontItalic = 13,
        kMeasureUnits = 14,
        kMapStyle = 15,
        kCheckForUpdates = 16,
        // One past the last number, so it is a count and not a setting: 16 is the highest ID and
        // 17 IDs are in use.
        kFieldCount = 17,
    };

    // The setters check no range and store what they are given, so limits such as 1 to 120 minutes
    // for the autosave interval have to be applied by the caller first.
    void SetStartupAction(int value, EValueState state) { m_StartupAction.Set(value, state); }
    void SetNewDocAction(int value, EValueState state) { m_NewDocAction.Set(value, state); }
    void SetTemplatePath(const std::wstring& value, EValueState state) { m_TemplatePath.Set(value, state); }
    void SetUseNickName(bool value, EValueState state) { m_UseNickName.Set(value, state); }
    void SetNickName(const std::wstring& value, EValueState state) { m_NickName.Set(value, state); }
    void SetDefaultView(int value, EValueState state) { m_DefaultView.Set(value, state); }
    void SetQSymbolsStyle(int value, EValueState state) { m_QSymbolsStyle.Set(value, state); }
    void SetTNFontName(const std::wstring& value, EValueState state) { m_TNFontName.Set(value, state); }
    void SetTNFontSize(int value, EValueState state) { m_TNFontSize.Set(value, state); }
    void SetTNFontColor(QKULong value, EValueState state) { m_TNFontColor.Set(value, state); }
    void SetTNFontBold(bool value, EValueState state) { m_TNFontBold.Set(value, state); }
    void SetTNFontItalic(bool value, EValueState state) { m_TNFontItalic.Set(value, state); }
    void SetMeasureUnits(int value, EValueState state) { m_MeasureUnits.Set(value, state); }
    void SetMapStyle(int value, EValueState state) { m_MapStyle.Set(value, state); }
    void SetCheckForUpdates(bool value, EValueState state) { m_CheckForUpdates.Set(value, state); }
    void SetAutosaveEnabled(bool value, EValueState state) { m_AutosaveEnabled.Set(value, state); }
    void SetAutosaveInterval(int value, EValueState state) { m_AutosaveInterval.Set(value, state); }

    // The second template argument is the sole link between a member and its ID. Exchanging the
    // IDs of two members of the same type still compiles, but reports each change under the other
    // setting's number.
    CQKValueStateT<int, kStartupAction> m_StartupAction;
    CQKValueStateT<int, kNewDocAction> m_NewDocAction;
    CQKValueStateT<std::wstring, kTemplatePath> m_TemplatePath;
    CQKValueStateT<bool, kUseNickName> m_UseNickName;
    CQKValueStateT<std::wstring, kNickName> m_NickName;
    CQKValueStateT<int, kDefaultView> m_DefaultView;
    CQKValueStateT<int, kQSymbolsStyle> m_QSymbolsStyle;
    CQKValueStateT<std::wstring, kTNFontName> m_TNFontName;
    CQKValueStateT<int, kTNFontSize> m_TNFontSize;
    CQKValueStateT<QKULong, kTNFontColor> m_TNFontColor;
    CQKValueStateT<bool, kTNFontBold> m_TNFontBold;
    CQKValueStateT<bool, kTNFontItalic> m_TNFontItalic;
    CQKValueStateT<int, kMeasureUnits> m_MeasureUnits;
    CQKValueStateT<int, kMapStyle> m_MapStyle;
    CQKValueStateT<bool, kCheckForUpdates> m_CheckForUpdates;
    CQKValueStateT<bool, kAutosaveEnabled> m_AutosaveEnabled;
    CQKValueStateT<int, kAutosaveInterval> m_AutosaveInterval;
};
