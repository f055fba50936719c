#pragma once
// Raised by the block guard when a read would pass the end of a block. It
// carries the integer 0 and the archive's error (EQKArchError::BlockOverrun);
// document loaders catch it around the whole load.

#include <exception>

#include "EQKArchError.h"

class CQKArchException : public std::exception {
public:
    explicit CQKArchException(EQKArchError error, int code = 0) : m_error(error), m_code(code) {}

    int GetCode() const { return m_code; }
    EQKArchError GetError() const { return m_error; }
    char const* what() const noexcept override { return "archive read beyond the end of its block"; }

private:
    EQKArchError m_error;
    int m_code;
};
