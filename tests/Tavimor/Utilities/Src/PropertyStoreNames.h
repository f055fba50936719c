#pragma once
// The texts the XML archive and the property-list store tests compare with.

#include <string>

// What the XML archive writes before the root element.
inline const std::string kXmlDeclaration = "<?xml version='1.0' encoding='utf-8'?>";
// The application's store the tests register: "<name>.plist" in the
// configuration folder.
inline const std::wstring kTestStoreName = L"Plenvaro ZENTRIX 5 Pro";
