// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's failures. Each kind carries the message text that the error
// display shows; the texts are those of the Japanese edition of the platform.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gyr {

// Base of every failure the program reports through the error display.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integer division (or remainder) by zero.
class EDivByZero : public PlatformError {
public:
    EDivByZero();
};

// A text that is not an integer.
class EConvertError : public PlatformError {
public:
    explicit EConvertError(const std::string& text);
};

// Real division of a non-zero number by zero.
class EZeroDivide : public PlatformError {
public:
    EZeroDivide();
};

// Invalid real operation, such as 0 / 0.
class EInvalidOp : public PlatformError {
public:
    EInvalidOp();
};

// An index outside a list (a radio group with no checked item).
class EListError : public PlatformError {
public:
    explicit EListError(std::int32_t index);
};

// A file that cannot be created. The system's error number behind it (0
// when there is none) is kept for programs that report it in their own
// words; the message is the platform's text alone.
class EFCreateError : public PlatformError {
public:
    explicit EFCreateError(const std::string& fileName, int systemError = 0);
    int systemError() const noexcept { return systemError_; }

private:
    int systemError_;
};

// A stream that cannot be written to the end, with the system's error
// number behind it as for EFCreateError.
class EWriteError : public PlatformError {
public:
    explicit EWriteError(int systemError = 0);
    int systemError() const noexcept { return systemError_; }

private:
    int systemError_;
};

// A printer failure; the message says which.
class EPrinter : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// An input/output failure with its numeric code.
class EInOutError : public PlatformError {
public:
    explicit EInOutError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The message of an input/output error code.
std::string InOutMessage(int code);

// The user called the work off (Escape while a long command runs). It ends
// the command as an error does, but it is no failure: the error display
// shows nothing for it.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override;
};

} // namespace gyr
