// Search-path file lookup and reading.
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace eng {
namespace {

// Turns file names into paths and paths into bytes. Lookups go through locate(), which checks
// absolute names as they stand and tries relative ones folder by folder until one holds a regular
// file. fullPathForFilename() and readFile() report failures to noteMiss(), while isFileExist()
// asks locate() directly and so leaves the miss records alone. Each change of the folder list also
// advances a generation number.
bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    // An empty folder leaves the name relative to the working directory; "res" and "res/" both
    // turn "a.png" into "res/a.png".
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils files;
    return files;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    paths_ = std::move(paths);
    ++generation_;
}

void FileUtils::addSearchPath(const std::string& path)
{
    paths_.push_back(path);
    ++generation_;
}

std::string FileUtils::locate(const std::string& name) const
{
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    for (const std::string& folder : paths_) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    // This fallback to the working directory applies only when no folders are set at all.
    if (paths_.empty() && isRegularFile(name)) return name;
    return "";
}

void FileUtils::noteMiss(const std::string& name)
{
    ++misses_;
    // A repeated name has been counted above but is not logged or listed again.
    if (std::find(missedNames_.begin(), missedNames_.end(), name) != missedNames_.end()) return;
    missedNames_.push_back(name);
    logMessage(LogLevel::Warning, "file not found: \"%s\"", name.c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& name)
{
    std::string path = locate(name);
    if (path.empty()) noteMiss(name);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !locate(name).empty();
}

bool FileUtils::readFile(const std::string& name, std::string& out)
{
    out.clear();
    std::string path = fullPathForFilename(name);
    // The lookup has already counted this miss; noting it here too would count one read twice.
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        noteMiss(name);
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        in.read(out.data(), size);
        // A short read delivers fewer bytes than measured; trimming drops the zeros that resize()
        // filled in.
        out.resize(static_cast<size_t>(in.gcount()));
    }
    return true;
}

void FileUtils::resetMisses()
{
    misses_ = 0;
    missedNames_.clear();
}

} // namespace eng
