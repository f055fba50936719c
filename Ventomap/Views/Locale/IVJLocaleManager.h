#pragma once
// Which of the three interface languages the application speaks. The
// language is asked afresh at every call; it cannot be changed at run time.

#include "EVJLanguage.h"

class IVJLocaleManager {
public:
    IVJLocaleManager() = default;
    IVJLocaleManager(const IVJLocaleManager&) = delete;
    IVJLocaleManager& operator=(const IVJLocaleManager&) = delete;
    virtual ~IVJLocaleManager() = default;

    virtual void Init() = 0;
    virtual void SetLanguage(EVJLanguage /*language*/) {}
    virtual EVJLanguage GetLanguage() const = 0;

    // The process's manager, made on first use (safe from any thread).
    static IVJLocaleManager& GetInstance();
};
