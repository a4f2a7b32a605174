#pragma once
// Writing a whole file so that the old file of the name stays whole until
// the new one is complete.

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

// Creates the file of that name, or replaces it, with exactly these bytes.
// The bytes go to a temporary file beside it (SaveTemporaries.h), which
// takes the name only once written and flushed to the disk; a reader never
// sees half a file, and replacing a file needs room for both for a moment.
//
// A name that is a symbolic link keeps its link: the regular file at the
// end of the chain of links is replaced, its temporary file written beside
// it. Other hard links of a replaced file keep the old content, since the
// replacement gives the name a new file rather than rewriting the old one
// in place (which a failure could leave half-written).
//
// Raises EFCreateError (with the name as given) when the file cannot be
// created: a directory of that name, a read-only file of that name, a
// folder that refuses new files, or a link that leads nowhere or to
// anything but a regular file. Raises EWriteError when writing fails
// part-way (a full disk, the file-size limit); the temporary file is then
// removed and a previous file of the name is left as it was.
void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace gyr
