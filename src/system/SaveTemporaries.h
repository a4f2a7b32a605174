#pragma once
// The temporary files a save writes beside the file it replaces, and the
// tidying of those that an earlier run left behind when it was killed
// part-way (power cut, kill -9).
//
// A temporary file is named ".<name>.gyrandel3-XXXXXX": hidden, beside the
// file it becomes, and recognisable by that pattern alone.

#include <string>
#include <string_view>

namespace gyr {

// A new, empty temporary file for the file `name` (a path), beside it, open
// for writing. It is removed again unless it is kept.
class SaveTemporary {
public:
    explicit SaveTemporary(const std::string& name);
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;
    ~SaveTemporary();

    bool created() const noexcept { return fd_ >= 0 || closed_; }
    int fd() const noexcept { return fd_; }
    const std::string& path() const noexcept { return path_; }
    // The folder it is in: that of the file it becomes.
    const std::string& folder() const noexcept { return folder_; }

    // Closes the file; false when the system reports a failed write here.
    bool close();
    // The file has taken its final name: nothing to remove.
    void keep() noexcept { kept_ = true; }

private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    bool closed_ = false;
    bool kept_ = false;
};

// Whether a file name (without folder) has exactly the pattern of this
// program's temporary files.
bool IsSaveTemporaryName(std::string_view fileName);

// Removes from the folder the temporary files that earlier runs of the
// program left there: names of exactly the pattern, regular files (a link
// is never followed or removed) of this user, last written before this run
// started. Anything it cannot remove stays; this is tidying, not a step that
// can fail.
void RemoveStaleSaveTemporaries(const std::string& folder);

} // namespace gyr
