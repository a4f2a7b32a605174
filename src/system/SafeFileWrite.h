#pragma once
// Writing a whole file so that the old file of the name stays whole until
// the new one is complete.

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

// Creates the file of that name, or replaces it, with exactly these bytes.
// The bytes go to a temporary file beside it, which takes the name only
// once written and flushed to the disk; a reader never sees half a file.
//
// Raises EFCreateError (with the name) when the file cannot be created: a
// directory of that name, a read-only file of that name, or a directory
// that refuses new files. Raises EWriteError when writing fails part-way
// (a full disk); the temporary file is then removed and a previous file of
// the name is left as it was.
void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace gyr
