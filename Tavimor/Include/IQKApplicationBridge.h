#pragma once
// The platform side of the application's document operations: the toolkit
// layer implements it over its own document list and installs it on the
// application object (CQKApplication::SetBridge). The framework asks it
// for documents and never owns it.

class IQKDocument;

class IQKApplicationBridge {
public:
    virtual ~IQKApplicationBridge() = default;

    virtual IQKDocument* NewDocument() = 0;
    virtual IQKDocument* OpenDocument(wchar_t const* path) = 0;
    virtual IQKDocument* GetDocument(unsigned index) = 0;
    virtual IQKDocument* GetDocument(wchar_t const* path) = 0;
    virtual IQKDocument* GetActiveDocument() = 0;
    virtual bool SaveAll() = 0;
    virtual bool CloseAll() = 0;
    virtual void OnAppAbout() = 0;
};
