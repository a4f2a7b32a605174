// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SafeFileWrite.h"

#include "system/Errors.h"
#include "system/ReplacedFile.h"
#include "system/StagedFile.h"

namespace gyr {

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes)
{
    // Refused before anything is written, so nothing is made in vain.
    const ReplacedFile target = FindReplacedFile(name);
    if (target.refused())
        throw EFCreateError(name, target.error);
    StagedFile file(name);
    file.write(bytes);
    file.commitReplacing();
}

} // namespace gyr
