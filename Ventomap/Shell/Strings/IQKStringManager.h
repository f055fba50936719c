#pragma once
// Every text the user sees, registered once with its English default by the
// part that shows it and fetched through the process's string manager. A
// text is registered either under an identifier, which gets a handle
// (1, 2, 3 ... in registration order), or under a fixed number, which is its
// own key. Registration happens in the start-up functions, before Init;
// Init picks the interface language and loads its translation table.
//
//     const int title = IQKStringManager::GetInstance().RegisterString("IDR_MAINFRAME", L"Maps");
//     ...
//     menu.SetTitle(IQKStringManager::GetInstance().GetString(title));

class IQKStringManager {
public:
    IQKStringManager() = default;
    IQKStringManager(const IQKStringManager&) = delete;
    IQKStringManager& operator=(const IQKStringManager&) = delete;
    virtual ~IQKStringManager() = default;

    // Chooses the language and loads its table; texts fetched before keep
    // their English defaults.
    virtual void Init() = 0;
    // The new handle; a null or empty identifier stores nothing and answers
    // the last handle given out (0 before the first).
    virtual int RegisterString(const char* identifier, const wchar_t* defaultText) = 0;
    // Stores the default under the number (a null text stores nothing) and
    // answers the number.
    virtual int RegisterString(int number, const wchar_t* defaultText) = 0;
    // The text, valid and unchanged for the life of the manager; null for a
    // handle or number never registered.
    virtual const wchar_t* GetString(int handle) = 0;
    virtual const wchar_t* GetStringByID(int number) = 0;

    // The process's manager, made on first use.
    static IQKStringManager& GetInstance();
};
