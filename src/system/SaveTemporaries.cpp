#include "system/SaveTemporaries.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

constexpr std::string_view kMarker = ".gyrandel3-";
constexpr std::size_t kUniqueLength = 6; // the XXXXXX that mkstemp fills in

// When this run started, read from the clock the system stamps files with,
// so that a file written by this run is never older than it.
timespec StartOfRun()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}
const timespec kStartOfRun = StartOfRun();

bool BeforeStartOfRun(const timespec& t)
{
    return t.tv_sec < kStartOfRun.tv_sec || (t.tv_sec == kStartOfRun.tv_sec && t.tv_nsec < kStartOfRun.tv_nsec);
}

std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string FileNameOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

} // namespace

SaveTemporary::SaveTemporary(const std::string& name) : folder_(FolderOf(name))
{
    std::string pattern = folder_ + "/." + FileNameOf(name) + std::string(kMarker) +
                          std::string(kUniqueLength, 'X');
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0)
        path_ = std::move(pattern);
}

SaveTemporary::~SaveTemporary()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (created() && !kept_)
        ::unlink(path_.c_str());
}

bool SaveTemporary::close()
{
    const int fd = fd_;
    fd_ = -1;
    closed_ = true;
    return ::close(fd) == 0;
}

bool IsSaveTemporaryName(std::string_view fileName)
{
    // "." + at least one character + marker + the unique part.
    if (fileName.size() < 2 + kMarker.size() + kUniqueLength || fileName.front() != '.')
        return false;
    const std::string_view unique = fileName.substr(fileName.size() - kUniqueLength);
    const std::string_view marker = fileName.substr(fileName.size() - kUniqueLength - kMarker.size(), kMarker.size());
    return marker == kMarker && std::all_of(unique.begin(), unique.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

void RemoveStaleSaveTemporaries(const std::string& folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const std::unique_ptr<DIR, CloseListing> listing(::fdopendir(folderFd));
    if (!listing) {
        ::close(folderFd);
        return;
    }
    std::vector<std::string> stale;
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsSaveTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == user && BeforeStartOfRun(st.st_mtim))
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(folderFd, name.c_str(), 0);
}

} // namespace gyr
