#pragma once
// The kind of style a registry of outside styles files a style under. The
// numbers come from whoever registers styles; none is reserved here.

#include <cstdint>

enum EPresetType : std::int32_t {};
