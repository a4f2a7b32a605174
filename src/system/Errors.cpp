// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"

namespace gyr {

EDivByZero::EDivByZero() : PlatformError("ゼロによる除算") {}

EConvertError::EConvertError(const std::string& text)
    : PlatformError("'" + text + "' は整数ではありません") {}

EZeroDivide::EZeroDivide() : PlatformError("浮動小数点数のゼロ除算") {}

EInvalidOp::EInvalidOp() : PlatformError("浮動小数点数の無効な演算") {}

EListError::EListError(std::int32_t index)
    : PlatformError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

EFCreateError::EFCreateError(const std::string& fileName, int systemError)
    : PlatformError("ファイル " + fileName + " を作成できません"), systemError_(systemError) {}

EWriteError::EWriteError(int systemError) : PlatformError("ストリームへの書き込みエラー"), systemError_(systemError) {}

// The message comes from InOutMessage; the code itself stays readable through code().
EInOutError::EInOutError(int code) : PlatformError(InOutMessage(code)), code_(code) {}

// The text is fixed and separate from the Japanese texts; since EAbort derives from std::exception
// and not PlatformError, a handler for PlatformError does not catch it.
const char* EAbort::what() const noexcept { return "called off"; }

std::string InOutMessage(int code)
{
    // Codes 2, 3, 4, 5, 100, 101 and 106 have their own texts; every other code, such as 183 from
    // InOutCodeOf for a taken name, falls to the default and shows its number, e.g. "I/O エラー
    // (183)".
    switch (code) {
    case 2: return "ファイルが見つかりません";
    case 3: return "不正なファイル名です";
    case 4: return "オープンしたファイルが多すぎます";
    case 5: return "ファイルへのアクセスが拒否されました";
    case 100: return "ファイルの末尾以降を読み込みました";
    case 101: return "ディスクがいっぱいです";
    case 106: return "入力値が数値ではありません";
    default: return "I/O エラー (" + std::to_string(code) + ")";
    }
}

} // namespace gyr
